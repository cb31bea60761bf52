// The folder of study files: shows the folder the marker file names and lets the user choose
// another, by browsing or by typing; creates it with its "PFILES" and "PFILES/Ascii" folders
// and rewrites the marker.
#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace flumen {

struct AppContext;

class FrmFF : public QDialog {
  Q_OBJECT
 public:
  // Shows a folder picker and returns the chosen folder, empty when cancelled.
  using FolderPicker = std::function<QString(QWidget* owner, const QString& title)>;

  explicit FrmFF(AppContext& context, QWidget* parent = nullptr);

  // Just below and right of the main menu's top-left corner.
  void PlaceOver(const QWidget* menuForm);
  // The default picker is the system's folder dialog.
  void setFolderPicker(FolderPicker picker) { picker_ = std::move(picker); }

  void Check1_Click();
  void Cmd_NewFolder_Click();
  // Creates the folders and records them; the form closes (accepted) only when both worked.
  void Cmd_Go_Click();

 signals:
  // The new folder of study files as recorded, ending in "PFILES/".
  void studyFolderChanged(const QString& folder);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Form_Load();

  AppContext& context_;
  FolderPicker picker_;
  QLabel* Label1;
  QLineEdit* Txt_OldFolder;
  QLabel* Label2;
  QLineEdit* Txt_NewFolder;
  QCheckBox* Check1;
  QPushButton* Cmd_NewFolder;
  QPushButton* Cmd_Go;
};

}  // namespace flumen
