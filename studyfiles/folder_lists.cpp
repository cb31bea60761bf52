// The drive, folder and file lists of the study-file windows.
#include "studyfiles/folder_lists.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHelpEvent>
#include <QPainter>
#include <QStorageInfo>
#include <QStyle>
#include <QToolTip>

#include "common/study_index.h"

namespace flumen {

namespace {

constexpr int kIndentBlanks = 2;          // per folder level
constexpr int kDriveListCharacters = 16;  // the drive list's width
constexpr int kFolderIconSide = 16;       // pixels, open and closed folders alike

// System mounts that never hold a user's files.
bool IsSystemMount(const QStorageInfo& volume) {
  const QString root = volume.rootPath();
  for (const char* hidden : {"/proc", "/sys", "/dev", "/run", "/boot", "/snap"})
    if (root == QLatin1String(hidden) || root.startsWith(QLatin1String(hidden) + QLatin1Char('/'))) return true;
  return false;
}

QString Indented(const QString& name, int depth) { return QString(depth * kIndentBlanks, QLatin1Char(' ')) + name; }

}  // namespace

QString WithSeparator(const QString& folder) {
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

namespace {

// A value in a sunken panel that never widens its window: a text longer than the panel shows
// cut in the middle (the start of a folder and a file's extension stay), whole in its tip. A
// panel that wraps its words lays them out as a label does.
class ValuePanel : public QLabel {
 public:
  using QLabel::QLabel;

  QSize minimumSizeHint() const override {
    QSize least = QLabel::minimumSizeHint();
    if (!wordWrap()) least.setWidth(2 * frameWidth() + kLeastCharacters * fontMetrics().averageCharWidth());
    return least;
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!Cut()) {
      QLabel::paintEvent(event);
      return;
    }
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = TextArea();
    painter.drawText(area, static_cast<int>(alignment()), fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width()));
  }

  bool event(QEvent* event) override {
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && Cut()) {
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
      return true;
    }
    return QLabel::event(event);
  }

 private:
  // Inside the frame, indented as a framed label indents its text.
  QRect TextArea() const {
    const int indent = frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    return contentsRect().adjusted(indent, 0, -indent, 0);
  }
  bool Cut() const { return !wordWrap() && fontMetrics().horizontalAdvance(text()) > TextArea().width(); }

  static constexpr int kLeastCharacters = 8;
};

}  // namespace

QLabel* ValueLabel(const char* name, QWidget* parent, bool panel) {
  auto* label = new ValuePanel(parent);
  label->setObjectName(QString::fromLatin1(name));
  if (!panel) return label;
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// --- DriveList ------------------------------------------------------------------------------

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
  // Its width does not follow the longest mount point, which the item's tip shows whole.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(kDriveListCharacters);
  Refresh();
  connect(this, &QComboBox::activated, this, [this](int) { emit driveChosen(drive()); });
}

void DriveList::Refresh() {
  const QString shown = drive();
  QSignalBlocker quiet(this);
  clear();
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !volume.isReady() || IsSystemMount(volume) || !QFileInfo(volume.rootPath()).isDir()) continue;
    if (findData(volume.rootPath()) < 0) AddDrive(volume.rootPath());
  }
  if (!shown.isEmpty()) ShowDriveOf(shown);
}

void DriveList::AddDrive(const QString& root) {
  addItem(root, root);
  setItemData(count() - 1, root, Qt::ToolTipRole);
}

void DriveList::ShowDriveOf(const QString& path) {
  QString root = QStorageInfo(path).rootPath();
  if (root.isEmpty()) return;
  QSignalBlocker quiet(this);
  if (findData(root) < 0) AddDrive(root);
  setCurrentIndex(findData(root));
}

// --- FolderList -----------------------------------------------------------------------------

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
  setIconSize(QSize(kFolderIconSide, kFolderIconSide));
  connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    setPath(item->data(Qt::UserRole).toString());
  });
}

bool FolderList::setPath(const QString& folder) {
  QFileInfo info(folder);
  if (folder.isEmpty() || !info.isDir() || !info.isReadable() || !info.isExecutable()) return false;
  path_ = QDir::cleanPath(info.absoluteFilePath());
  Refresh();
  emit pathChanged(path_);
  return true;
}

void FolderList::Refresh() {
  clear();
  if (path_.isEmpty()) return;
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirIcon);
  // The way down from the root: "/", then each folder of the path.
  QStringList parts = path_.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString at = QStringLiteral("/");
  auto add = [this](const QIcon& icon, const QString& text, const QString& path) {
    auto* item = new QListWidgetItem(icon, text, this);
    item->setData(Qt::UserRole, path);
    item->setToolTip(path);
    return item;
  };
  QListWidgetItem* current = add(open, at, at);
  for (int depth = 0; depth < parts.size(); ++depth) {
    at = QDir::cleanPath(at + QLatin1Char('/') + parts[depth]);
    current = add(open, Indented(parts[depth], depth + 1), at);
  }
  QDir dir(path_);
  const QStringList below =
      dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name | QDir::IgnoreCase);
  for (const QString& name : below) add(closed, Indented(name, parts.size() + 1), dir.filePath(name));
  setCurrentItem(current);
}

// --- StudyFileList --------------------------------------------------------------------------

StudyFileList::StudyFileList(QWidget* parent) : QListWidget(parent) {}

void StudyFileList::setFolder(const QString& folder) {
  folder_ = folder;
  Refresh();
}

void StudyFileList::setPattern(const QString& pattern) {
  pattern_ = pattern;
  Refresh();
}

void StudyFileList::Refresh() {
  // A new listing is no choice of the user's.
  QSignalBlocker quiet(this);
  clear();
  // The pattern "*.PCK" names the extension; an empty pattern lists nothing.
  if (folder_.isEmpty() || !pattern_.startsWith(QLatin1Char('*')) || pattern_.size() < 2) return;
  for (const std::string& name : ListStudyMainFiles(folder_.toStdString(), pattern_.mid(1).toStdString())) {
    auto* item = new QListWidgetItem(QString::fromStdString(name), this);
    item->setToolTip(item->text());
  }
}

QStringList StudyFileList::selectedNames() const {
  QStringList names;
  for (int row = 0; row < count(); ++row)
    if (item(row)->isSelected()) names << item(row)->text();
  return names;
}

bool StudyFileList::selectName(const QString& name) {
  for (int row = 0; row < count(); ++row)
    if (item(row)->text().compare(name, Qt::CaseInsensitive) == 0) {
      setCurrentRow(row);
      item(row)->setSelected(true);
      return true;
    }
  return false;
}

}  // namespace flumen
