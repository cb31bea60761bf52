// The libraries and fluids shipped beside the programs.
#include <gtest/gtest.h>

#include <set>

#include "common/fluid_library.h"
#include "common/pipe_library.h"
#include "common/study_file_ui.h"
#include "common/study_files.h"
#include "test_support.h"

namespace flumen {
namespace {

// Loads the data files of the FLUMEN_DATA_OUT folder through the program's own readers and checks
// their contents. The pipe tests go from the listing to an item's number and from there to its
// table of sizes, first for rules common to the tables, then for exact dimensions of two of them.
// The fluid file is compared with DefaultFluids(), and the example studies are loaded with a
// temporary program folder, so that working files do not land beside the data.
const std::filesystem::path kData = FLUMEN_DATA_OUT;

TEST(ShippedData, AtLeastTwelveKindsEachSmallestFirstWithConsistentAreas) {
  PipeLibraryListing listing = ListPipeLibraries(kData, false);
  EXPECT_GE(listing.items.size(), 12u);
  EXPECT_TRUE(listing.badLengthFiles.empty());
  for (const PipeLibraryItem& item : listing.items) {
    std::vector<TubeRecord> sizes;
    ASSERT_EQ(LoadPipeTable(kData, item.number, sizes), FileStatus::Ok);
    // Fatal, because sizes[0] is read below and an empty table would have no first size.
    ASSERT_GE(sizes.size(), 5u) << item.kindName;
    for (size_t i = 0; i < sizes.size(); ++i) {
      const TubeRecord& t = sizes[i];
      EXPECT_EQ(t.EntryNo, static_cast<int>(i + 1));
      EXPECT_EQ(t.KindName, sizes[0].KindName);
      EXPECT_LT(t.InnerDiam, t.OuterDiam);
      // The stored area must match the bore: an inner diameter of 16.1 gives 3.14159265 / 4 *
      // 259.21, about 203.58.
      EXPECT_NEAR(t.BoreArea, 3.14159265 / 4 * t.InnerDiam * t.InnerDiam, 0.01);
      EXPECT_GT(t.Roughness, 0);
      EXPECT_GT(t.WeightPerM, 0);
      if (i > 0) {
        // Strictly greater, so two sizes of equal bore fail as well as sizes out of order.
        EXPECT_GT(t.InnerDiam, sizes[i - 1].InnerDiam) << item.kindName;
      }
    }
  }
}

TEST(ShippedData, TheMaterialListHoldsEveryMaterialOfTheKindsOnce) {
  std::vector<std::string> materials;
  ASSERT_EQ(ReadMaterialList(kData, materials), FileStatus::Ok);
  std::set<std::string> unique(materials.begin(), materials.end());
  // The set drops repeats, so equal counts mean that no material is listed twice.
  EXPECT_EQ(unique.size(), materials.size());
  for (const PipeLibraryItem& item : ListPipeLibraries(kData, false).items) {
    std::vector<TubeRecord> sizes;
    ASSERT_EQ(LoadPipeTable(kData, item.number, sizes), FileStatus::Ok);
    EXPECT_TRUE(unique.count(sizes[0].MaterialName)) << sizes[0].MaterialName;
  }
}

TEST(ShippedData, SteelMediumSeriesAndCopperHaveTheirStandardDimensions) {
  std::vector<TubeRecord> steel, copper;
  ASSERT_EQ(LoadPipeTable(kData, 1, steel), FileStatus::Ok);
  EXPECT_EQ(steel.front().MaterialName, "STEEL");
  EXPECT_EQ(steel.front().NominalSize, "DN15");
  EXPECT_FLOAT_EQ(steel.front().OuterDiam, 21.3f);
  EXPECT_FLOAT_EQ(steel.front().InnerDiam, 16.1f);
  EXPECT_FLOAT_EQ(steel.back().OuterDiam, 165.1f);
  EXPECT_FLOAT_EQ(steel.back().InnerDiam, 155.1f);
  EXPECT_FLOAT_EQ(steel.front().Roughness, 0.045f);

  ASSERT_EQ(LoadPipeTable(kData, 5, copper), FileStatus::Ok);
  const std::pair<float, float> expected[] = {{15, 13}, {18, 16}, {22, 20}, {28, 25}, {35, 32}, {42, 39},
                                              {54, 50}, {64, 60}, {76.1f, 72.1f}, {88.9f, 84.9f}, {108, 103}};
  // The counts must agree before the loop, which indexes expected by the position in copper.
  ASSERT_EQ(copper.size(), std::size(expected));
  for (size_t i = 0; i < copper.size(); ++i) {
    EXPECT_FLOAT_EQ(copper[i].OuterDiam, expected[i].first);
    EXPECT_FLOAT_EQ(copper[i].InnerDiam, expected[i].second);
    EXPECT_EQ(copper[i].MaterialName, "COPPER");
    EXPECT_FLOAT_EQ(copper[i].Roughness, 0.0015f);
  }
}

TEST(ShippedData, FluidLibraryHoldsTheTwoDefaults) {
  std::vector<LiquidRecord> fluids;
  ASSERT_EQ(FluidFile(kData / kFluidLibraryName).ReadAll(fluids), FileStatus::Ok);
  EXPECT_EQ(fluids, DefaultFluids());
}

// The example studies open like any saved study, calculated: a closed heating circuit and an
// open water supply of a few dozen sections each.
TEST(ShippedData, TheExampleStudiesOpenWithTheirResults) {
  struct Example {
    const char* file;
    bool closed;
  } examples[] = {{"Thermansi-Katoikias.PCK", true}, {"Ydreusi-Polykatoikias.PCA", false}};
  for (const Example& e : examples) {
    testing::TempFolder home;
    // Only the regular files at the top of the data folder are copied; the PFILES folder is
    // skipped, and the study is opened from its place there.
    for (const auto& entry : std::filesystem::directory_iterator(kData))
      if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), home / entry.path().filename().string());
    StudyState state = home.State();
    // Exactly one of the two flags is set, matching the example's extension: .PCK closed, .PCA
    // open.
    state.IsClosedSystem = e.closed;
    state.IsOpenSystem = !e.closed;
    state.StudyPath = (kData / "PFILES" / e.file).string();
    ScriptedPresenter presenter;
    StudyFileUi noWindows;
    ASSERT_EQ(LoadStudyIntoWorkFiles(state, presenter, noWindows), LoadOutcome::Loaded) << e.file;
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_TRUE(state.ResultsValid) << e.file;
    EXPECT_GE(state.SectionCount, 24);
    EXPECT_GE(state.UnitCount, 9);
    EXPECT_GT(state.PumpFlow, 0);
    EXPECT_GT(state.PumpHead, 0);
    EXPECT_FALSE(state.CriticalCircuit.empty());
    EXPECT_FALSE(state.StudyTitle.empty());
  }
}

}  // namespace
}  // namespace flumen
