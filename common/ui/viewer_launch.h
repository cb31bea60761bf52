// Opening a report or the manual in an outside program. The file name always travels as one
// argument of an argument list: no shell ever reads it.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

namespace flumen {

// The answers of the text-editor chooser.
inline const std::string kNotePadChoice = "NotePad";
inline const std::string kWordPadChoice = "WordPad";

// A program with its arguments; an empty program means the desktop's own application for the
// file's type.
struct ViewerCommand {
  QString program;
  QStringList arguments;
  bool operator==(const ViewerCommand&) const = default;
};

// "NotePad": the system's text viewer. "WordPad": the editor the user's settings name (VISUAL,
// else EDITOR, with any arguments they carry), else the system's viewer.
ViewerCommand TextViewerCommand(const std::string& choice, const QString& file, const QProcessEnvironment& environment);

// Starts the command without waiting; a named program that cannot start falls back to the
// desktop's application. False when nothing could be started.
bool StartViewer(const ViewerCommand& command, const QString& file);

// The chooser's answer applied to a text report; an empty or unknown answer opens nothing.
bool OpenWithTextViewer(const std::string& choice, const QString& file);
// A document (the manual) in the desktop's application for its type.
bool OpenWithSystemViewer(const QString& file);

// The outside programs the windows start; tests put their own in place. Each answers whether
// something could be started.
struct Viewers {
  std::function<bool(const std::string& choice, const QString& file)> textFile = OpenWithTextViewer;
  std::function<bool(const QString& file)> document = OpenWithSystemViewer;
};

// The Greek notices of a file no outside program could show: a text report, and the manual
// (missing, or without a viewer). `file` is named so that the user can open it by hand.
std::string NoTextViewerText(const QString& file);
std::string NoManualText(const QString& file);
std::string NoDocumentViewerText(const QString& file);

}  // namespace flumen
