// The results report, either system: the study header, the pump values and one row per
// section with its length, flow, velocity, size and available pressure.
#include "common/sections.h"
#include "common/text_util.h"
#include "common/units.h"
#include "report/report_layout.h"
#include "report/workbook_reports.h"

namespace flumen::report {

namespace {

// The method stamps INILAMDA of record 1 carries after a calculation.
constexpr float kMethodA = 1.0f;
// The stamps are compared with ==, which is exact here because 1 and 2 have exact float values.
constexpr float kMethodB = 2.0f;

TemplateLayout ResultsTemplate() {
  TemplateLayout layout;
  layout.sheetName = "Sheet1";
  layout.orientation = PageOrientation::Portrait;
  layout.geometry = kResultsBlocks;
  // The order of the entries fixes the column letters, A to H. The Put calls below address columns
  // by letter, so an entry inserted or moved here means changing those letters too.
  layout.columns = {
      {3, "", "", {}, false},
      {6, "Α/Α", "", style::ItemNumber(0)},
      {10, "ΤΜΗΜΑ", "", style::ItemText()},
      {10, "ΜΗΚΟΣ", "[m]", style::ItemNumber(2)},
      {12, "ΠΑΡΟΧΗ", "[Lit/h]", style::ItemNumber(1)},
      {10, "ΤΑΧΥΤΗΤΑ", "[m/sec]", style::ItemNumber(2)},
      {16, "ΔΙΑΜΕΤΡΟΣ", "", style::ItemText()},
      {18, "ΔΙΑΘΕΣΙΜΗ ΠΙΕΣΗ", "[mm w.g.]", style::ItemNumber(1)},
  };
  // The heading follows the block geometry, but the label rows below are literal numbers; moving
  // the first item row means checking that they still clear the heading.
  layout.headingRow = kResultsBlocks.firstItemRow - 3;
  layout.headingHeight = 24;
  TemplateLabel note{14, Col('H'), "(...) : Διάμετρος που ορίστηκε από τον Χρήστη", style::Label()};
  // The note is wider than column H, so right alignment lets a spreadsheet run it leftwards over
  // empty cells instead of past the last column.
  note.format.align = HorizontalAlign::Right;
  // The empty labels give G6, A8, A9 and A10 their styles; ExcelResultsReport puts the texts there
  // later.
  layout.labels = Joined(Joined(TitleLabels("ΑΠΟΤΕΛΕΣΜΑΤΑ ΥΠΟΛΟΓΙΣΜΟΥ ΔΙΚΤΥΟΥ ΣΩΛΗΝΩΝ"),
                              {
                                  {6, Col('G'), "", style::Emphasis()},
                                  {8, Col('A'), "", style::Line()},
                                  {9, Col('A'), "", style::SmallLine()},
                                  {10, Col('A'), "", style::Line()},
                                  note,
                              }),
                       PumpLabels());
  return layout;
}

std::string MethodText(float stamp) {
  if (stamp == kMethodA) return "Τρόπος Υπολογισμού : < Εξισορρόπηση Κλάδων με Ρυθμιστικές Βαλβίδες >";
  if (stamp == kMethodB)
    return "Τρόπος Υπολογισμού : < Εξισορρόπηση Κλάδων, με Ρυθμιστικές Βαλβίδες και Τροποποίηση των Διαμέτρων >";
  // Any other stamp, such as the 0 of a record never calculated, gives an empty text, and the
  // caller then writes nothing to A9.
  return "";
}

// Column G: the chosen size, in parentheses when the user chose it (negative bore); empty when
// the section has none.
void WriteSize(ReportSheet& sheet, int row, const SectionRecord& s) {
  // Only the sign of the bore is used; the printed text is the nominal size. With the label "20",
  // a bore of 21.6 prints 20, a bore of -21.6 prints (20), and 0 leaves the cell alone.
  const std::string label = TrimBlanks(s.NomiDiam);
  if (s.InDiameter > 0) Put(sheet, row, Col('G'), label);
  if (s.InDiameter < 0) Put(sheet, row, Col('G'), "(" + label + ")");
}

}  // namespace

ReportWorkbook ExcelResultsReport(const StudyState& state, const SectionSources& sources,
                                  const SectionProgress& progress) {
  ReportSheet sheet = MakeTemplateSheet(ResultsTemplate());
  const std::vector<SectionRecord>& sections = sources.sections;
  // The count comes from the records actually read, not from the state's SectionCount, so the loop
  // cannot run past the vector.
  const int n = static_cast<int>(sections.size());
  // front() on an empty vector is undefined, so a study without sections takes its header values
  // from a default record.
  const SectionRecord first = sections.empty() ? SectionRecord{} : sections.front();

  Put(sheet, 1, Col('A'), DesignerLine(state.DesignerName));
  Put(sheet, 4, Col('A'), TrimBlanks(first.Thema));
  Put(sheet, 10, Col('A'), "Υγρό : " + TrimBlanks(state.LiquidName));
  // Closed is tested first and wins if both flags are set; with neither, G6 stays empty.
  if (state.IsClosedSystem)
    Put(sheet, 6, Col('G'), "ΚΛΕΙΣΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ");
  else if (state.IsOpenSystem)
    Put(sheet, 6, Col('G'), "ΑΝΟΙΚΤΟ ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ");
  Put(sheet, 8, Col('A'), "Είδος Σωλήνων : " + sources.kindName);
  if (std::string method = MethodText(first.INILAMDA); !method.empty()) Put(sheet, 9, Col('A'), method);
  Put(sheet, 12, Col('H'), first.PAR);
  Put(sheet, 13, Col('H'), PumpHeadMetres(first.DP));

  // The number of blocks depends on n, so they are laid out before the rows, once the header cells
  // are filled.
  LayOutBlocks(sheet, kResultsBlocks.BlockCount(n));
  for (int i = 1; i <= n; ++i) {
    // The default argument is an empty std::function, and calling one throws
    // std::bad_function_call.
    if (progress) progress(i, n);
    // i counts from 1, as the progress callback and ItemRow expect, while the vector counts from
    // 0.
    const SectionRecord& s = sections[i - 1];
    const int row = kResultsBlocks.ItemRow(i);
    // The number printed is the one stored in the record, not the loop's position.
    Put(sheet, row, Col('B'), s.RecordNumber);
    Put(sheet, row, Col('C'), StoredSectionName(s.Name));
    Put(sheet, row, Col('D'), s.Length);
    Put(sheet, row, Col('E'), s.WaterFlow);
    Put(sheet, row, Col('F'), s.Velocity);
    WriteSize(sheet, row, s);
    Put(sheet, row, Col('H'), s.AvaiPres);
  }

  ReportWorkbook workbook = NewWorkbook(state, state, "Αποτελέσματα Υπολογισμού");
  // The sheet is moved from here, so every Put has to come before this line.
  workbook.sheets.push_back(std::move(sheet));
  return workbook;
}

}  // namespace flumen::report
