// The copy tool: study file sets (a main file with its companions) copied from one folder to
// the folders "VORA-THERMIKI/PFILES/" below another, with the titles of the chosen studies and
// the progress of the copy.
#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace flumen {

struct AppContext;
class DLOpbar;
class DriveList;
class FolderList;
class StudyFileList;

// The tool's caption; a copy run adds the byte total to it.
inline const QString kCopyToolCaption =
    QStringLiteral("Αντιγραφή Αρχείων Μελετών, από ένα < Drive : Directory >, σε ένα άλλο");

class FrmCopy : public QWidget {
  Q_OBJECT
 public:
  explicit FrmCopy(AppContext& context, QWidget* parent = nullptr);

  // The tool's message routine: two beeps, then the box of the code (1 to 5); questions leave
  // "YES" or "NO" in Answer.
  void CopyMessages(int code);
  // The bytes of the companions of a main file that the copy takes with it.
  static std::int64_t SizeOfRest(const std::string& mainPath);

  // The copy run.
  void CmdGo_Click();
  void CmdCancel_Click();
  void CboPattern_Click(int entry);
  void FileList_Click();

  // The folder that receives the copies, with its trailing separator.
  const QString& targetFolder() const { return targetFolder_; }

  QGroupBox* Frame1;
  DriveList* DriveList1;
  FolderList* DirList1;
  StudyFileList* FileList;
  QComboBox* CboPattern;
  QComboBox* CboTitles;
  QLabel* Label1;
  QLineEdit* TxtFrom;
  QGroupBox* Frame2;
  DriveList* DriveList2;
  FolderList* DirList2;
  QLabel* Label2;
  QLineEdit* TxtTo;
  QLabel* LblWait;
  QLabel* LblCopyWhat;
  QLabel* LblBarValue;
  QLabel* LblPerCent;
  DLOpbar* DLOpbar1;
  QPushButton* CmdGo;
  QPushButton* CmdCancel;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The window stays while files are being copied.
  void closeEvent(QCloseEvent* event) override;

 private:
  // One study of a run: its main file, chosen in the source list.
  struct RunEntry {
    std::string main;
    std::string name;
  };

  void BuildControls();
  void Form_Load();
  void DirList1_Change(const QString& folder);
  void DirList2_Change(const QString& folder);
  // A volume chosen in a drive list; one that cannot be read is said, and the list goes back.
  void DriveChosen(DriveList* drives, FolderList* folders, const QString& root);
  // The copy phase: every set of the run into the target folder, the failures collected; gives
  // the main files of the sets copied whole, as they stand in the target folder.
  std::vector<std::filesystem::path> CopyRun(const std::vector<RunEntry>& run, double total,
                                             std::vector<std::string>& failures);
  void ShowProgress(double done, double total, const std::string& file);
  void EndProgress(double total);
  // Asks about every set the target holds already; those the user keeps are left out.
  bool KeepOnlyReplacedSets(std::vector<RunEntry>& run);
  void ReportFailures(const std::vector<std::string>& failures);

  AppContext& context_;
  QString pattern_;
  QString targetFolder_;
  bool formLoading_ = false;
  bool copying_ = false;
};

}  // namespace flumen
