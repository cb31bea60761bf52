// Section codes and the texts of the flow tables.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <limits>

#include "engine/network.h"
#include "network_builder.h"

namespace flumen {
namespace {

TEST(SectionCodes, AlignmentMovesBlanksToTheOtherSideOnly) {
  struct Case {
    const char* code;
    const char* right;
    const char* left;
  };
  for (Case c : {Case{"12 ", " 12", "12 "}, Case{"  3", "  3", "3  "}, Case{"ANT", "ANT", "ANT"},
                 Case{" 1 ", "  1", "1  "}, Case{"   ", "   ", "   "}, Case{"1 2", "1 2", "1 2"}}) {
    EXPECT_EQ(AlignRight(c.code), c.right) << c.code;
    EXPECT_EQ(AlignLeft(c.code), c.left) << c.code;
  }
}

TEST(SectionCodes, NamesArePaddedToSevenCharactersBeforeTheirFieldsAreTaken) {
  // The record reader drops trailing blanks: "  1/2" is "  1/2  " as stored.
  EXPECT_EQ(StoredSectionName("  1/2"), "  1/2  ");
  EXPECT_EQ(FirstSectionField("  1/2"), "  1");
  EXPECT_EQ(SecondSectionField("  1/2"), "2  ");
  EXPECT_EQ(SecondSectionField(" 14/ANT"), "ANT");
}

TEST(SectionCodes, GreekCodesTakeOnePositionPerLetterAsStored) {
  // "  Β/ANT" is seven bytes stored, eight in UTF-8: cut by bytes it lost its "T".
  struct Case {
    const char* first;
    const char* second;
    const char* name;
    const char* firstField;
    const char* secondField;
  };
  for (Case c : {Case{"Β", "ANT", "  Β/ANT", "  Β", "ANT"}, Case{"ΑΒΓΔ", "ΕΖ", "ΑΒΓ/ΕΖ ", "ΑΒΓ", "ΕΖ "},
                 Case{"Κ1", "Λ", " Κ1/Λ  ", " Κ1", "Λ  "}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StoredSectionName(MakeSectionName(c.first, c.second)), c.name);
    EXPECT_EQ(FirstSectionField(c.name), c.firstField);
    EXPECT_EQ(SecondSectionField(c.name), c.secondField);
    // A name as the reader gives it back (trailing blanks dropped) has the same fields.
    SectionRecord r;
    r.Name = c.name;
    EXPECT_EQ(SecondSectionField(DecodeRecord<SectionRecord>(EncodeRecord(r)).Name), c.secondField);
  }
  EXPECT_EQ(AlignLeft("  Β"), "Β  ");
  EXPECT_EQ(AlignRight("ΓΔ "), " ΓΔ");

  // The indexes find a Greek code of either field, and tell codes apart as stored.
  NameIndex index({"  Β/ANT", "ANT/Β  ", " ΓΔ/Β  "});
  EXPECT_EQ(index.byFirst.First("  Β"), 0);
  EXPECT_EQ(index.bySecond.First("Β  "), 1);
  EXPECT_EQ(index.bySecond.FirstOtherThan("Β  ", 1), 2);
  EXPECT_EQ(index.byTrimmedFirst.First("ΓΔ"), 2);
  EXPECT_EQ(index.byTrimmedFirst.First("Γ"), -1);
}

// The links the walks follow are the first matches from the top of the code comparisons they
// replace, whatever the names: duplicates, blanks inside a field, Greek letters, codes no
// section has.
TEST(SectionLinks, FollowTheFirstMatchFromTheTopOfTheCodeIndexes) {
  std::vector<std::vector<std::string>> networks = {
      {"ANT/1  ", "  1/2  ", "  2/ANT", "  1/3  ", "  3/2  ", "  1/2  "},
      {"  1/ANT", "  2/1  ", "  3/1  ", "  2/3  ", "  4/9  ", "1 2/1  ", " 12/1 2"},
      {"ANT/Α  ", "  Α/ΒΓ ", " ΒΓ/ANT", " ΒΓ/Α  ", "   /   ", "  Α/   "},
      {"ANT/ANT"},
  };
  // Twice as many codes as sections, each section's own, then met again in both fields: far
  // more than a tree of as many sections names.
  std::vector<std::string> spread;
  char name[16];
  for (int k = 1; k <= 40; ++k) {
    std::snprintf(name, sizeof name, "%3d/%-3d", k, 100 + k);
    spread.push_back(name);
  }
  for (int k = 40; k >= 1; k -= 3) {
    std::snprintf(name, sizeof name, "%3d/%-3d", 100 + k, k);
    spread.push_back(name);
  }
  networks.push_back(spread);
  for (const std::vector<std::string>& names : networks) {
    SCOPED_TRACE(names.front() + "...");
    const NameIndex index(names);
    const SectionLinks links(names);
    ASSERT_EQ(links.Count(), static_cast<int>(names.size()));
    for (int row = 0; row < links.Count(); ++row) {
      const std::string first = FirstSectionField(names[row]), second = SecondSectionField(names[row]);
      EXPECT_EQ(links.startingAtEnd[row], index.byFirst.First(AlignRight(second))) << row;
      EXPECT_EQ(links.endingAtStart[row], index.bySecond.First(AlignLeft(first))) << row;
      EXPECT_EQ(links.startsAtPump[row] != 0, first == kPumpCode) << row;
      EXPECT_EQ(links.endsAtPump[row] != 0, second == kPumpCode) << row;
      std::span<const int> own = links.WithOwnCodeOf(row), fed = links.FedFrom(row);
      std::span<const int> expectedOwn = index.byTrimmedFirst.All(TrimBlanks(first));
      std::span<const int> expectedFed = index.byTrimmedFirst.All(TrimBlanks(second));
      EXPECT_EQ(std::vector<int>(own.begin(), own.end()), std::vector<int>(expectedOwn.begin(), expectedOwn.end()));
      EXPECT_EQ(std::vector<int>(fed.begin(), fed.end()), std::vector<int>(expectedFed.begin(), expectedFed.end()));
      EXPECT_EQ(links.FirstWithOwnCode(TrimBlanks(second)), index.byTrimmedFirst.First(TrimBlanks(second)));
      // Two nodes are one when their codes without blanks are; names alike by their first field.
      for (int other = 0; other < links.Count(); ++other) {
        const std::string otherFirst = FirstSectionField(names[other]);
        EXPECT_EQ(links.startNode[other] == links.endNode[row], TrimBlanks(otherFirst) == TrimBlanks(second)) << other;
        EXPECT_EQ(links.startNode[other] == links.startNode[row], TrimBlanks(otherFirst) == TrimBlanks(first)) << other;
        EXPECT_EQ(links.SameFirstField(other, row), otherFirst == first) << other;
      }
      EXPECT_LT(links.endNode[row], links.NodeCount());
    }
    EXPECT_EQ(links.FirstWithOwnCode("99"), -1);
  }
}

TEST(FlowText, WritesUpToFifteenSignificantDigitsWithoutLeadingZero) {
  struct Case {
    double value;
    char decimal;
    const char* text;
  };
  for (Case c : {Case{1250, '.', "1250"}, Case{0.5, '.', ".5"}, Case{-0.25, '.', "-.25"}, Case{750.5, ',', "750,5"},
                 Case{0.1 + 0.2, '.', ".3"}, Case{0, '.', "0"}, Case{1e16, '.', "1E+16"}})
    EXPECT_EQ(FlowText(c.value, c.decimal), c.text) << c.value;
  EXPECT_EQ(FloatAsShown(0.1f), 0.1);
  // Whole floats read back as they are, up to where a float stops holding every whole number.
  for (float whole : {320.0f, -40.0f, 16777215.0f, 16777216.0f, 1e10f}) EXPECT_EQ(FloatAsShown(whole), whole) << whole;
  EXPECT_TRUE(std::signbit(FloatAsShown(-0.0f)));
}

// The whole flows are written digit by digit without the library: every digit count, both
// sides of every power of ten and of 2^32, and the signs must give the library's digits.
TEST(PutWholeFlow, WritesTheDigitsOfEveryWholeFlowAndRefusesTheRest) {
  std::vector<double> wholes = {0, -0.0, 1, -1, 4294967295.0, 4294967296.0, -4294967295.0, 999999999999999.0,
                                -999999999999999.0};
  for (double power = 1; power < 1e15; power *= 10)
    for (double near : {power - 1, power, power + 1, 2 * power, 9 * power, 7 * power + 3}) {
      wholes.push_back(near);
      wholes.push_back(-near);
    }
  for (int bit = 0; bit < 50; ++bit) wholes.push_back(std::ldexp(1.0, bit) - 1);
  for (double whole : wholes) {
    char written[kWholeFlowDigits], expected[kWholeFlowDigits];
    char* end = PutWholeFlow(whole, written, written + kWholeFlowDigits);
    ASSERT_NE(end, nullptr) << whole;
    char* expectedEnd = std::to_chars(expected, expected + kWholeFlowDigits, static_cast<long long>(whole)).ptr;
    EXPECT_EQ(std::string(written, end), std::string(expected, expectedEnd)) << whole;
  }
  char room[kWholeFlowDigits];
  for (double other : {0.5, -2.25, 1e15, -1e15, 1e300, std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(PutWholeFlow(other, room, room + kWholeFlowDigits), nullptr) << other;
}

TEST(BuildSectionTable, HoldsNumberNameAndFlowOfEveryRecordInTheLocaleFormat) {
  StudyState state;
  state.DecimalChar = ',';
  testing::NetworkBuilder net;
  net.Add("ANT", "1");
  net.Unit(net.Add("1", "ANT"), 1250.5f, 100);
  CalcWorkspace w = net.Workspace();
  BuildSectionTable(state, w);
  EXPECT_EQ(state.SectionCount, 2);
  using Row = std::array<std::string, 3>;
  EXPECT_EQ(state.SectionTable, (std::vector<Row>{{"1", "ANT/1  ", "0"}, {"2", "  1/ANT", "1250,5"}}));
}

// The table is written into the rows it already holds: the texts must be those NumberToText and
// StoredSectionName give, whatever the table held before and whatever the numbers.
TEST(BuildSectionTable, WritesTheTextsOfNumberToTextOverAnyEarlierTable) {
  const float flows[] = {0.0f, -0.0f, 1.0f, 1250.0f, 1250.5f, 0.1f, -40.0f, 9999999.0f, 1e7f, 123456789.0f,
                         3.4e38f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  const char* names[] = {"ANT/1", "  1/2  ", "  Β/ANT", "ΑΒΓ/ΕΖ", "  12/345678", "", "ANT/123Ω", "ΑΒΓ/ΔΕΖΗ"};
  for (char decimal : {'.', ','}) {
    StudyState state;
    state.DecimalChar = decimal;
    CalcWorkspace w;
    for (size_t k = 0; k < std::size(flows); ++k) {
      SectionRecord r;
      r.RecordNumber = static_cast<int16_t>(k == 3 ? 999 : k + 1);
      r.Name = names[k % std::size(names)];
      r.WaterFlow = flows[k];
      w.sections.push_back(r);
    }
    for (size_t earlierRows : {0u, 3u, 40u}) {
      state.SectionTable.assign(earlierRows, {"a long text that needs its own buffer", "x", "12345678901234567890"});
      BuildSectionTable(state, w);
      ASSERT_EQ(state.SectionTable.size(), w.sections.size());
      for (size_t k = 0; k < w.sections.size(); ++k) {
        const SectionRecord& r = w.sections[k];
        EXPECT_EQ(state.SectionTable[k][0], NumberToText(state, static_cast<int>(r.RecordNumber)));
        EXPECT_EQ(state.SectionTable[k][1], StoredSectionName(r.Name));
        EXPECT_EQ(state.SectionTable[k][2], NumberToText(state, r.WaterFlow)) << r.WaterFlow;
      }
      const std::vector<std::string> tableNames = SectionTableNames(state);
      // The links keep the names once, as stored; they give back the same texts.
      const std::shared_ptr<const TableLinks> links = LinksOfTable(state);
      for (size_t k = 0; k < w.sections.size(); ++k) {
        EXPECT_EQ(tableNames[k], StoredSectionName(w.sections[k].Name));
        EXPECT_EQ(links->Name(static_cast<int>(k)), tableNames[k]) << k;
      }
    }
  }
}

// The unit table is written over its own rows and tells whether it already held them: any row
// added, dropped or changed in one text makes it another table.
TEST(BuildUnitTable, TellsWhetherTheTableAlreadyHeldExactlyTheseRows) {
  auto unit = [](int number, float flow, float drop) {
    SectionRecord r;
    r.RecordNumber = static_cast<int16_t>(number);
    r.WaterFlow = flow;
    r.SomaDrop = drop;
    return r;
  };
  const std::vector<SectionRecord> units = {unit(2, 1250.5f, 100), unit(5, 400, 2500.25f), unit(7, 0.1f, 80)};
  using Units = std::vector<SectionRecord>;
  struct Case {
    const char* earlier;
    std::function<void(Units&)> earlierUnits;  // the units the table was built from
    std::function<void(TableRows&)> edit;      // then done to the table
    bool same;
  };
  const std::vector<Case> cases = {
      {"the same units", [](Units&) {}, [](TableRows&) {}, true},
      {"one flow another", [](Units& u) { u[1].WaterFlow = 401; }, [](TableRows&) {}, false},
      {"one drop another", [](Units& u) { u[2].SomaDrop = 81; }, [](TableRows&) {}, false},
      {"one number another", [](Units& u) { u[0].RecordNumber = 3; }, [](TableRows&) {}, false},
      {"a unit fewer", [](Units& u) { u.pop_back(); }, [](TableRows&) {}, false},
      {"a unit more", [&](Units& u) { u.push_back(unit(9, 10, 10)); }, [](TableRows&) {}, false},
      {"a text written otherwise", [](Units&) {}, [](TableRows& t) { t[1][1] = "400.0"; }, false},
      {"no table", [](Units&) {}, [](TableRows& t) { t.clear(); }, false},
  };
  for (char decimal : {'.', ','}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.earlier) + ", decimal " + decimal);
      StudyState state;
      state.DecimalChar = decimal;
      Units earlier = units;
      c.earlierUnits(earlier);
      BuildUnitTable(state, earlier);
      c.edit(state.UnitTable);
      EXPECT_EQ(BuildUnitTable(state, units), c.same);
      ASSERT_EQ(state.UnitTable.size(), units.size());
      for (size_t i = 0; i < units.size(); ++i) {
        const std::array<std::string, 3> row = {NumberToText(state, static_cast<int>(units[i].RecordNumber)),
                                                NumberToText(state, units[i].WaterFlow),
                                                NumberToText(state, units[i].SomaDrop)};
        EXPECT_EQ(state.UnitTable[i], row) << i;
      }
      EXPECT_TRUE(BuildUnitTable(state, units));
    }
  }
}

// The comparison with a stored name takes the ASCII names' bytes as they are: it must agree with
// making the stored name, for names too short, too long, Greek, blank or empty.
TEST(IsStoredSectionName, AgreesWithTheStoredNameItDoesNotMake) {
  const std::vector<std::string> names = {"ANT/1", "  1/2  ", "  1/2", "  1/2 ", "  1/2   ", "  1/23", "ANT/1x",
                                          "  Β/ANT", "ΑΒΓ/ΕΖ", "ΑΒΓ/ΕΖ ", "", "       ", "  12/345678", "1"};
  std::vector<std::string> candidates = names;
  for (const std::string& name : names) candidates.push_back(StoredSectionName(name));
  candidates.push_back("1      ");
  candidates.push_back("ANT/1 x");
  for (const std::string& name : names)
    for (const std::string& candidate : candidates)
      EXPECT_EQ(IsStoredSectionName(candidate, name), candidate == StoredSectionName(name))
          << '"' << candidate << "\" as \"" << name << '"';
}

// The links made for a table serve the next stage only while its name column is the same text,
// whether the column holds the names as stored or as entered.
TEST(LinksOfTable, AreMadeAgainWhenTheNameColumnChangesAtAll) {
  using Column = std::vector<std::string>;
  struct Case {
    Column before, after;
    bool same;
  };
  const std::vector<Case> cases = {
      {{"ANT/1  ", "  1/ANT"}, {"ANT/1  ", "  1/ANT"}, true},
      {{"ANT/1", "  1/ANT"}, {"ANT/1", "  1/ANT"}, true},
      {{"ANT/Α  ", "  Α/ANT"}, {"ANT/Α  ", "  Α/ANT"}, true},
      {{"ANT/1  ", "  1/ANT"}, {"ANT/1", "  1/ANT"}, false},
      {{"ANT/1", "  1/ANT"}, {"ANT/1  ", "  1/ANT"}, false},
      {{"ANT/1  ", "  1/ANT"}, {"ANT/1  ", "  2/ANT"}, false},
      {{"ANT/1  ", "  1/ANT"}, {"ANT/1  "}, false},
      {{"ANT/1  "}, {"ANT/1  ", "  1/ANT"}, false},
  };
  auto table = [](const Column& column) {
    CalculationState state;
    for (size_t row = 0; row < column.size(); ++row) state.SectionTable.push_back({std::to_string(row + 1), column[row], "0"});
    return state;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before.front() + " -> " + c.after.front());
    const std::shared_ptr<const TableLinks> first = LinksOfTable(table(c.before));
    const std::shared_ptr<const TableLinks> second = LinksOfTable(table(c.after));
    EXPECT_EQ(first == second, c.same);
    Column stored;
    for (const std::string& name : c.after) stored.push_back(StoredSectionName(name));
    EXPECT_EQ(second->Names(), stored);
    EXPECT_EQ(second->links.Count(), static_cast<int>(c.after.size()));
  }
}

}  // namespace
}  // namespace flumen
