// The key help of the section grid.
#include "sheets/FrmDtSheet_Help.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/tee_cases.h"
#include "common/ui/form_services.h"

namespace flumen {

namespace {

// Builds a modal dialog that lists the grid's keys as fixed text beside an information icon.
// HelpLines assembles the text, the fixed entries first and then one line per tee case letter. The
// constructor fills the list from it, calls it a second time to measure the widest line, and sizes
// the list by that. The OK button accepts the dialog, and the two event handlers keep a sunken
// edge painted round the window.
constexpr int kSeparatorWidth = 53;  // characters of the separator lines
constexpr int kListLines = 32;

// The run of hyphens after "< Shift+X >": 9 for I, 8 for J to L, 7 for the other letters.
int HyphensAfter(char letter) {
  if (letter == 'I') return 9;
  if (letter >= 'J' && letter <= 'L') return 8;
  return 7;
}

}  // namespace

QStringList FrmDtSheet_Help::HelpLines() {
  const QString separator(kSeparatorWidth, QLatin1Char('='));
  QStringList lines = {
      separator,
      QStringLiteral("   ... < Del > ---------------> Διαγραφή περιεχομένου Cell ..."),
      QStringLiteral("  ... < Ctrl+Del > ---------> Διαγραφή σειράς (Row) ..."),
      QStringLiteral("  ... < Ctrl+Ins > ---------> Παρεμβολή Σειράς (Row) ..."),
      QStringLiteral("  ... < Ctrl+S > -----------> Save Spreadsheet ..."),
      QStringLiteral("  ... < Ctrl+R > -----------> Retrieve Spreadsheet ..."),
      QStringLiteral("  ... < Ctrl+P > -----------> Print Spreadsheet ..."),
      separator,
      QStringLiteral("  ... < Ctrl+L > -----------> Select Text in Cell ..."),
      QStringLiteral("  ... < Ctrl+D > ----------> DeSelect Text in Cell ..."),
      separator,
  };
  // Both %1 marks take the letter and %2 takes the hyphens, so J gives "< Shift+J >" followed by 8
  // hyphens and ">".
  for (char letter = kFirstTeeCase; letter <= kLastTeeCase; ++letter)
    lines << QStringLiteral("  ... < Shift+%1 > %2> Καταχώρηση < ΤΑΥ > περίπτωσης <%1> ...")
                 .arg(QLatin1Char(letter))
                 .arg(QString(HyphensAfter(letter), QLatin1Char('-')));
  lines << separator;
  // 11 lines come before the loop and one separator after it, so 32 holds only with 20 case
  // letters. Adding a key line means raising kListLines too; the check runs in debug builds only.
  Q_ASSERT(lines.size() == kListLines);
  return lines;
}

FrmDtSheet_Help::FrmDtSheet_Help(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FrmDtSheet_Help"));
  setWindowTitle(QStringLiteral("... ΒΟΗΘΕΙΑ ΠΛΗΚΤΡΟΛΟΓΗΣΕΩΝ ..."));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
  row->addWidget(Image1, 0, Qt::AlignTop);
  LstHelp = new QListWidget(this);
  LstHelp->setObjectName(QStringLiteral("LstHelp"));
  LstHelp->addItems(HelpLines());
  const QFontMetrics metrics(LstHelp->font());
  int widest = 0;
  for (const QString& line : HelpLines()) widest = std::max(widest, metrics.horizontalAdvance(line));
  // At most 22 of the 32 lines count towards the minimum height; at that size the others are
  // reached by scrolling.
  LstHelp->setMinimumSize(widest + 40, std::min(kListLines, 22) * metrics.lineSpacing() + 8);
  row->addWidget(LstHelp, 1);
  layout->addLayout(row);
  Cmd_OK = new QPushButton(QStringLiteral("OK"), this);
  Cmd_OK->setObjectName(QStringLiteral("Cmd_OK"));
  Cmd_OK->setDefault(true);
  layout->addWidget(Cmd_OK, 0, Qt::AlignCenter);
  connect(Cmd_OK, &QPushButton::clicked, this, &QDialog::accept);
  KeepTitleWhole(this);
  adjustSize();
  CenterForm(this);
}

void FrmDtSheet_Help::paintEvent(QPaintEvent*) { PaintSunkenEdge(this); }

void FrmDtSheet_Help::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The edge follows the window's border, so each new size needs the whole window painted again.
  update();
}

}  // namespace flumen
