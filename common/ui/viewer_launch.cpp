// Outside viewers for reports and the manual.
#include "common/ui/viewer_launch.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "common/messages.h"
#include "common/ui/ui_texts.h"

namespace flumen {

// Opens files in outside programs, falling back to the desktop's own application when no program
// is named or the named one cannot start. OpenWithTextViewer checks the chooser's answer, has
// TextViewerCommand turn it into a command and gives that to StartViewer, whose last resort is
// OpenWithSystemViewer. The notice functions only join lines of text and open nothing.
ViewerCommand TextViewerCommand(const std::string& choice, const QString& file, const QProcessEnvironment& environment) {
  if (choice != kWordPadChoice) return {};
  for (const char* variable : {"VISUAL", "EDITOR"}) {
    // The setting may carry arguments ("code --wait"); it is split as a shell would quote it,
    // but never run through one.
    QStringList words = QProcess::splitCommand(environment.value(QString::fromLatin1(variable)));
    // A variable that is unset or blank gives no words, so the next one is tried.
    if (words.isEmpty()) continue;
    ViewerCommand command;
    command.program = words.takeFirst();
    command.arguments = words;
    command.arguments.append(file);
    return command;
  }
  return {};
}

bool StartViewer(const ViewerCommand& command, const QString& file) {
  // True means that the process started, not that it could show the file.
  if (!command.program.isEmpty() && QProcess::startDetached(command.program, command.arguments)) return true;
  return OpenWithSystemViewer(file);
}

bool OpenWithTextViewer(const std::string& choice, const QString& file) {
  // Checked here because TextViewerCommand answers an unknown choice with the same empty command
  // as "NotePad", which StartViewer would open.
  if (choice != kNotePadChoice && choice != kWordPadChoice) return false;
  return StartViewer(TextViewerCommand(choice, file, QProcessEnvironment::systemEnvironment()), file);
}

bool OpenWithSystemViewer(const QString& file) {
  // Made absolute, since a relative path would not give a complete file URL.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
}

namespace {
std::string Shown(const QString& file) { return QDir::toNativeSeparators(file).toStdString(); }
}  // namespace

std::string NoTextViewerText(const QString& file) {
  return JoinLines({ui_text::kNoTextViewerLine, Shown(file), ui_text::kOpenWithTextProgramLine});
}

std::string NoManualText(const QString& file) {
  return JoinLines({ui_text::kNoManualLine, Shown(file)});
}

std::string NoDocumentViewerText(const QString& file) {
  return JoinLines({ui_text::kNoPdfViewerLine, Shown(file), ui_text::kOpenWithPdfProgramLine});
}

}  // namespace flumen
