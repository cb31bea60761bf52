// The program folder.
#include "common/ui/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include "common/common_texts.h"
#include "common/work_files.h"

namespace flumen {

namespace {
// Settles which folder a program works in and fills it with the shipped data. StartInProgramFolder
// runs the steps in order: ResolveProgramFolder gives either a path or an error text, an error is
// shown and ends the start with an empty string, and a path goes to SeedProgramFolder. A marker
// file left in each seeded folder makes later starts skip the copying.
bool IsWritableFolder(const QString& path) {
  QFileInfo info(path);
  return info.isDir() && info.isWritable();
}
}  // namespace

QString DefaultProgramFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Flumen");
}

ProgramFolderChoice ResolveProgramFolder(const QStringList& arguments, const QString& flumenHome) {
  // An argument that is present but empty still hides flumenHome and leads to the default folder.
  QString named = arguments.size() > 1 ? arguments.at(1) : flumenHome;
  ProgramFolderChoice choice;
  if (!named.isEmpty()) {
    if (!IsWritableFolder(named)) {
      choice.error = QString::fromStdString(common_text::ProgramFolderNotWritableLine(named.toStdString()));
      return choice;
    }
    choice.path = QDir(named).absolutePath();
    return choice;
  }
  QString folder = DefaultProgramFolder();
  // mkpath also succeeds when the folder already exists, so first and later starts take the same
  // way.
  if (!QDir().mkpath(folder) || !IsWritableFolder(folder)) {
    choice.error = QStringLiteral("!! Ο Φάκελος του Προγράμματος < %1 > ΔΕΝ μπορεί να δημιουργηθεί !!").arg(folder);
    return choice;
  }
  choice.path = QDir(folder).absolutePath();
  return choice;
}

QString ShippedDataFolder() {
  const QString appDir = QCoreApplication::applicationDirPath();
  const QStringList candidates = {
#ifdef FLUMEN_DATA_DIR
      QStringLiteral(FLUMEN_DATA_DIR),
#endif
      appDir + QStringLiteral("/data"), appDir + QStringLiteral("/../share/flumen/data")};
  // The first candidate that exists wins, so a folder set at build time goes before those found
  // relative to the program.
  for (const QString& c : candidates)
    if (QFileInfo(c).isDir()) return QDir(c).absolutePath();
  return {};
}

bool SeedProgramFolder(const QString& folder, const QString& dataFolder) {
  QDir target(folder);
  // Without shipped data no marker is written, so a later start that finds the data still seeds.
  if (target.exists(QString::fromStdString(kSeededMarkerName)) || dataFolder.isEmpty()) return true;
  bool ok = true;
  const QDir source(dataFolder);
  for (const QFileInfo& file : source.entryInfoList(QDir::Files)) {
    QString to = target.filePath(file.fileName());
    if (QFileInfo::exists(to)) continue;
    // Files copied out of a read-only install stay editable by the user.
    ok = QFile::copy(file.absoluteFilePath(), to) && ok;
    QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
  }
  for (const QString& sub : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    ok = target.mkpath(sub) && ok;
    // The call stands before "&& ok" so that one failure does not stop the remaining folders. Each
    // subfolder gets its own marker, and a repeated run passes over the finished ones.
    ok = SeedProgramFolder(target.filePath(sub), source.filePath(sub)) && ok;
  }
  QFile marker(target.filePath(QString::fromStdString(kSeededMarkerName)));
  // Opening for writing creates the empty marker. After any failure it is not created, and the
  // next start tries again, copying only files that are not there yet.
  if (ok) ok = marker.open(QIODevice::WriteOnly);
  return ok;
}

QString StartInProgramFolder(const QStringList& arguments) {
  const QString home = QProcessEnvironment::systemEnvironment().value(QStringLiteral("FLUMEN_HOME"));
  const ProgramFolderChoice folder = ResolveProgramFolder(arguments, home);
  if (folder.path.isEmpty()) {
    QMessageBox::critical(nullptr, QStringLiteral("  ! !   ΠΡΟΣΟΧΗ   ! ! "), folder.error);
    return {};
  }
  SeedProgramFolder(folder.path, ShippedDataFolder());
  return folder.path;
}

}  // namespace flumen
