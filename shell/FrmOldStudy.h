// The question at start: revive the unfinished study found in the working files, or lose it.
#pragma once

#include <QDialog>

#include "common/working_study.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace flumen {

struct AppContext;
class StudyFileUi;

class FrmOldStudy : public QDialog {
  Q_OBJECT
 public:
  // `reviveFiles`: "ΝΑΙ" loads the working files back (an unfinished study); for an unfinished
  // grid edit the start form reads the grid's own files itself.
  FrmOldStudy(AppContext& context, StudyFileUi& ui, bool reviveFiles, QWidget* parent = nullptr);

  void Form_Load();
  void Command1_Click();  // ΝΑΙ
  void Command2_Click();  // ΟΧΙ

  // The five lines of the question, centred as the list shows them.
  static QStringList MessageLines();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AppContext& context_;
  StudyFileUi& ui_;
  bool reviveFiles_;
  StudyKind recordKind_ = StudyKind::Unknown;
  QListWidget* List1;
  QLabel* LblType;
  QPushButton* Command1;
  QPushButton* Command2;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Lbl_Wait;
};

}  // namespace flumen
