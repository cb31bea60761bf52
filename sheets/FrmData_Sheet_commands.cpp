// The section grid's commands: the ways out with the check and the write of the rows, the rows
// inserted and deleted, the grid's own save file pair, the clipboard, the pump cells, the tee
// cases and the copy of another section's values.
#include "sheets/FrmData_Sheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/app_context.h"
#include "app/window_family.h"
#include "app/window_registry.h"
#include "common/locale_numbers.h"
#include "common/message_codes.h"
#include "common/section_edit.h"
#include "common/sections.h"
#include "common/tee_cases.h"
#include "common/text_util.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "common/ui/spread_grid.h"
#include "engine/error_list.h"
#include "sheets/sheets_texts.h"
#include "sheets/sheets_windows.h"

namespace flumen {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
QString PathOf(const StudyState& state, const std::string& name) { return Q(state.WorkFile(name).string()); }

}  // namespace

// --- Ways out -------------------------------------------------------------------------------

void FrmData_Sheet::Cmd_Exit_Click() {
  exitToMainMenu_ = true;
  Leave(Next::MainMenu);
}

void FrmData_Sheet::CmdShift_F12_Click() {
  exitToMainMenu_ = false;
  Leave(Next::SectionForm);
}

void FrmData_Sheet::Text1_DblClick() {
  // Cancel: the edit is kept in the grid's own file only; deletions and insertions go with it.
  Cmd_Save_Click();
  Unload(exitToMainMenu_ ? Next::MainMenu : Next::SectionForm);
}

// Every way out but the cancel: the completeness check, the write of the rows, the comparison
// with the sections the grid started from, and the unit editor when sections were added or
// removed, else `next`. Nothing is written while the check finds something; an empty grid
// writes nothing.
void FrmData_Sheet::Leave(Next next) {
  bool sectionsMoved = false;
  if (!WriteRows(sectionsMoved)) return;
  if (sectionsMoved && ShowUnitEditor()) {
    // The unit editor carries on; it closes the section views when its entry ends.
    Unload(Next::UnitEditor);
    return;
  }
  Unload(next);
}

bool FrmData_Sheet::WriteRows(bool& moved) {
  const std::vector<GridRow> rows = Rows();
  const int count = CountedRows(rows);
  moved = false;
  if (count == 0) return true;
  if (!CheckCompleteness(rows, count)) return false;
  std::vector<SectionRecord> written;
  if (!MakeDataresFile(rows, count, written)) return false;
  moved = written.size() != baseline_.size() || rowsInserted_ || rowsDeleted_;
  CheckForChangesInData(written);
  return true;
}

// The sections the rows would write, compared with those read or last written: a "/", a pump
// offered in a code cell or a number retyped with the other decimal key is no edit.
bool FrmData_Sheet::HoldsEdits() const {
  if (unloading_) return false;
  const std::vector<GridRow> rows = Rows();
  const int count = CountedRows(rows);
  return GridSectionsDiffer(GridSectionRecords(context_.state, rows, count, Origins(count), baseline_), baseline_);
}

std::vector<int> FrmData_Sheet::Origins(int count) const {
  std::vector<int> origins(static_cast<size_t>(count), 0);
  for (int r = 1; r <= count; ++r) origins[size_t(r - 1)] = fpSpread1->rowTag(r);
  return origins;
}

bool FrmData_Sheet::StoreEdits() {
  bool moved = false;
  if (WriteRows(moved)) return true;
  RaiseWindow(this);
  return false;
}

bool FrmData_Sheet::CheckCompleteness(const std::vector<GridRow>& rows, int count) {
  StudyState& s = state();
  DeleteErrorList(s);
  const std::vector<std::string> findings = GridFindings(s, s, rows, count);
  if (findings.empty()) return true;
  if (WriteErrorList(s, context_.messages(), findings) && HasWorkFile(s, workfile::kErrors))
    windows_.ShowFindings(this, [this] { FocusGrid(); });
  return false;
}

