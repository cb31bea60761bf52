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

// The footer, written once in the spreadsheet's codes and filled in for a painted page: an
// ampersand in the study's name stays one, and a long Greek name is cut between characters so
// that the footer stays within a spreadsheet's 255 characters.
TEST(PageFooter, CodesForTheSpreadsheetAndTextForThePaintedPage) {
  ReportWorkbook book;
  book.studyFile = "Κτίριο Α&Β.PCK";
  EXPECT_EQ(FooterCodes(book), (PageFooter{"Σελίδα &P από &N", "&D", "Κτίριο Α&&Β.PCK"}));
  EXPECT_EQ(FooterOfPage(book, 2, 12, "05/03/2025"), (PageFooter{"Σελίδα 2 από 12", "05/03/2025", "Κτίριο Α&Β.PCK"}));

  book.studyFile = "";
  EXPECT_EQ(FooterOfPage(book, 1, 1, "05/03/2025").right, "");

  // A name longer than the footer keeps is cut before a whole character and marked.
  for (const std::string& name : {std::string(240, 'x'), std::string(116, 'x') + "Ωμέγα" + std::string(100, 'y')}) {
    book.studyFile = name;
    const std::string right = FooterCodes(book).right;
    ASSERT_LE(right.size(), 120u);
    ASSERT_EQ(right.substr(right.size() - 3), "...");
    const size_t kept = right.size() - 3;
    EXPECT_EQ(right.substr(0, kept), name.substr(0, kept));
    EXPECT_NE(static_cast<unsigned char>(name[kept]) & 0xC0, 0x80) << "cut inside a character";
  }
}

}  // namespace
}  // namespace flumen::report
