// The bill-of-quantities report: the study header on a cover sheet and on the sheet of sizes,
// which lists per pipe size of the library its total length and fitting counts.
#include <algorithm>
#include <array>
#include <optional>

#include "common/c_numbers.h"
#include "common/locale_numbers.h"
#include "common/text_util.h"
#include "common/units.h"
#include "common/workbook_files.h"
#include "report/report_layout.h"
#include "report/workbook_reports.h"

namespace flumen::report {

namespace {

const std::string kCoverSheet = "Sheet1";
const std::string kSizesSheet = "Sheet2";
// The row one above a continued block's last row is kept low, as the first block's; the totals
// stand on the last row of the last block, under it.
constexpr int kLowRow = 58;
constexpr double kLowRowHeight = 7;  // points
constexpr int kTotalsRow = 59;
constexpr int kWaterRow = 14;  // the water content in the header, under the pump
constexpr int kWaterColumn = Col('J');

// The bore's litres per metre: the constant is the one the bill of quantities has always used.
constexpr double kPi = 3.14159;
constexpr double kBoreMmPerM = 1000;
constexpr double kLitresPerM3 = 1000;

std::vector<TableColumn> SizeColumns(bool water) {
  constexpr double kFittingWidth = 10;  // characters
  auto fitting = [](const char* heading) { return TableColumn{kFittingWidth, heading, "[τεμ.]", style::ItemNumber(-1)}; };
  std::vector<TableColumn> columns = {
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
  if (water) columns.push_back({kFittingWidth, "ΠΟΣΟΤΗΤΑ ΝΕΡΟΥ", "[Lit]", style::ItemNumber(1)});
  return columns;
}

std::vector<TemplateLabel> HeaderLabels(bool water) {
  std::vector<TemplateLabel> labels = Joined(Joined(TitleLabels("ΠΡΟΜΕΤΡΗΣΗ ΣΩΛΗΝΩΝ ΚΑΙ ΕΞΑΡΤΗΜΑΤΩΝ"),
                                                    {
                                                        {7, Col('A'), "Σωλήνες :", style::Label()},
                                                        {8, Col('A'), "", style::Line()},
                                                        {9, Col('A'), "", style::Line()},
                                                    }),
                                             PumpLabels());
  if (water)
    labels = Joined(labels, {{kWaterRow, Col('D'), "Ποσότητα Νερού στο Σωληνοδίκτυο, σε [Lit] :", style::Label()},
                             {kWaterRow, Col('H'), "", style::Value(1)}});
  return labels;
}

TemplateLayout QuantityTemplate(const std::string& sheetName, bool withSizes, bool water) {
  TemplateLayout layout;
  layout.sheetName = sheetName;
  layout.orientation = PageOrientation::Portrait;
  layout.geometry = kQuantityBlocks;
  layout.columns = SizeColumns(water);
  if (!withSizes)
    for (TableColumn& column : layout.columns) column.items = false;
  layout.headingRow = kQuantityBlocks.firstItemRow - 3;
  layout.headingHeight = 24;
  layout.labels = HeaderLabels(water);
  return layout;
}

ReportSheet QuantitySheet(const std::string& sheetName, bool withSizes, bool water) {
  ReportSheet sheet = MakeTemplateSheet(QuantityTemplate(sheetName, withSizes, water));
  sheet.SetRowHeight(kLowRow, kLowRowHeight);
  return sheet;
}

struct Header {
  std::string title, materialLine, kindName;
  float pumpFlow = 0, pumpHead = 0;
  std::optional<double> water;  // litres, a closed network's
};

void WriteHeader(ReportSheet& sheet, const Header& header) {
  Put(sheet, 4, Col('A'), header.title);
  Put(sheet, 8, Col('A'), header.materialLine);
  Put(sheet, 9, Col('A'), header.kindName);
  Put(sheet, 12, Col('H'), header.pumpFlow);
  Put(sheet, 13, Col('H'), header.pumpHead);
  if (header.water) Put(sheet, kWaterRow, Col('H'), *header.water);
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

// The length and the fitting counts of a size, from column C on.
std::array<float, 7> SizeAmounts(const StatRecord& size) {
  return {size.Length, size.Corners, size.Elbows, size.GlobeV, size.StraightV, size.CornerV, size.CheckV};
}

void WriteSizeRow(ReportSheet& sheet, int row, const StatRecord& size, bool water) {
  Put(sheet, row, Col('A'), size.RecordNumber);
  Put(sheet, row, Col('B'), TrimBlanks(size.NomiDiameter));
  int column = Col('C');
  for (float amount : SizeAmounts(size)) Put(sheet, row, column++, amount);
  if (water) Put(sheet, row, kWaterColumn, SizeWaterLitres(size));
}

// The totals under the last block's sizes: the length and every fitting, and the water; each
// the sum of the cells above it, as a spreadsheet adds them.
void WriteTotals(ReportSheet& sheet, int row, const std::vector<StatRecord>& sizes, const Header& header) {
  std::array<double, 7> totals{};
  for (const StatRecord& size : sizes) {
    const std::array<float, 7> amounts = SizeAmounts(size);
    for (size_t i = 0; i < totals.size(); ++i) totals[i] += SingleValue(amounts[i]);
  }
  CellFormat label = style::ItemText();
  label.bold = true;
  sheet.SetFormat(row, Col('B'), label);
  Put(sheet, row, Col('B'), "ΣΥΝΟΛΟ");
  for (size_t i = 0; i < totals.size(); ++i) {
    CellFormat format = sheet.At(kQuantityBlocks.firstItemRow, Col('C') + static_cast<int>(i))->format;
    format.bold = true;
    sheet.SetFormat(row, Col('C') + static_cast<int>(i), format);
    Put(sheet, row, Col('C') + static_cast<int>(i), totals[i]);
  }
  if (header.water) {
    CellFormat format = sheet.At(kQuantityBlocks.firstItemRow, kWaterColumn)->format;
    format.bold = true;
    sheet.SetFormat(row, kWaterColumn, format);
    Put(sheet, row, kWaterColumn, *header.water);
  }
}

}  // namespace

float SizeWaterLitres(const StatRecord& size) {
  const double bore = size.InDiameter / kBoreMmPerM;
  const float perMetre = static_cast<float>(bore * bore * kPi / 4 * kLitresPerM3);
  return perMetre * size.Length;
}

double WaterContent(const std::vector<StatRecord>& sizes) {
  double total = 0;
  for (const StatRecord& size : sizes) total += SingleValue(SizeWaterLitres(size));
  return total;
}

double WaterContentLitres(const std::vector<StatRecord>& sizes) {
  const std::string shown = CellNumberText(WaterContent(sizes), 1, '.');
  return ReadCNumber(shown.c_str());
}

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
  // The water content matters to a closed network alone, as its form says.
  const bool water = !state.IsOpenSystem;
  if (water) header.water = WaterContent(sizes);

  ReportSheet cover = QuantitySheet(kCoverSheet, false, water);
  Put(cover, 1, Col('A'), DesignerLine(state.DesignerName));
  WriteHeader(cover, header);

  ReportSheet list = QuantitySheet(kSizesSheet, true, water);
  Put(list, 1, Col('A'), DesignerLine(state.DesignerName));
  WriteHeader(list, header);
  const int n = static_cast<int>(sizes.size());
  for (int k = 1; k <= n; ++k) {
    if (k > 1 && (k - 1) % kQuantityBlocks.itemsPerBlock == 0)
      StartSizeBlock(list, 1 + (k - 1) / kQuantityBlocks.itemsPerBlock);
    WriteSizeRow(list, kQuantityBlocks.ItemRow(k), sizes[k - 1], water);
  }
  const int lastBlock = std::max(1, kQuantityBlocks.BlockCount(n));
  WriteTotals(list, (lastBlock - 1) * kQuantityBlocks.rowsPerBlock + kTotalsRow, sizes, header);

  ReportWorkbook workbook = NewWorkbook(state, state, "Προμέτρηση Σωλήνων");
  workbook.sheets.push_back(std::move(cover));
  workbook.sheets.push_back(std::move(list));
  workbook.printedSheet = 1;
  return workbook;
}

}  // namespace flumen::report
