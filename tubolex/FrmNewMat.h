// The new-material dialog: the kind's material now and the one that replaces it, written in
// plain capitals.
#pragma once

#include "tubolex/tubolex_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace flumen {

class MessagePresenter;

class FrmNewMat : public TubolexDialog {
  Q_OBJECT
 public:
  FrmNewMat(MessagePresenter& presenter, const QString& oldMaterial, QWidget* parent = nullptr);

  // The accepted name; empty when the dialog was closed without its button.
  const QString& NewMaterial() const { return newMaterial_; }

  void Form_Load() override;
  void CmdOK_Click();

  // Material names are written in capitals without accents: every accented Greek vowel becomes
  // its plain capital, then the whole text is upper-cased (a diaeresis stays).
  static QString PlainCapitals(const QString& text);

 public:
  QLabel* LblOldMat;
  QLineEdit* TxtNewMat;
  QPushButton* CmdOK;

 private:
  MessagePresenter& presenter_;
  QString newMaterial_;
};

}  // namespace flumen
