// Open by title: the studies of the studies folder listed by their titles (the study index
// "Studies.std" is rebuilt each time the window loads), with the folder, file, date and time of
// the title chosen; the chosen study is opened into the working files.
#pragma once

#include <QDialog>
#include <vector>

#include "common/study_index.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace flumen {

class StudyOpening;

class FrmOpenSave : public QDialog {
  Q_OBJECT
 public:
  explicit FrmOpenSave(StudyOpening& opening, QWidget* parent = nullptr);

  // Closed through the switch to the study-file dialog.
  bool fileListRequested() const { return fileListRequested_; }
  // The folder listed, with a trailing separator.
  const QString& folder() const { return folder_; }
  const std::vector<StudyIndexEntry>& studies() const { return studies_; }

  // Rebuilds "Studies.std" from the main files of the folder (given a trailing separator).
  void MakeCurrentStudiesFile(QString& folder);

  void LstStudies_Click();
  void CmdOpenSave_Click();
  void CmdClassic_Click();

  QListWidget* LstStudies;
  QLabel* LblNumber;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* LblFilePath;
  QLabel* LblFileName;
  QLabel* LblFileDate;
  QLabel* LblFileTime;
  QPushButton* CmdOpenSave;
  QPushButton* CmdClassic;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void BuildControls();
  void Form_Load();
  // The line chosen, -1 for none.
  int ChosenRow() const;
  // The studies folder: the marker's, else the program folder's "PFILES"; empty when neither
  // is there. A marker naming a folder that cannot be reached is said, and left as it is.
  QString StudiesFolder();

  StudyOpening& opening_;
  QString folder_;
  std::vector<StudyIndexEntry> studies_;
  bool fileListRequested_ = false;
};

}  // namespace flumen