bool FrmData_Sheet::MakeDataresFile(const std::vector<GridRow>& rows, int count, std::vector<SectionRecord>& written) {
  StudyState& s = state();
  std::vector<SectionRecord> stored;
  FileStatus status = ReadSections(s, stored);
  if (status == FileStatus::Missing) stored.clear();
  else if (status != FileStatus::Ok) {
    ReportFileProblem(context_.messages(), status, workfile::kSections);
    return false;
  }
  const std::vector<int> origins = Origins(count);
  const bool resultsValid = s.ResultsValid;
  const int boiler = s.BoilerSection;
  // Results of another number of sections describe another network.
  if (count != static_cast<int>(baseline_.size())) s.ResultsValid = false;
  s.BoilerSection = BoilerSectionAfterMoves(s.BoilerSection, origins, static_cast<int>(stored.size()));
  written = GridSectionRecords(s, rows, count, origins, stored);
  // The units go with their sections to the rows these stand in now.
  const auto moves = [&origins](int stored) { return RowOfStoredSection(origins, stored); };
  std::string failedFile;
  status = ReplaceMovedSections(s, stored, written, moves, failedFile);
  if (status != FileStatus::Ok) {
    s.ResultsValid = resultsValid;
    s.BoilerSection = boiler;
    ReportFileProblem(context_.messages(), status, failedFile);
    return false;
  }
  s.SectionsEntered = true;
  // The rows now stand for the records of their numbers.
  filling_ = true;
  for (int r = 1; r <= fpSpread1->rows(); ++r) {
    fpSpread1->setRowTag(r, r <= count ? r : 0);
    if (r > count) continue;
    fpSpread1->setText(r, gridcol::kSlash, Q(kGridSlash));
    if (s.IsOpenSystem) fpSpread1->setText(r, gridcol::kStart, QString::number(r));
  }
  filling_ = false;
  return true;
}

void FrmData_Sheet::CheckForChangesInData(const std::vector<SectionRecord>& written) {
  StudyState& s = state();
  if (GridSectionsDiffer(written, baseline_)) {
    s.DataChanged = true;
    s.ResultsValid = false;
  }
  baseline_ = written;
}

bool FrmData_Sheet::ShowUnitEditor() {
  StudyState& s = state();
  s.SectionDeleted = s.InsertMode = false;
  rowsInserted_ = rowsDeleted_ = false;
  const QString editor = s.IsOpenSystem ? QStringLiteral("FrmYpodo") : QStringLiteral("FrmSoma");
  return windows_.registry().Show(editor) && windows_.registry().IsLoaded(editor);
}

// --- Filling and the grid's own save file pair ---------------------------------------------

bool FrmData_Sheet::MakeSpreadFile() {
  StudyState& s = state();
  std::vector<SectionRecord> records;
  FileStatus status = ReadSections(s, records);
  if (status == FileStatus::Missing) return true;
  if (status != FileStatus::Ok) {
    ReportFileProblem(context_.messages(), status, workfile::kSections);
    return false;
  }
  const int count = static_cast<int>(records.size());
  s.SectionCount = count;
  filling_ = true;
  if (fpSpread1->rows() <= count) fpSpread1->setRowCountKeepingData(std::min(kMaxSections, count + 1));
  for (int i = 1; i <= count; ++i) {
    PutRow(i, GridRowOfSection(s, records[size_t(i - 1)]));
    fpSpread1->setRowTag(i, i);
  }
  filling_ = false;
  baseline_ = records;
  Cmd_Save_Click();
  return true;
}

void FrmData_Sheet::Cmd_Save_Click() {
  StudyState& s = state();
  if (!fpSpread1->saveTo(PathOf(s, workfile::kGridSave)))
    ReportWriteProblem(context_.messages(), FileStatus::WriteFailed, s.WorkFile(workfile::kGridSave));
  else if (FileStatus status = WriteGridIntro(s); status != FileStatus::Ok)
    ReportFileProblem(context_.messages(), status, workfile::kGridIntro);
  FocusGrid();
}

