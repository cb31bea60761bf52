// The report sheet model: copies of rows, pages cut at the page breaks, the block layout and
// the painted form of numbers.
#include <gtest/gtest.h>

#include "report/report_sheet.h"

namespace flumen::report {
namespace {

TEST(ReportSheet, CopiedRowsCarryValuesFormatsAndHeightsAndReplaceTheTarget) {
  ReportSheet sheet("Sheet1", 3, 5, PageOrientation::Portrait);
  CellFormat bold{.bold = true};
  sheet.SetFormat(1, 1, bold);
  sheet.SetText(1, 1, "κεφαλίδα");
  sheet.SetNumber(2, 3, 4.5);
  sheet.SetRowHeight(2, 30);
  sheet.SetText(7, 2, "παλιό");  // in the target rows: gone after the copy

  sheet.CopyRows(1, 5, 6);

  ASSERT_NE(sheet.At(6, 1), nullptr);
  EXPECT_EQ(*sheet.At(6, 1)->Text(), "κεφαλίδα");
  EXPECT_TRUE(sheet.At(6, 1)->format.bold);
  EXPECT_EQ(*sheet.At(7, 3)->Number(), 4.5);
  EXPECT_EQ(sheet.At(7, 2), nullptr);
  EXPECT_EQ(sheet.RowHeight(7), 30);
  EXPECT_EQ(sheet.RowHeight(8), kDefaultRowHeight);
  EXPECT_EQ(*sheet.At(1, 1)->Text(), "κεφαλίδα");  // the source stays
}

TEST(ReportSheet, AValueKeepsTheTemplateFormatAndAClearedCellKeepsItsFormat) {
  ReportSheet sheet("Sheet1", 2, 10, PageOrientation::Portrait);
  sheet.SetFormat(3, 2, CellFormat{.border = true, .decimals = 2});
  sheet.SetNumber(3, 2, 1.0);
  EXPECT_TRUE(sheet.At(3, 2)->format.border);
  sheet.ClearValue(3, 2);
  EXPECT_FALSE(sheet.At(3, 2)->HasValue());
  EXPECT_EQ(sheet.At(3, 2)->format.decimals, 2);
}

TEST(ReportSheet, LaidOutBlocksGiveOnePagePerBlock) {
  struct Case {
    int blocks;
    std::vector<int> breaks;
    std::vector<RowRange> pages;
  };
  const Case cases[] = {
      {0, {}, {{1, 39}}},  // the empty template still prints its block
      {1, {40}, {{1, 39}}},
      {2, {40}, {{1, 39}, {40, 78}}},
      {3, {40, 79}, {{1, 39}, {40, 78}, {79, 117}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocks);
    ReportSheet sheet("Sheet1", 2, 39, PageOrientation::Landscape);
    sheet.SetText(1, 1, "A1");
    sheet.SetFormat(39, 1, {});
    LayOutBlocks(sheet, c.blocks);
    EXPECT_EQ(sheet.pageBreaks(), c.breaks);
    EXPECT_EQ(sheet.Pages(), c.pages);
    for (size_t p = 1; p < c.pages.size(); ++p) EXPECT_EQ(*sheet.At(c.pages[p].first, 1)->Text(), "A1");
  }
}

TEST(BlockGeometry, ItemsLandInTheirBlocksFromTheFirstItemRow) {
  const BlockGeometry data{39, 20, 18}, results{59, 40, 18}, quantities{59, 39, 19};
  struct Case {
    BlockGeometry g;
    int item, row, blocks;
  };
  const Case cases[] = {
      {data, 1, 18, 1},     {data, 20, 37, 1},     {data, 21, 57, 2},     {data, 41, 96, 3},
      {results, 40, 57, 1}, {results, 41, 77, 2},  {results, 81, 136, 3}, {quantities, 39, 57, 1},
      {quantities, 40, 78, 2}, {quantities, 79, 137, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(c.g.ItemRow(c.item), c.row);
    EXPECT_EQ(c.g.BlockCount(c.item), c.blocks);
  }
  EXPECT_EQ(data.BlockCount(0), 0);
}

TEST(CellNumberText, FixedDecimalsWithTheLocaleSeparatorAndNoSignOnZero) {
  struct Case {
    double value;
    int decimals;
    char separator;
    std::string text;
  };
  const Case cases[] = {
      {1.5, 2, ',', "1,50"},     {-12.345, 1, '.', "-12.3"}, {-0.001, 2, '.', "0.00"},
      {3, -1, '.', "3"},         {double(0.8f), -1, ',', "0,8"}, {1815, 0, ',', "1815"},
  };
  for (const Case& c : cases) EXPECT_EQ(CellNumberText(c.value, c.decimals, c.separator), c.text) << c.value;
}

TEST(PrintScale, EveryBlockFitsItsPaper) {
  ReportSheet wide("Sheet1", 20, 39, PageOrientation::Landscape);
  for (int c = 1; c <= 20; ++c) wide.SetColumnWidth(c, 12);
  wide.SetFormat(39, 1, {});
  const int scale = PrintScalePercent(wide);
  const auto [paperWidth, paperHeight] = PrintableArea(PageOrientation::Landscape);
  const auto [width, height] = PageSize(wide, wide.Pages().front());
  EXPECT_LT(scale, 100);
  EXPECT_LE(width * scale / 100, paperWidth);
  EXPECT_LE(height * scale / 100, paperHeight);

  ReportSheet narrow("Sheet1", 2, 10, PageOrientation::Portrait);
  narrow.SetFormat(10, 1, {});
  EXPECT_EQ(PrintScalePercent(narrow), 100);
}

}  // namespace
}  // namespace flumen::report
