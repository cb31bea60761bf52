// The common ground of the results windows.
#include "results/results_form.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPalette>

#include "common/ui/form_services.h"
#include "results/results_values.h"

namespace flumen {

// Works on a copy of the box's palette, so colour roles other than these two keep their values.
void SetBoxColours(QLineEdit* box, const QColor& text, const QColor& background) {
  QPalette palette = box->palette();
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Base, background);
  box->setPalette(palette);
}

QColor BoxTextColour(const QLineEdit* box) { return box->palette().color(QPalette::Text); }

QColor BoxBackgroundColour(const QLineEdit* box) { return box->palette().color(QPalette::Base); }

// For example, "Flow" with 3 dots gives "Flow...".
QString DottedCaption(const QString& caption, int dots) { return caption + QString(dots, QLatin1Char('.')); }

QLineEdit* ValueBox(const QString& name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  // Read-only alone would still let Tab or a click put the cursor in the box; without focus, the
  // keys stay with the other controls.
  box->setFocusPolicy(Qt::NoFocus);
  box->setAlignment(Qt::AlignRight);
  return box;
}

// The new boxes are handed back through the pointers in each row, so both must point at real
// variables. Two rows from firstRow 3 fill grid rows 3 and 4.
void AddCaptionRows(QGridLayout* grid, QWidget* parent, const std::vector<CaptionRow>& rows, int firstRow) {
  int at = firstRow;
  for (const CaptionRow& row : rows) {
    *row.caption = CaptionBox(QString::fromLatin1(row.captionName), row.text, parent, Qt::AlignLeft);
    *row.value = ValueBox(QString::fromLatin1(row.valueName), parent);
    grid->addWidget(*row.caption, at, 0);
    grid->addWidget(*row.value, at, 1);
    ++at;
  }
  grid->setColumnStretch(0, 2);  // values such as a pipe kind's name need a third
  grid->setColumnStretch(1, 1);
}

QLineEdit* TitleBox(QWidget* parent) {
  QLineEdit* box = ValueBox(QStringLiteral("TxtThema"), parent);
  box->setAlignment(Qt::AlignCenter);
  SetBoxColours(box, results_colour::kBlack, results_colour::kYellow);
  return box;
}

void ShowPumpFrame(const PumpFrameTexts& texts, QLineEdit* title, QLineEdit* flow, QLineEdit* head, QLineEdit* kind,
                   QLineEdit* temperature, QLineEdit* velocity) {
  title->setText(QString::fromStdString(texts.title));
  flow->setText(QString::fromStdString(texts.pumpFlow));
  head->setText(QString::fromStdString(texts.pumpHead));
  kind->setText(QString::fromStdString(texts.pipeKind));
  kind->setCursorPosition(0);  // a long kind name shows its start
  temperature->setText(QString::fromStdString(texts.meanTemperature));
  velocity->setText(QString::fromStdString(texts.meanVelocity));
}

// Qt::Window makes the form a window of its own although it has a parent; the owner still deletes
// it when it goes.
ResultsForm::ResultsForm(ResultsWindows& windows, QWidget* owner)
    : QWidget(owner, Qt::Window), windows_(windows), context_(windows.context()) {}

void ResultsForm::Unload() {
  if (unloading_) return;
  // Set before anything else: it stops a second Unload started from Form_Unload, and it lets
  // closeEvent accept the close() below.
  unloading_ = true;
  Form_Unload();
  close();
  // Deletion waits for the event loop, so a button handler of this form that led here can still
  // return safely.
  deleteLater();
}

void ResultsForm::closeEvent(QCloseEvent* event) {
  if (unloading_) {
    event->accept();
    return;
  }
  // The user's close is turned down first, then the return command decides. If that ends in
  // Unload, its close() brings a second event, which the branch above accepts; otherwise the
  // window stays open.
  event->ignore();
  CloseBoxPressed();
}

void ResultsForm::paintEvent(QPaintEvent*) { PaintSunkenEdge(this); }

}  // namespace flumen
