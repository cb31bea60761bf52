// The drive, folder and file lists of the study-file windows: the mounted volumes in place of
// drives, a folder list that shows the way down from the volume's root and the folders below,
// and the list of a folder's study main files.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QString>

namespace flumen {

// The mounted volumes that can hold studies, by their root folders.
class DriveList : public QComboBox {
  Q_OBJECT
 public:
  explicit DriveList(QWidget* parent = nullptr);

  // The volumes as they are mounted now.
  void Refresh();
  QString drive() const { return currentData().toString(); }
  // Shows the volume that holds the path, without telling anyone.
  void ShowDriveOf(const QString& path);

 signals:
  // The user chose another volume.
  void driveChosen(const QString& root);

 private:
  void AddDrive(const QString& root);
};

// The current folder with the folders above it (from the root) and the folders below it; a
// double-click or Enter on a folder makes it current.
class FolderList : public QListWidget {
  Q_OBJECT
 public:
  explicit FolderList(QWidget* parent = nullptr);

  // Makes the folder current; false (nothing changed) when it is no folder that can be read.
  bool setPath(const QString& folder);
  // The current folder, without trailing separator ("/" for the root).
  QString path() const { return path_; }
  void Refresh();

 signals:
  void pathChanged(const QString& folder);

 private:
  QString path_;
};

// The study main files of one folder that match a pattern such as "*.PCK" (letter case
// ignored), sorted by name.
class StudyFileList : public QListWidget {
  Q_OBJECT
 public:
  explicit StudyFileList(QWidget* parent = nullptr);

  void setFolder(const QString& folder);
  void setPattern(const QString& pattern);
  QString folder() const { return folder_; }
  QString pattern() const { return pattern_; }
  void Refresh();
  // The names of the selected files, in list order.
  QStringList selectedNames() const;
  // Selects the file of that name (letter case ignored); false when it is not listed.
  bool selectName(const QString& name);

 private:
  QString folder_;
  QString pattern_;
};

// The folder with a trailing separator, as the study state keeps folders.
QString WithSeparator(const QString& folder);

// A label that shows a value (a title, a folder) in a sunken panel; its text can be selected. A
// long value never widens the window: it shows cut in the middle, whole in the label's tip.
// Without `panel`, a plain line of text that keeps the same width.
QLabel* ValueLabel(const char* name, QWidget* parent, bool panel = true);

}  // namespace flumen
