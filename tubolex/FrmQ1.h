// The question asked before a changed entry is stored: the changes as a list, save or ignore.
#pragma once

#include <QStringList>

#include "tubolex/tubolex_dialog.h"

class QListWidget;
class QPushButton;

namespace flumen {

class MessagePresenter;

class FrmQ1 : public TubolexDialog {
  Q_OBJECT
 public:
  // One line per changed field.
  FrmQ1(MessagePresenter& presenter, const QStringList& changes, QWidget* parent = nullptr);

  // "SAVEIT" or "DON'T SAVEIT" once a button was pressed; empty before.
  const QString& SaveAnswer() const { return saveAnswer_; }

  void Form_Load() override;
  void CmdSave_Click();
  void CmdIgnore_Click();

  static const QString kSaveIt;
  static const QString kDontSaveIt;

 protected:
  // Only the two buttons close the question.
  void reject() override {}

 public:
  QListWidget* List1;
  QPushButton* CmdSave;
  QPushButton* CmdIgnore;

 private:
  MessagePresenter& presenter_;
  QString saveAnswer_;
};

}  // namespace flumen