void FrmData_Sheet::Cmd_Retrieve_Click() {
  StudyState& s = state();
  const QString path = PathOf(s, workfile::kGridSave);
  // A missing save leaves the grid as it is; one that is not a section grid is refused whole.
  if (HasWorkFile(s, workfile::kGridSave)) {
    SpreadGrid probe;
    const bool usable = probe.loadFrom(path) && probe.cols() == kGridColumns && probe.rows() <= kMaxSections;
    filling_ = true;
    if (usable) fpSpread1->loadFrom(path);
    WrapHeadings();
    fpSpread1->setFillsWidth(true);  // the loaded widths share the grid's width again
    filling_ = false;
    if (!usable) ReportFileProblem(context_.messages(), FileStatus::ReadFailed, workfile::kGridSave);
  }
  FocusGrid();
}

void FrmData_Sheet::Cmd_Headers_Click() {
  MakeSpreadHeaders();
  FocusGrid();
}

void FrmData_Sheet::Cmd_Print_Click() {
  const std::string title = TrimBlanks(state().StudyTitle);
  windows_.printGrid(*fpSpread1, this, Txt_System->text() + (title.empty() ? QString() : QStringLiteral(" - ") + Q(title)));
  FocusGrid();
}

// --- Rows -----------------------------------------------------------------------------------

void FrmData_Sheet::RenumberOpenSystemRows(const std::function<int(int)>& feeder) {
  std::vector<GridRow> rows = Rows();
  RenumberOpenRows(rows, feeder);
  for (int r = 1; r <= fpSpread1->rows(); ++r)
    for (int c : {gridcol::kStart, gridcol::kEnd}) {
      const QString text = Q(Cell(rows[size_t(r - 1)], c));
      if (fpSpread1->text(r, c) != text) fpSpread1->setText(r, c, text);
    }
}

// An empty row at the active row; the rows from there move down. The section file is not
// touched: the write numbers the sections by their rows.
void FrmData_Sheet::Cmd_InsRow_Click() {
  StudyState& s = state();
  const int row = fpSpread1->activeRow();
  if (row < 1) return;
  if (fpSpread1->rows() >= kMaxSections && DataInRow(fpSpread1->rows())) {
    ShowTooManySections(context_.messages(), sheets_text::kNoInsertionLine);
    return;
  }
  s.InsertMode = true;
  s.CurrentSection = row;
  filling_ = true;
  fpSpread1->insertRowAt(row);
  if (fpSpread1->rows() > kMaxSections) fpSpread1->removeRowAt(fpSpread1->rows());
  // An open system's sections are numbered by their rows, and their feeding sections follow.
  if (s.IsOpenSystem) RenumberOpenSystemRows([row](int fed) { return FeederAfterInsertion(fed, row); });
  filling_ = false;
  rowsInserted_ = true;
  fpSpread1->setActiveCell(row, std::max(fpSpread1->activeCol(), 1));
  FocusGrid();
  s.InsertMode = false;
}

// The active row leaves the grid after question 120. The section file keeps it until the grid
// is left by its exit or switch, so a cancel brings it back.
void FrmData_Sheet::Cmd_DelRow_Click() {
  StudyState& s = state();
  const int row = fpSpread1->activeRow();
  if (row < 1) return;
  const std::string answer = context_.Message(msg::kDeleteSection);
  s.Answer.clear();
  if (answer != answer::kYes) return;
  int rowsWithData = 0;
  for (int r = 1; r <= fpSpread1->rows() && rowsWithData < 2; ++r) rowsWithData += DataInRow(r) ? 1 : 0;
  if (DataInRow(row) && rowsWithData <= 1) {
    context_.Message(msg::kDeleteOnlySection);
    return;
  }
  s.CurrentSection = row;
  filling_ = true;
  fpSpread1->removeRowAt(row);
  fpSpread1->setRowCountKeepingData(fpSpread1->rows() + 1);
  if (s.IsOpenSystem) RenumberOpenSystemRows([row](int fed) { return FeederAfterRemoval(fed, row); });
  filling_ = false;
  rowsDeleted_ = true;
  FocusGrid();
}

void FrmData_Sheet::Cmd_DelCell_Click() {
  const int row = fpSpread1->activeRow(), col = fpSpread1->activeCol();
  if (row >= 1 && col >= 1) {
    // A cleared pump cell takes a code again.
    if ((col == gridcol::kStart || col == gridcol::kEnd) && fpSpread1->text(row, col) == QString::fromStdString(kPumpCode))
      MakeCodeCell(row, col);
    else if (fpSpread1->cellKind(row, col) != SpreadGrid::CellKind::ReadOnly)
      fpSpread1->setText(row, col, QString());
  }
  FocusGrid();
}

