// The section grid's rows and the section records.
#include "common/section_grid.h"

#include <algorithm>

#include "common/common_texts.h"
#include "common/locale_numbers.h"
#include "common/sections.h"
#include "common/text_util.h"

namespace flumen {

namespace {

// What a code column stands for, as the findings name it.
struct CodeColumn {
  int col;
  const char* closed;
  const char* open;
};
constexpr std::array<CodeColumn, 2> kCodeColumns = {{
    {gridcol::kStart, common_text::kStartNodeColumn, common_text::kOwnNumberColumn},
    {gridcol::kEnd, common_text::kEndNodeColumn, common_text::kFeederColumn},
}};

const std::string& kMissingLength = common_text::kMissingLengthTail;
const std::string& kZeroLength = common_text::kZeroLengthTail;
const std::string& kGapRow = common_text::kGapRowTail;

std::string Finding(int row, const std::string& text) { return common_text::GridFinding(row, text); }

// The pump, or a node or section number of at most three digits.
bool IsSectionCode(const std::string& code) {
  return code == kPumpCode || (code.size() <= kSectionCodeWidth && SectionCodeNumber(code).has_value());
}

void CheckCodes(bool openSystem, const GridRow& row, int r, std::vector<std::string>& findings) {
  for (const CodeColumn& column : kCodeColumns) {
    const std::string name = openSystem ? column.open : column.closed;
    const std::string code = TrimBlanks(Cell(row, column.col));
    if (code.empty()) findings.push_back(Finding(r, common_text::MissingCodeTail(name)));
    // An open system's own number is the row's, whatever the cell holds.
    else if (!(openSystem && column.col == gridcol::kStart) && !IsSectionCode(code))
      findings.push_back(Finding(r, common_text::NotACodeTail(name)));
  }
}

// A value of two decimal characters, which reads as no number, or beyond what the section
// form's box takes.
void CheckValues(const LocaleSeparators& separators, const GridRow& row, int r, std::vector<std::string>& findings) {
  for (const SectionValueLimit& value : SectionValueLimits()) {
    const int col = GridColumnOf(value.box);
    const std::string text = TrimBlanks(Cell(row, col));
    if (CountDecimalSeparators(separators, text) > 1) {
      findings.push_back(Finding(r, common_text::ManyDecimalsTail(value.name)));
      continue;
    }
    if (ParseNumber(separators, text) > value.limit)
      findings.push_back(Finding(r, common_text::AboveLimitTail(value.name, NumberToText(separators, value.limit))));
  }
}

}  // namespace

bool GridColumnTakesDecimals(int col) {
  return std::any_of(kDecimalBoxes.begin(), kDecimalBoxes.end(), [col](SectionBox box) { return GridColumnOf(box) == col; });
}

GridRow GridRowOfSection(const LocaleSeparators& separators, const SectionRecord& record) {
  const SectionTexts texts = SectionTextsOf(separators, record);
  GridRow row;
  Cell(row, gridcol::kStart) = At(texts, SectionBox::Txt0);
  Cell(row, gridcol::kSlash) = kGridSlash;
  Cell(row, gridcol::kEnd) = At(texts, SectionBox::Txt1);
  for (int k = kFirstValueBox; k < kSectionBoxes; ++k) Cell(row, gridcol::kLength + k - kFirstValueBox) = texts[size_t(k)];
  return row;
}

SectionTexts SectionTextsOfRow(const GridRow& row) {
  SectionTexts texts;
  At(texts, SectionBox::Txt0) = Cell(row, gridcol::kStart);
  At(texts, SectionBox::Txt1) = Cell(row, gridcol::kEnd);
  for (int k = kFirstValueBox; k < kSectionBoxes; ++k) texts[size_t(k)] = Cell(row, gridcol::kLength + k - kFirstValueBox);
  return texts;
}

bool RowHasData(const GridRow& row) {
  for (int c = 1; c <= kGridColumns; ++c) {
    const std::string text = TrimBlanks(Cell(row, c));
    const bool code = c == gridcol::kStart || c == gridcol::kEnd;
    if (c != gridcol::kSlash && !text.empty() && !(code && text == kPumpCode)) return true;
  }
  return false;
}

int CountedRows(const std::vector<GridRow>& rows) {
  for (int r = static_cast<int>(rows.size()); r >= 1; --r)
    if (RowHasData(rows[size_t(r - 1)])) return r;
  return 0;
}

std::vector<std::string> GridFindings(const StudyValues& values, const LocaleSeparators& separators,
                                      const std::vector<GridRow>& rows, int count) {
  std::vector<std::string> findings;
  for (int r = 1; r <= count && r <= static_cast<int>(rows.size()); ++r) {
    const GridRow& row = rows[size_t(r - 1)];
    // Rows are sections by their number: an empty row among them would shift every one below.
    if (!RowHasData(row)) {
      findings.push_back(Finding(r, kGapRow));
      continue;
    }
    CheckCodes(values.IsOpenSystem, row, r, findings);
    const std::string length = TrimBlanks(Cell(row, gridcol::kLength));
    // As the section form refuses it: a length that reads as 0 (or less) is no length.
    if (length.empty()) findings.push_back(Finding(r, kMissingLength));
    else if (CountDecimalSeparators(separators, length) <= 1 && !(ParseNumber(separators, length) > 0))
      findings.push_back(Finding(r, kZeroLength));
    CheckValues(separators, row, r, findings);
  }
  return findings;
}

std::vector<SectionRecord> GridSectionRecords(const StudyState& state, const std::vector<GridRow>& rows, int count,
                                              const std::vector<int>& origins,
                                              const std::vector<SectionRecord>& stored) {
  std::vector<SectionRecord> records;
  records.reserve(size_t(std::max(count, 0)));
  for (int i = 1; i <= count && i <= static_cast<int>(rows.size()); ++i) {
    const int origin = i <= static_cast<int>(origins.size()) ? origins[size_t(i - 1)] : 0;
    // A section keeps its unit or outlet wherever its row moved; only its results stay behind.
    const bool known = origin >= 1 && origin <= static_cast<int>(stored.size());
    const bool kept = known && origin == i;
    const SectionRecord before = known ? stored[size_t(origin - 1)] : SectionRecord{};
    SectionTexts texts = SectionTextsOfRow(rows[size_t(i - 1)]);
    if (state.IsOpenSystem) At(texts, SectionBox::Txt0) = std::to_string(i);
    SectionRecord r = before;
    FillSectionRecord(state, texts, i, r);
    r.TOT = static_cast<int16_t>(count);
    r.Auxi = BoilerMarker(i, state.BoilerSection);
    // The pump head is a result too: kept results keep it as calculated, not as shown rounded.
    if (!state.ResultsValid || !kept || SectionInputsDiffer(before, r)) ClearSectionResults(r);
    else r.DP = before.DP;
    // A closed section keeps only its unit's own flow there (ClosedUnitFlow).
    if (state.IsClosedSystem && !IsUnitRecord(r)) r.HeightDiff = 0;
    records.push_back(r);
  }
  return records;
}

int RowOfStoredSection(const std::vector<int>& origins, int stored) {
  auto found = std::find(origins.begin(), origins.end(), stored);
  return found == origins.end() ? 0 : static_cast<int>(found - origins.begin()) + 1;
}

int BoilerSectionAfterMoves(int boiler, const std::vector<int>& origins, int storedCount) {
  if (boiler < 1 || boiler > storedCount) return boiler;
  return RowOfStoredSection(origins, boiler);
}

bool GridSectionsDiffer(const std::vector<SectionRecord>& now, const std::vector<SectionRecord>& baseline) {
  if (now.size() != baseline.size()) return true;
  for (size_t i = 0; i < now.size(); ++i)
    if (now[i].RecordNumber != baseline[i].RecordNumber || SectionInputsDiffer(now[i], baseline[i])) return true;
  return false;
}

void RenumberOpenRows(std::vector<GridRow>& rows, const std::function<int(int)>& feeder) {
  for (size_t i = 0; i < rows.size(); ++i) {
    GridRow& row = rows[i];
    if (!RowHasData(row)) continue;
    Cell(row, gridcol::kStart) = std::to_string(i + 1);
    if (std::optional<int> fed = SectionCodeNumber(TrimBlanks(Cell(row, gridcol::kEnd))))
      Cell(row, gridcol::kEnd) = std::to_string(feeder(*fed));
  }
}

}  // namespace flumen
