// The text-editor chooser: whether a text report opens in the plain text viewer ("NotePad")
// or in the user's editor ("WordPad"). The answer is left in Answer.
#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace flumen {

struct AppContext;

class FrmEditor : public QDialog {
  Q_OBJECT
 public:
  // Starts the chosen viewer on a file; the default is OpenWithTextViewer.
  using Launcher = std::function<bool(const std::string& choice, const QString& file)>;

  // Opens with the plain text viewer selected; closing without OK leaves Answer as it was.
  explicit FrmEditor(AppContext& context, QWidget* parent = nullptr);

  // Answer = "NotePad" or "WordPad", then closes.
  void CmdOK_Click();

  // What the callers of the chooser do with a text report: clear Answer, show the chooser
  // (window-modal, without blocking), and on OK start the chosen viewer on the file and clear
  // Answer again; a viewer that cannot start is said in Greek. Closing the chooser starts
  // nothing.
  static FrmEditor* OpenTextReport(AppContext& context, const QString& file, QWidget* parent,
                                   Launcher launcher = {});

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  AppContext& context_;
  QGroupBox* Frame1;
  QRadioButton* Opt1;
  QRadioButton* Opt2;
  QPushButton* CmdOK;
};

}  // namespace flumen
