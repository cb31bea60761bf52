// The section-name checks, the error list they write and the network shape check.
#include <gtest/gtest.h>

#include "common/messages.h"
#include "engine/error_list.h"
#include "engine/network_checks.h"
#include "network_builder.h"

namespace flumen {
namespace {

using testing::NetworkBuilder;
using testing::TempFolder;

struct Fixture : testing::StudyFixture {

  std::string Errors() const { return dir.ReadBytes("ERRORS.TMP"); }
};

NetworkBuilder FromNames(const std::vector<std::pair<std::string, std::string>>& names) {
  NetworkBuilder net;
  for (const auto& [first, second] : names) net.Add(first, second);
  return net;
}

TEST(CheckSectionNodes, ACompleteLoopPassesAndClearsThePendingCheck) {
  Fixture f;
  FromNames({{"ANT", "1"}, {"1", "2"}, {"2", "ANT"}}).FillTables(f.state);
  f.state.NamesCheckPending = true;
  f.state.StatusCode = 5;
  EXPECT_TRUE(CheckSectionNodes(f.state, f.presenter));
  EXPECT_EQ(f.state.StatusCode, 0);
  EXPECT_FALSE(f.state.NamesCheckPending);
  EXPECT_FALSE(std::filesystem::exists(f.dir / "ERRORS.TMP"));
}

TEST(CheckSectionNodes, ListsMissingEndNodesFirstThenMissingStartNodes) {
  Fixture f;
  f.dir.WriteBytes("ERRORS.TMP", "\"an earlier finding\"\n");
  // Section 4 runs 8 -> 9: nothing starts at 9 and nothing ends at 8; section 2 ends at 5,
  // where nothing starts.
  FromNames({{"ANT", "1"}, {"1", "5"}, {"1", "3"}, {"8", "9"}, {"3", "ANT"}}).FillTables(f.state);
  f.state.NamesCheckPending = true;
  EXPECT_FALSE(CheckSectionNodes(f.state, f.presenter));
  EXPECT_EQ(f.state.StatusCode, status::kRefused);
  EXPECT_TRUE(f.state.NamesCheckPending);
  EXPECT_EQ(f.Errors(),
            "\"Το Τμήμα 2 έχει ανύπαρκτο Τελικό Κόμβο !!\"\n"
            "\"Το Τμήμα 4 έχει ανύπαρκτο Τελικό Κόμβο !!\"\n"
            "\"Το Τμήμα 4 έχει ανύπαρκτο Αρχικό Κόμβο !!\"\n");
}

TEST(CheckSectionNodes, ASingleSectionIsNotChecked) {
  Fixture f;
  FromNames({{"ANT", "ANT"}}).FillTables(f.state);
  f.state.StatusCode = 7;
  f.state.NamesCheckPending = true;
  EXPECT_TRUE(CheckSectionNodes(f.state, f.presenter));
  EXPECT_EQ(f.state.StatusCode, 7);
  EXPECT_TRUE(f.state.NamesCheckPending);
}

// A section from a node back to itself is its own first neighbour there: another is needed.
TEST(CheckSectionNodes, ASectionFromANodeToItselfNeedsAnotherSectionAtThatNode) {
  {
    Fixture f;
    FromNames({{"ANT", "1"}, {"1", "1"}, {"1", "ANT"}}).FillTables(f.state);
    EXPECT_TRUE(CheckSectionNodes(f.state, f.presenter));
  }
  Fixture f;
  FromNames({{"ANT", "1"}, {"2", "2"}, {"1", "ANT"}}).FillTables(f.state);
  EXPECT_FALSE(CheckSectionNodes(f.state, f.presenter));
  EXPECT_EQ(f.Errors(),
            "\"Το Τμήμα 2 έχει ανύπαρκτο Τελικό Κόμβο !!\"\n"
            "\"Το Τμήμα 2 έχει ανύπαρκτο Αρχικό Κόμβο !!\"\n");
}

// A section fed by its own code needs another section of that code to feed it.
TEST(CheckNameDuplicates, ASectionFedByItsOwnCodeNeedsAnotherSectionOfThatCode) {
  {
    Fixture f;
    FromNames({{"1", "ANT"}, {"2", "2"}, {"3", "1"}}).FillTables(f.state);
    EXPECT_FALSE(CheckNameDuplicates(f.state, f.presenter));
    EXPECT_EQ(f.Errors(), "\"Το Τμήμα 2 τροφοδοτείται από ανύπαρκτο Τμήμα !!\"\n");
  }
  Fixture f;
  FromNames({{"1", "ANT"}, {"2", "2"}, {"2", "1"}}).FillTables(f.state);
  EXPECT_FALSE(CheckNameDuplicates(f.state, f.presenter));
  EXPECT_EQ(f.Errors(), "\"Το Τμήμα 3 και το Τμήμα 2 έχουν το ίδιο όνομα !!\"\n");
}

TEST(CheckNameDuplicates, ListsEveryPairOnceThenTheSectionsWithoutFeeder) {
  Fixture f;
  // Sections 2, 4 and 5 are all coded 7; section 3 is fed by 8, which no section is; section
  // 6 is fed by the pump although it is not the first.
  FromNames({{"1", "ANT"}, {"7", "1"}, {"3", "8"}, {"7", "1"}, {"7", "1"}, {"6", "ANT"}}).FillTables(f.state);
  EXPECT_FALSE(CheckNameDuplicates(f.state, f.presenter));
  EXPECT_EQ(f.state.StatusCode, status::kRefused);
  EXPECT_EQ(f.Errors(),
            "\"Το Τμήμα 4 και το Τμήμα 2 έχουν το ίδιο όνομα !!\"\n"
            "\"Το Τμήμα 5 και το Τμήμα 2 έχουν το ίδιο όνομα !!\"\n"
            "\"Το Τμήμα 5 και το Τμήμα 4 έχουν το ίδιο όνομα !!\"\n"
            "\"Το Τμήμα 3 τροφοδοτείται από ανύπαρκτο Τμήμα !!\"\n"
            "\"Το Τμήμα 6 τροφοδοτείται από ανύπαρκτο Τμήμα !!\"\n");
}

// Names are alike when their first fields are, blanks included: "  7", "7  " and " 7 " are three
// names, although the same code.
TEST(CheckNameDuplicates, CodesPlacedDifferentlyInTheirFieldAreDifferentNames) {
  Fixture f;
  const char* names[] = {"  1/ANT", "  7/1  ", "7  /1  ", " 7 /1  ", "  7/1  ", "  9/7  ", "7  /7  "};
  for (int k = 0; k < static_cast<int>(std::size(names)); ++k)
    f.state.SectionTable.push_back({std::to_string(k + 1), names[k], "100"});
  EXPECT_FALSE(CheckNameDuplicates(f.state, f.presenter));
  EXPECT_EQ(f.Errors(),
            "\"Το Τμήμα 5 και το Τμήμα 2 έχουν το ίδιο όνομα !!\"\n"
            "\"Το Τμήμα 7 και το Τμήμα 3 έχουν το ίδιο όνομα !!\"\n");
}

TEST(CheckNameDuplicates, ACleanNetworkLeavesAnEarlierListInPlace) {
  Fixture f;
  f.dir.WriteBytes("ERRORS.TMP", "\"an earlier finding\"\n");
  FromNames({{"1", "ANT"}, {"2", "1"}, {"3", "1"}}).FillTables(f.state);
  f.state.NamesCheckPending = true;
  EXPECT_TRUE(CheckNameDuplicates(f.state, f.presenter));
  EXPECT_FALSE(f.state.NamesCheckPending);
  EXPECT_EQ(f.Errors(), "\"an earlier finding\"\n");
}

TEST(CheckSectionNames, RunsOnTheSectionFileAndConfirms) {
  Fixture f;
  f.state.IsClosedSystem = true;
  int sounds = 0;
  auto sound = [&] { ++sounds; };

  CheckSectionNames(f.state, f.presenter, sound);  // no section file: nothing happens
  EXPECT_TRUE(f.presenter.shown.empty());
  EXPECT_EQ(sounds, 0);

  FromNames({{"ANT", "1"}, {"1", "ANT"}}).WriteFiles(f.state);
  f.state.SoundOn = true;
  f.state.NamesCheckPending = true;
  CheckSectionNames(f.state, f.presenter, sound);
  EXPECT_EQ(f.presenter.Codes(), std::vector<int>{23});
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(f.state.SectionCount, 2);
  EXPECT_FALSE(f.state.NamesCheckPending);

  FromNames({{"ANT", "1"}, {"1", "4"}}).WriteFiles(f.state);  // edited since the table was built
  CheckSectionNames(f.state, f.presenter, sound);
  EXPECT_EQ(f.presenter.Codes(), std::vector<int>{23});  // findings are not confirmed
  EXPECT_EQ(f.state.StatusCode, status::kRefused);
}

TEST(CheckMissingFeeders, ListsSectionsFedByANumberBeyondTheNetwork) {
  Fixture f;
  f.dir.WriteBytes("ERRORS.TMP", "\"an earlier finding\"\n");
  // Section 3 is fed by 12; section 4 by 5 (equal to the count, so it exists); section 5 by the
  // pump, which reads as 0; record 1's feeder is never tested.
  NetworkBuilder net = FromNames({{"1", "99"}, {"2", "1"}, {"3", "12"}, {"4", "5"}, {"5", "ANT"}});
  EXPECT_FALSE(CheckMissingFeeders(f.state, f.presenter, net.Workspace()));
  EXPECT_EQ(f.state.StatusCode, status::kNameFindings);
  EXPECT_EQ(f.Errors(), "\"Το Τμήμα 3 τροφοδοτείται από ανύπαρκτο Τμήμα (Νο 12 )\"\n");

  EXPECT_TRUE(CheckMissingFeeders(f.state, f.presenter, FromNames({{"1", "ANT"}, {"2", "1"}}).Workspace()));
  EXPECT_EQ(f.state.StatusCode, 0);
  EXPECT_FALSE(std::filesystem::exists(f.dir / "ERRORS.TMP"));
}

TEST(CheckDifferentNames, ListsSectionsThatFeedExactlyOneOther) {
  Fixture f;
  // 1 feeds only 2; 2 feeds 3 and 4; 4 feeds only 5, which carries on to nothing.
  NetworkBuilder net = FromNames({{"1", "ANT"}, {"2", "1"}, {"3", "2"}, {"4", "2"}, {"5", "4"}});
  EXPECT_FALSE(CheckDifferentNames(f.state, f.presenter, net.Workspace()));
  EXPECT_EQ(f.state.StatusCode, status::kNameFindings);
  EXPECT_EQ(f.Errors(),
            "\"Τα Τμήματα 1 και 2 έχουν, ΧΩΡΙΣ ΛΟΓΟ, διαφορετικό όνομα...\"\n"
            "\"Τα Τμήματα 4 και 5 έχουν, ΧΩΡΙΣ ΛΟΓΟ, διαφορετικό όνομα...\"\n");
}

TEST(CheckDifferentNames, ReportsItsOwnFindingsNotALeftOverList) {
  Fixture f;
  // Something that cannot be deleted stands where the error list goes.
  std::filesystem::create_directory(f.dir / "ERRORS.TMP");
  f.dir.WriteBytes("ERRORS.TMP/keep", "x");
  NetworkBuilder clean = FromNames({{"1", "ANT"}, {"2", "1"}, {"3", "1"}});
  EXPECT_TRUE(CheckDifferentNames(f.state, f.presenter, clean.Workspace()));
  EXPECT_EQ(f.state.StatusCode, 0);
  EXPECT_TRUE(std::filesystem::exists(f.dir / "ERRORS.TMP"));
}

TEST(ReadErrorList, ShowsQuotedLinesWithoutQuotesAndPlainLinesWhole) {
  TempFolder dir;
  dir.WriteBytes("ERRORS.TMP", "\"Το Τμήμα 3, με κόμβους\"\nΓραμμή 4, στήλη 2, κενό\r\n\n");
  EXPECT_EQ(ReadErrorList(dir / "ERRORS.TMP"),
            (std::vector<std::string>{"Το Τμήμα 3, με κόμβους", "Γραμμή 4, στήλη 2, κενό", ""}));
  EXPECT_TRUE(ReadErrorList(dir / "missing").empty());
}

TEST(CheckNetworkShape, RefusesWhatNoCalculationCanWalk) {
  struct Case {
    const char* what;
    bool closed;
    std::vector<std::pair<std::string, std::string>> names;
    const char* named;  // part of the message, or "" when the network passes
  };
  const Case cases[] = {
      {"closed loop", true, {{"ANT", "1"}, {"1", "2"}, {"2", "ANT"}}, ""},
      {"single exchanger", true, {{"ANT", "ANT"}}, ""},
      {"closed, first not from pump", true, {{"1", "2"}, {"ANT", "1"}, {"2", "ANT"}}, "Το Τμήμα 1 πρέπει να ξεκινά"},
      {"two leave the pump", true, {{"ANT", "1"}, {"ANT", "2"}, {"1", "ANT"}}, "το Τμήμα 2 ξεκινά επίσης"},
      {"closed node loop", true, {{"ANT", "1"}, {"1", "2"}, {"2", "3"}, {"3", "1"}, {"3", "ANT"}}, "ανήκει το Τμήμα 4"},
      {"closed self loop", true, {{"ANT", "1"}, {"1", "1"}, {"1", "ANT"}}, "ανήκει το Τμήμα 2"},
      {"closed Greek loop", true, {{"ANT", "Α"}, {"Α", "Β"}, {"Β", "ΓΔ"}, {"ΓΔ", "Α"}, {"ΓΔ", "ANT"}}, "ανήκει το Τμήμα 4"},
      {"closed Greek tree", true, {{"ANT", "Α"}, {"Α", "Β"}, {"Α", "ΓΔ"}, {"Β", "Ε"}, {"ΓΔ", "Ε"}, {"Ε", "ANT"}}, ""},
      {"open tree", false, {{"1", "ANT"}, {"2", "1"}, {"3", "1"}}, ""},
      {"open, first not from pump", false, {{"1", "2"}, {"2", "ANT"}}, "Το Τμήμα 1 πρέπει να τροφοδοτείται"},
      {"open feeding loop", false, {{"1", "ANT"}, {"2", "3"}, {"3", "4"}, {"4", "2"}}, "ανήκει το Τμήμα 2"},
      // A blank code is no node and no section, not a loop of a section to itself.
      {"closed blank name", true, {{"ANT", "1"}, {"", ""}, {"1", "ANT"}}, "Τμήματος 2 («    /    ») ΔΕΝ έχει Αρχικό Κόμβο"},
      {"closed blank end node", true, {{"ANT", "1"}, {"1", ""}, {"1", "ANT"}}, "Τμήματος 2 («   1/    ») ΔΕΝ έχει Τελικό"},
      {"open blank feeder", false, {{"1", "ANT"}, {"2", "1"}, {"3", ""}}, "Τμήματος 3 («   3/    ») ΔΕΝ έχει Τμήμα Τροφοδότη"},
      {"open blank own code", false, {{"1", "ANT"}, {"", "1"}}, "Τμήματος 2 («    /1   ») ΔΕΝ έχει Κωδικό"},
      {"closed Greek blank end node", true, {{"ANT", "Α"}, {"Α", ""}, {"Α", "ANT"}}, "Τμήματος 2 («   Α/    ») ΔΕΝ έχει Τελικό"},
      // Sections between the same nodes are parallel units, or a section entered twice: only
      // the flows can tell, so the shape lets both pass.
      {"closed same name", true, {{"ANT", "1"}, {"1", "7"}, {"7", "ANT"}, {"1", "7"}, {"7", "8"}, {"1", "8"}}, ""},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.state.IsClosedSystem = c.closed;
    f.state.IsOpenSystem = !c.closed;
    FromNames(c.names).FillTables(f.state);
    bool passes = std::string(c.named).empty();
    EXPECT_EQ(CheckNetworkShape(f.state, f.presenter), passes) << c.what;
    if (passes) {
      EXPECT_TRUE(f.presenter.shown.empty()) << c.what;
      continue;
    }
    EXPECT_EQ(f.state.StatusCode, status::kRefused) << c.what;
    ASSERT_EQ(f.presenter.shown.size(), 1u) << c.what;
    EXPECT_NE(f.presenter.shown[0].text.find(c.named), std::string::npos) << c.what << ": " << f.presenter.shown[0].text;
  }
}

}  // namespace
}  // namespace flumen
