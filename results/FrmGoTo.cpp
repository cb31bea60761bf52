// The go-to list of sections.
#include "results/FrmGoTo.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

#include "app/app_context.h"
#include "common/locale_numbers.h"
#include "common/sections.h"
#include "common/text_util.h"
#include "common/ui/form_services.h"
#include "common/work_files.h"
#include "common/working_study.h"

namespace flumen {

namespace {
constexpr int kNumberWidth = 4;  // characters of the section number in a list line
}  // namespace

FrmGoTo::FrmGoTo(AppContext& context, Targets targets, QWidget* parent)
    : QDialog(parent), context_(context), targets_(std::move(targets)) {
  setObjectName(QStringLiteral("FrmGoTo"));
  setWindowTitle(QStringLiteral("Πήγαινε στο Τμήμα..."));
  auto* layout = new QVBoxLayout(this);
  LstSections = new QListWidget(this);
  LstSections->setObjectName(QStringLiteral("LstSections"));
  Cmd_GoToR = PictureButton(this, QStringLiteral("Cmd_GoToR"), QStyle::SP_ArrowRight,
                            QStringLiteral(" Πήγαινε στο Τμήμα, με α/α... "));
  layout->addWidget(LstSections, 1);
  layout->addWidget(Cmd_GoToR, 0, Qt::AlignCenter);
  // Enter in the list goes to the chosen section, as a double-click does.
  Cmd_GoToR->setDefault(true);
  connect(Cmd_GoToR, &QPushButton::clicked, this, &FrmGoTo::Cmd_GoToR_Click);
  connect(LstSections, &QListWidget::itemDoubleClicked, this, &FrmGoTo::Cmd_GoToR_Click);
  resize(260, 420);
}

QString FrmGoTo::ListLine(const AppContext& context, int number, const std::string& name) {
  const QString numberText = QString::fromStdString(NumberToText(context.state, number));
  return numberText.rightJustified(kNumberWidth, QLatin1Char(' ')) + QStringLiteral(". -> ") +
         QString::fromStdString(TrimBlanks(name));
}

void FrmGoTo::Form_Load() {
  StudyState& s = context_.state;
  CenterForm(this);
  LstSections->clear();
  std::vector<SectionRecord> records;
  FileStatus read = ReadSections(s, records);
  if (read != FileStatus::Ok && read != FileStatus::Missing)
    ReportFileProblem(context_.messages(), read, workfile::kSections);
  for (const SectionRecord& r : records) LstSections->addItem(ListLine(context_, r.SectionNo, r.Name));
  if (s.CurrentSection >= 1 && s.CurrentSection <= LstSections->count())
    LstSections->setCurrentRow(s.CurrentSection - 1);
  SendListWidthMessage(LstSections);
  SetListHorExtent(LstSections);
}

void FrmGoTo::Cmd_GoToR_Click() {
  StudyState& s = context_.state;
  context_.PlayMenuSound();
  const int position = LstSections->currentRow();
  // Only a line of the list names a section; without one nothing is shown.
  if (position >= 0 && position < LstSections->count()) {
    if (s.GoToFromData) {
      if (targets_.putDataOnForm) targets_.putDataOnForm(s.CurrentSection, position + 1);
    } else if (s.GoToFromResults) {
      s.CurrentSection = position + 1;
      if (targets_.showSectionResults) targets_.showSectionResults();
    }
  }
  accept();
}

void FrmGoTo::paintEvent(QPaintEvent*) { PaintSunkenEdge(this); }

}  // namespace flumen
