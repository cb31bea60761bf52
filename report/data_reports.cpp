// The data reports of a closed and of an open system: the study header and one row per
// section with its length, flow, unit or outlet values, fittings and other losses.
#include <cmath>

#include "common/sections.h"
#include "common/text_util.h"
#include "report/report_layout.h"
#include "report/workbook_reports.h"

namespace flumen::report {

namespace {

constexpr double kFittingWidth = 9.5;  // characters

// The fitting columns differ in their heading alone; width, unit and number style are shared.
TableColumn Fitting(const std::string& heading) {
  return {kFittingWidth, heading, "[τεμ.]", style::ItemNumber(-1)};
}

// The columns of a section row; the open system adds the height difference after the
// outlet's flow pressure.
std::vector<TableColumn> DataColumns(bool open) {
  // The order here must match the order of the values in WriteSectionRow, as nothing ties a value
  // to its heading except its position. The closed system has 17 columns, the open one 18.
  std::vector<TableColumn> columns = {
      {5, "Α/Α", "", style::ItemNumber(0)},
      {9, "ΤΜΗΜΑ", "", style::ItemText()},
      {8, "ΜΗΚΟΣ", "[m]", style::ItemNumber(2)},
      {9, "ΠΑΡΟΧΗ", "[Lit/h]", style::ItemNumber(1)},
  };
  // The fifth column shows the same stored field, SomaDrop, in both systems; only heading, unit
  // and decimals change, with metres of water for the open system and millimetres for the closed.
  if (open) {
    columns.push_back({9, "ΠΙΕΣΗ ΡΟΗΣ ΥΠΟΔΟΧΕΑ", "[m w.g.]", style::ItemNumber(2)});
    columns.push_back({9, "ΥΨΟΜ. ΔΙΑΦΟΡΑ", "[m]", style::ItemNumber(2)});
  } else {
    columns.push_back({9, "ΠΤΩΣΗ ΠΙΕΣΗΣ ΣΩΜΑΤΟΣ", "[mm w.g.]", style::ItemNumber(1)});
  }
  for (const char* heading : {"ΓΩΝ.", "ΚΑΜΠ. 90°", "ΒΑΝΝΕΣ", "ΕΥΘ. ΡΥΘΜ. ΔΙΑΚ.", "ΓΩΝ. ΡΥΘΜ. ΔΙΑΚ.", "ΤΑΥ ΣΕ ΔΙΑΚΛΑ- ΔΩΣΗ",
                              "ΤΑΥ ΣΕ ΔΙΕΛΕΥΣΗ", "ΤΑΥ ΣΕ ΑΝΤΙΡΡΟΗ", "ΤΑΥ ΣΕ ΣΥΜΒΟΛΗ", "ΒΑΛΒΙΔΕΣ ΑΝΤΕΠΙΣΤΡ."})
    columns.push_back(Fitting(heading));
  columns.push_back({9, "ΑΛΛΗ ΠΤΩΣΗ", "[mm w.g.]", style::ItemNumber(1)});
  columns.push_back({9, "ΑΛΛΗ ΠΤΩΣΗ", "[Ισοδ. m]", style::ItemNumber(2)});
  return columns;
}

// The two header values on the right stand one column further right in the open system's
// template (P in the closed, Q in the open).
int RightValueColumn(bool open) { return open ? Col('Q') : Col('P'); }

// Builds the empty form. Labels with empty text give a style to cells whose values DataReport puts
// in later, so a cell moved here must be moved there too.
TemplateLayout DataTemplate(bool open) {
  // The captions on the right begin five columns before their value: at K for a value in P, at L
  // for one in Q.
  const int right = RightValueColumn(open);
  TemplateLayout layout;
  layout.sheetName = "Sheet1";
  layout.orientation = PageOrientation::Landscape;
  layout.geometry = kDataBlocks;
  layout.columns = DataColumns(open);
  // Counted back from the first item row, so the headings follow if the block geometry changes.
  layout.headingRow = kDataBlocks.firstItemRow - 3;
  layout.headingHeight = 36;
  layout.labels = Joined(
      TitleLabels(open ? "ΔΕΔΟΜΕΝΑ ΔΙΚΤΥΟΥ ΣΩΛΗΝΩΝ  -  ΑΝΟΙΚΤΟ ΣΥΣΤΗΜΑ" : "ΔΕΔΟΜΕΝΑ ΔΙΚΤΥΟΥ ΣΩΛΗΝΩΝ  -  ΚΛΕΙΣΤΟ ΣΥΣΤΗΜΑ"),
      {
        {6, Col('F'), "", style::Line()},
        {8, Col('A'), "", style::Line()},
        {11, Col('A'), "Μέση Θερμοκρασία Υγρού, σε [°C] :", style::Label()},
        {11, Col('F'), "", style::Value(1)},
        {12, Col('A'), "Πλήθος Τμημάτων Σωλήνων :", style::Label()},
        {12, Col('F'), "", style::Value(0)},
        {11, right - 5, open ? "Συνολική Παροχή Υποδοχέων, σε [m³/h] :" : "Συνολική Παροχή Σωμάτων, σε [m³/h] :",
         style::Label()},
        {11, right, "", style::Value(3)},
        {12, right - 5, "Μέση Ταχύτητα Υγρού, σε [m/sec] :", style::Label()},
        {12, right, "", style::Value(2)},
      });
  return layout;
}

// A section row: the stored values unchanged, the name with all seven characters.
void WriteSectionRow(ReportSheet& sheet, int row, const SectionRecord& s, bool open) {
  // Each put fills the next column, so adding or dropping a value shifts all that follow it.
  int c = 1;
  auto put = [&](auto value) { Put(sheet, row, c++, value); };
  put(int{s.RecordNumber});
  put(StoredSectionName(s.Name));
  put(s.Length);
  put(s.WaterFlow);
  put(s.SomaDrop);
  // Left out for the closed system, just as its column is, which keeps the fittings under their
  // own headings in both.
  if (open) put(s.HeightDiff);
  put(s.AnglePOP);
  put(s.Elbow90);
  // These eight follow the angle and elbow counts, in the order of the last eight fitting
  // headings.
  for (int count : {s.GateValve, s.StrSwitch, s.AngSwitch, s.DiaTee, s.DieTee, s.AntiTee, s.SymboTee, s.CheckValve})
    put(count);
  put(s.OtherDrop_mm);
  put(s.OtherDrop_m);
}

// Both reports are built here: the template first, then the header values, then one row per
// section. `open` must reach the template, the value column and the rows alike, or values land
// under the wrong headings.
ReportWorkbook DataReport(const StudyState& state, const SectionSources& sources, const SectionProgress& progress,
                          bool open) {
  ReportSheet sheet = MakeTemplateSheet(DataTemplate(open));
  const std::vector<SectionRecord>& sections = sources.sections;
  const int n = static_cast<int>(sections.size());
  // The subject, mean temperature and mean velocity are taken from the first section. Without
  // sections a default record stands in, since front() on an empty vector is undefined, and the
  // report comes out with a count of 0.
  const SectionRecord first = sections.empty() ? SectionRecord{} : sections.front();
  const int right = RightValueColumn(open);

  Put(sheet, 1, Col('A'), DesignerLine(state.DesignerName));
  Put(sheet, 4, Col('A'), TrimBlanks(first.Thema));
  Put(sheet, 6, Col('F'), "Υγρό : " + TrimBlanks(state.LiquidName));
  Put(sheet, 11, Col('F'), first.MeanTemp);
  Put(sheet, 12, Col('F'), n);
  Put(sheet, 11, right, TotalTerminalFlow(sections, !open));
  Put(sheet, 12, right, first.MeanVel);
  Put(sheet, 8, Col('A'), MaterialLine(PrintedMaterial(sources.materialName, state.MaterialClass)) +
                              "  /  Τυποποίηση Σωλήνων : " + sources.kindName);

  LayOutBlocks(sheet, kDataBlocks.BlockCount(n));
  // Items count from 1 and the vector from 0. The progress callback may be unset; it is called
  // before its row is written, so the call with i equal to n comes while the last row is still to
  // be done.
  for (int i = 1; i <= n; ++i) {
    if (progress) progress(i, n);
    WriteSectionRow(sheet, kDataBlocks.ItemRow(i), sections[i - 1], open);
  }

  ReportWorkbook workbook = NewWorkbook(state, state, open ? "Δεδομένα Ανοικτού Συστήματος" : "Δεδομένα Κλειστού Συστήματος");
  workbook.sheets.push_back(std::move(sheet));
  return workbook;
}

}  // namespace

// The closed report has no height difference column and keeps its right header values in P.
ReportWorkbook ExcelClosedDataReport(const StudyState& state, const SectionSources& sources,
                                     const SectionProgress& progress) {
  return DataReport(state, sources, progress, false);
}

// The open report adds the height difference and so has its right header values in Q.
ReportWorkbook ExcelOpenDataReport(const StudyState& state, const SectionSources& sources,
                                   const SectionProgress& progress) {
  return DataReport(state, sources, progress, true);
}

}  // namespace flumen::report