// --- Clipboard ------------------------------------------------------------------------------

void FrmData_Sheet::CmdCopyToClpbrd_Click() {
  fpSpread1->copySelection();
  FocusGrid();
}

void FrmData_Sheet::CmdPasteFromClpbrd_Click() {
  fpSpread1->pasteText(QApplication::clipboard()->text());
  fpSpread1->clearSelection();
  FocusGrid();
}

// --- Pump cells, tee cases, same as another section ----------------------------------------

void FrmData_Sheet::Cmd_ANT1_Click() {
  if (fpSpread1->activeRow() >= 1) MakePumpCell(fpSpread1->activeRow(), gridcol::kStart);
  FocusGrid();
}

void FrmData_Sheet::Cmd_ANT2_Click() {
  if (fpSpread1->activeRow() >= 1) MakePumpCell(fpSpread1->activeRow(), gridcol::kEnd);
  FocusGrid();
}

void FrmData_Sheet::Cmd_DelANT_Click() {
  if (fpSpread1->activeRow() >= 1) MakeCodeCell(fpSpread1->activeRow(), gridcol::kEnd);
  FocusGrid();
}

void FrmData_Sheet::Cmd_Tau_Click() {
  if (fpSpread1->activeRow() < 1) return;
  windows_.setGridTeeRow(fpSpread1->activeRow());
  windows_.LoadTeePicker(true);
}

// The case's counts added to the row's tee columns, each column made the current cell before it
// is counted (the branch before the junction), as the user would have typed them.
void FrmData_Sheet::ApplyTeeCase(int row, char letter) {
  std::optional<TeeCase> teeCase = FindTeeCase(letter, TeePicker::SectionGrid);
  if (!teeCase || row < 1 || row > fpSpread1->rows()) return;
  TeeTexts texts;
  for (int k = 0; k < kTeeKinds; ++k) texts[size_t(k)] = fpSpread1->text(row, gridcol::kFirstTee + k).toStdString();
  if (!AddTeeCaseToTexts(state(), *teeCase, texts)) {
    ShowTooManyTees(context_.messages());
    return;
  }
  for (int k = 0; k < kTeeKinds; ++k) {
    if (teeCase->added[size_t(k)] == 0) continue;
    fpSpread1->setActiveCell(row, gridcol::kFirstTee + k);
    fpSpread1->setText(row, gridcol::kFirstTee + k, Q(texts[size_t(k)]));
  }
}

void FrmData_Sheet::CmdSame_Click() {
  if (fpSpread1->activeRow() <= 1) return;
  const int count = LastRowContainingData();
  CboSame->clear();
  for (int n = 1; n <= count; ++n) CboSame->addItem(Q(NumberToText(state(), n)));
  CmdSame->hide();
  SamePair->show();
}

// Lengths, fittings and other losses of the chosen section into the active row; the codes stay.
void FrmData_Sheet::CboSame_Click() {
  context_.PlayMenuSound();
  const int source = CboSame->currentIndex() + 1;
  const int row = fpSpread1->activeRow();
  if (source >= 1 && row >= 1 && source != row)
    for (int c = gridcol::kLength; c <= gridcol::kLast; ++c) fpSpread1->setText(row, c, fpSpread1->text(source, c));
  SamePair->hide();
  CmdSame->show();
  FocusGrid();
}

// --- Settings -------------------------------------------------------------------------------

void FrmData_Sheet::Check1_Click() {
  fpSpread1->setEnterMoves(Check1->isChecked() ? SpreadGrid::EnterMoves::Right : SpreadGrid::EnterMoves::Down);
}

void FrmData_Sheet::SSOption1_Click() {
  appendTyping_ = true;
  FocusGrid();
}

void FrmData_Sheet::SSOption2_Click() {
  appendTyping_ = false;
  FocusGrid();
}

}  // namespace flumen
