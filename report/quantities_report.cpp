// The bill-of-quantities report: the study header on a cover sheet and on the sheet of sizes,
// which lists per pipe size of the library its total length and fitting counts.
#include "common/text_util.h"
#include "common/units.h"
#include "report/report_layout.h"
#include "report/workbook_reports.h"

namespace flumen::report {

namespace {

const std::string kCoverSheet = "Sheet1";
const std::string kSizesSheet = "Sheet2";
// The row one above a continued block's last row is kept low, as the first block's.
constexpr int kLowRow = 58;
constexpr double kLowRowHeight = 7;  // points

std::vector<TableColumn> SizeColumns() {
  constexpr double kFittingWidth = 10;  // characters
  auto fitting = [](const char* heading) { return TableColumn{kFittingWidth, heading, "[τεμ.]", style::ItemNumber(-1)}; };
  return {
      {5, "Α/Α", "", style::ItemNumber(0)},
      {14, "ΟΝΟΜΑΣΤΙΚΗ ΔΙΑΜΕΤΡΟΣ", "", style::ItemText()},
      {12, "ΣΥΝΟΛΙΚΟ ΜΗΚΟΣ", "[m]", style::ItemNumber(2)},
      fitting("ΓΩΝ."),
      fitting("ΚΑΜΠ. 90°"),
      fitting("ΒΑΝΝΕΣ"),
      fitting("ΕΥΘ. ΡΥΘΜ. ΔΙΑΚ."),
      fitting("ΓΩΝ. ΡΥΘΜ. ΔΙΑΚ."),
      fitting("ΒΑΛΒΙΔΕΣ ΑΝΤΕΠΙΣΤΡ."),
  };
}

std::vector<TemplateLabel> HeaderLabels() {
  return Joined(Joined(TitleLabels("ΠΡΟΜΕΤΡΗΣΗ ΣΩΛΗΝΩΝ ΚΑΙ ΕΞΑΡΤΗΜΑΤΩΝ"),
                       {
                           {7, Col('A'), "Σωλήνες :", style::Label()},
                           {8, Col('A'), "", style::Line()},
                           {9, Col('A'), "", style::Line()},
                       }),
                PumpLabels());
}

TemplateLayout QuantityTemplate(const std::string& sheetName, bool withSizes) {
  TemplateLayout layout;
  layout.sheetName = sheetName;
  layout.orientation = PageOrientation::Portrait;
  layout.geometry = kQuantityBlocks;
  layout.columns = SizeColumns();
  if (!withSizes)
    for (TableColumn& column : layout.columns) column.items = false;
  layout.headingRow = kQuantityBlocks.firstItemRow - 3;
  layout.headingHeight = 24;
  layout.labels = HeaderLabels();
  return layout;
}

ReportSheet QuantitySheet(const std::string& sheetName, bool withSizes) {
  ReportSheet sheet = MakeTemplateSheet(QuantityTemplate(sheetName, withSizes));
  sheet.SetRowHeight(kLowRow, kLowRowHeight);
  return sheet;
}

struct Header {
  std::string title, materialLine, kindName;
  double pumpFlow = 0, pumpHead = 0;
};

void WriteHeader(ReportSheet& sheet, const Header& header) {
  Put(sheet, 4, Col('A'), header.title);
  Put(sheet, 8, Col('A'), header.materialLine);
  Put(sheet, 9, Col('A'), header.kindName);
  Put(sheet, 12, Col('H'), header.pumpFlow);
  Put(sheet, 13, Col('H'), header.pumpHead);
}

// A further block of sizes: a copy of block 1 with its sizes cleared, a page break before it.
void StartSizeBlock(ReportSheet& sheet, int block) {
  const BlockGeometry& g = kQuantityBlocks;
  const int start = (block - 1) * g.rowsPerBlock + 1;
  sheet.CopyRows(1, g.rowsPerBlock, start);
  for (int r = 0; r < g.itemsPerBlock; ++r)
    for (int c = 1; c <= sheet.columnCount(); ++c) sheet.ClearValue(start - 1 + g.firstItemRow + r, c);
  sheet.SetRowHeight(start - 1 + kLowRow, kLowRowHeight);
  sheet.AddPageBreakBefore(start);
}

void WriteSizeRow(ReportSheet& sheet, int row, const StatRecord& size) {
  Put(sheet, row, Col('A'), size.RecordNumber);
  Put(sheet, row, Col('B'), TrimBlanks(size.NomiDiameter));
  Put(sheet, row, Col('C'), size.Length);
  Put(sheet, row, Col('D'), size.Corners);
  Put(sheet, row, Col('E'), size.Elbows);
  Put(sheet, row, Col('F'), size.GlobeV);
  Put(sheet, row, Col('G'), size.StraightV);
  Put(sheet, row, Col('H'), size.CornerV);
  Put(sheet, row, Col('I'), size.CheckV);
}

}  // namespace

void CompleteSizeStatistics(std::vector<StatRecord>& sizes, const std::vector<TubeRecord>& library,
                            const std::string& designerName) {
  for (size_t i = 0; i < sizes.size() && i < library.size(); ++i) {
    StatRecord& size = sizes[i];
    size.PipeMaterial = MaterialLine(library[i].MaterialName);
    size.Client = designerName;
    size.Thema = library[i].KindName;
    size.InDiameter = library[i].InnerDiam;
  }
}

ReportWorkbook ExcelQuantitiesReport(const StudyState& state, const std::vector<StatRecord>& sizes,
                                     const QuantitySources& sources) {
  const std::string libraryMaterial = sources.library.empty() ? "" : sources.library.front().MaterialName;
  Header header;
  header.title = TrimBlanks(sources.first.Thema);
  header.materialLine = MaterialLine(PrintedMaterial(libraryMaterial, state.MaterialClass));
  header.kindName = sources.library.empty() ? "" : TrimBlanks(sources.library.front().KindName);
  header.pumpFlow = sources.first.PAR;
  header.pumpHead = PumpHeadMetres(sources.first.DP);

  ReportSheet cover = QuantitySheet(kCoverSheet, false);
  Put(cover, 1, Col('A'), DesignerLine(state.DesignerName));
  WriteHeader(cover, header);

  ReportSheet list = QuantitySheet(kSizesSheet, true);
  Put(list, 1, Col('A'), DesignerLine(state.DesignerName));
  WriteHeader(list, header);
  for (int k = 1; k <= static_cast<int>(sizes.size()); ++k) {
    if (k > 1 && (k - 1) % kQuantityBlocks.itemsPerBlock == 0)
      StartSizeBlock(list, 1 + (k - 1) / kQuantityBlocks.itemsPerBlock);
    WriteSizeRow(list, kQuantityBlocks.ItemRow(k), sizes[k - 1]);
  }

  ReportWorkbook workbook = NewWorkbook(state, state, "Προμέτρηση Σωλήνων");
  workbook.sheets.push_back(std::move(cover));
  workbook.sheets.push_back(std::move(list));
  workbook.printedSheet = 1;
  return workbook;
}

}  // namespace flumen::report
