// What every results window has in common: its family, the unload that runs the window's own
// unload steps once, the close box that runs the window's return command instead of closing
// it behind the user's back, and the sunken edge of its client area.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <vector>

#include "app/app_context.h"
#include "results/results_windows.h"

class QGridLayout;
class QLineEdit;

namespace flumen {

// Colours of the results views.
namespace results_colour {
inline const QColor kLightGreen(128, 255, 128);  // grid cell of a size the calculation chose
inline const QColor kYellow(255, 255, 0);
inline const QColor kGreen(0, 255, 0);
inline const QColor kRed(255, 0, 0);
inline const QColor kBlack(0, 0, 0);
inline const QColor kNavy(0, 0, 128);
inline const QColor kDarkGreen(0, 100, 0);
inline const QColor kCyan(0, 255, 255);
}  // namespace results_colour

// Text and background colours of a display box.
void SetBoxColours(QLineEdit* box, const QColor& text, const QColor& background);
QColor BoxTextColour(const QLineEdit* box);
QColor BoxBackgroundColour(const QLineEdit* box);

// A caption followed by a run of dots.
QString DottedCaption(const QString& caption, int dots);
// The study's title across the top of a results view: black on yellow, centred.
QLineEdit* TitleBox(QWidget* parent);
// The pump and network values of a results view into its boxes.
struct PumpFrameTexts;
void ShowPumpFrame(const PumpFrameTexts& texts, QLineEdit* title, QLineEdit* flow, QLineEdit* head, QLineEdit* kind,
                   QLineEdit* temperature, QLineEdit* velocity);
// A display box that shows a value.
QLineEdit* ValueBox(const QString& name, QWidget* parent);

// A caption box and the value box beside it.
struct CaptionRow {
  QLineEdit** caption;
  const char* captionName;
  QString text;
  QLineEdit** value;
  const char* valueName;
};
// Builds the rows into `grid` from row `firstRow`, captions in column 0 and values in column 1.
void AddCaptionRows(QGridLayout* grid, QWidget* parent, const std::vector<CaptionRow>& rows, int firstRow = 0);

class ResultsForm : public QWidget {
  Q_OBJECT
 public:
  ResultsForm(ResultsWindows& windows, QWidget* owner);

  // Filling the window before it is first shown, and what it does each time it is shown.
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  // Shown again while loaded.
  virtual void ShowAgain() {}

  // Runs the unload steps (Form_Unload), then hides and releases the window. Callers go
  // through ResultsWindows, which forgets the instance first.
  void Unload();
  bool unloading() const { return unloading_; }

 protected:
  virtual void Form_Unload() {}
  // The close box of the window; its return command by default ends with Unload.
  virtual void CloseBoxPressed() = 0;

  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

  StudyState& state() { return context_.state; }
  const StudyState& state() const { return context_.state; }
  MessagePresenter& messages() { return context_.messages(); }

  ResultsWindows& windows_;
  AppContext& context_;

 private:
  bool unloading_ = false;
};

}  // namespace flumen
