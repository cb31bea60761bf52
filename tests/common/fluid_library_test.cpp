// Editing the fluid library and choosing the study's fluid.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/fluid_library.h"
#include "test_support.h"

namespace flumen {
namespace {

using testing::TempFolder;

// The name is stored exactly as given, so an expected record must carry the name already trimmed
// of outer spaces. The cast matches the 16-bit FluidNo field, so numbers must stay within int16_t.
LiquidRecord Fluid(int number, const std::string& name, float t, float density, float viscosity) {
  LiquidRecord r;
  r.FluidNo = static_cast<int16_t>(number);
  r.FluidName = name;
  r.FluidTemp = t;
  r.Density = density;
  r.Viscosity = viscosity;
  return r;
}

// A function that returns a value cannot use ASSERT_*, so a failed read is reported with EXPECT_EQ
// and the test carries on with whatever was read.
std::vector<LiquidRecord> Library(const StudyState& state) {
  std::vector<LiquidRecord> fluids;
  EXPECT_EQ(FluidLibrary(state).ReadAll(fluids), FileStatus::Ok);
  return fluids;
}

TEST(FluidLibraryEditing, AMissingLibraryStartsWithTheTwoDefaultsAndAnExistingOneStays) {
  TempFolder dir;
  StudyState state = dir.State();
  std::vector<LiquidRecord> fluids;
  ASSERT_EQ(LoadFluidLibrary(state, fluids), FileStatus::Ok);
  EXPECT_EQ(fluids, DefaultFluids());
  // Two defaults at 72 bytes each give 144 bytes, so the load has also written them to disk and
  // not just returned them.
  EXPECT_EQ(dir.ReadBytes("Liquids.dat").size(), 144u);

  // The second record differs from the default one, so a load that put the defaults back over an
  // existing library would show here.
  const std::vector<LiquidRecord> own = {WaterRecord(), Fluid(2, "Άλμη", -10, 1200, 4)};
  ASSERT_EQ(FluidLibrary(state).ReplaceAll(own), FileStatus::Ok);
  ASSERT_EQ(LoadFluidLibrary(state, fluids), FileStatus::Ok);
  EXPECT_EQ(fluids, own);
}

TEST(FluidLibraryEditing, AddEditAndDeleteKeepEveryNumberItsRecordNumber) {
  TempFolder dir;
  StudyState state = dir.State();
  int number = 0;
  // No library exists yet, so the two defaults come first and the new fluid gets number 3. The
  // outer spaces of the name are dropped before it is stored.
  ASSERT_EQ(AddFluid(state, "  Άλμη CaCl2 20%  ", {-10, 1180, 3.2f}, number), FileStatus::Ok);
  EXPECT_EQ(number, 3);
  EXPECT_EQ(Library(state)[2], Fluid(3, "Άλμη CaCl2 20%", -10, 1180, 3.2f));
  EXPECT_EQ(dir.ReadBytes("Liquids.dat").size(), 216u);

  // An update carries only temperature, density and viscosity; the record keeps its number and its
  // name.
  ASSERT_EQ(UpdateFluid(state, 2, {-5, 1030, 4.8f}), FileStatus::Ok);
  EXPECT_EQ(Library(state)[1], Fluid(2, DefaultFluids()[1].FluidName, -5, 1030, 4.8f));

  // Deleting number 2 closes the gap: the brine moves up from place 3 to 2 and its FluidNo is
  // rewritten to match, because a number must equal the record's position in the file.
  ASSERT_EQ(DeleteFluid(state, 2), FileStatus::Ok);
  std::vector<LiquidRecord> left = Library(state);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0], WaterRecord());
  EXPECT_EQ(left[1], Fluid(2, "Άλμη CaCl2 20%", -10, 1180, 3.2f));
}

TEST(FluidLibraryEditing, WaterAndNumbersOutsideTheLibraryAreRefusedAndNothingIsWritten) {
  TempFolder dir;
  StudyState state = dir.State();
  // The library is created first, so that the byte comparison at the end has real content to
  // compare with.
  ASSERT_EQ(EnsureFluidLibrary(state), FileStatus::Ok);
  const std::string before = dir.ReadBytes("Liquids.dat");
  // With two records, 0 and -1 lie below the range, 3 is one past its end, and 1 is water, which
  // is in the library but may be neither edited nor deleted.
  for (int number : {0, 1, 3, -1}) {
    EXPECT_EQ(UpdateFluid(state, number, {1, 1, 1}), FileStatus::NoSuchRecord) << number;
    EXPECT_EQ(DeleteFluid(state, number), FileStatus::NoSuchRecord) << number;
  }
  EXPECT_EQ(dir.ReadBytes("Liquids.dat"), before);
}

TEST(CheckNewFluidName, RefusesBlankLongForeignWaterAndDuplicateNames) {
  const std::vector<LiquidRecord> library = DefaultFluids();
  struct Case {
    std::string name;
    FluidNameProblem problem;
  };
  // The length limit is 50 characters, not bytes: the long Greek name passes although each Greek
  // letter takes two bytes in UTF-8. Water is in the library too, yet its name gives Water and not
  // Duplicate, so that check has to come first.
  const Case cases[] = {
      {"Άλμη", FluidNameProblem::None},
      {"Brine 30% (EG)", FluidNameProblem::None},
      {"   ", FluidNameProblem::Blank},
      {std::string(50, 'x'), FluidNameProblem::None},
      {std::string(51, 'x'), FluidNameProblem::TooLong},
      {"Διάλυμα Αιθυλενογλυκόλης 30% σε Νερό, για Ψύξη -15", FluidNameProblem::None},  // 50 Greek letters and signs
      {"Glycol 30% ✓", FluidNameProblem::NotCp1253},
      {"Solution 水", FluidNameProblem::NotCp1253},
      {"Νερό", FluidNameProblem::Water},
      {"  Νερό ", FluidNameProblem::Water},
      {" Διάλυμα 25% Προπυλενικής Γλυκόλης σε Νερό", FluidNameProblem::Duplicate},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckNewFluidName(library, c.name), c.problem) << c.name;
  // The refusal text quotes the trimmed name, so " Άλμη " appears as "< Άλμη >".
  EXPECT_NE(FluidNameRefusal(FluidNameProblem::Duplicate, " Άλμη ").find("< Άλμη >"), std::string::npos);
  EXPECT_EQ(FluidNameRefusal(FluidNameProblem::None, "Άλμη"), "");
}

TEST(StudyFluid, AChangeIsAnotherFluidOtherValuesOrNoFluidYet) {
  TempFolder dir;
  StudyState state = dir.State();
  const LiquidRecord glycol = DefaultFluids()[1];
  EXPECT_TRUE(ChangesStudyFluid(state, glycol));  // no LIQUID.TMP
  dir.WriteBytes("LIQUID.TMP", "");
  EXPECT_TRUE(ChangesStudyFluid(state, glycol));
  EXPECT_FALSE(std::filesystem::exists(dir / "LIQUID.TMP"));  // an empty file is removed

  ASSERT_EQ(StudyFluid(state).ReplaceAll({glycol}), FileStatus::Ok);
  EXPECT_FALSE(ChangesStudyFluid(state, glycol));
  // Each copy differs from the stored glycol in one field, which shows that a changed value or a
  // changed name is enough by itself.
  LiquidRecord denser = glycol;
  denser.Density += 1;
  EXPECT_TRUE(ChangesStudyFluid(state, denser));
  LiquidRecord renamed = glycol;
  renamed.FluidName = "Άλμη";
  EXPECT_TRUE(ChangesStudyFluid(state, renamed));
  EXPECT_TRUE(ChangesStudyFluid(state, WaterRecord()));
}

TEST(StudyFluid, SettingItWritesTheFileAndMarksOnlyARealChange) {
  TempFolder dir;
  StudyState state = dir.State();
  state.ResultsValid = true;
  const LiquidRecord glycol = DefaultFluids()[1];
  // LIQUID.TMP is missing here, which ChangesStudyFluid would call a change, yet nothing is
  // marked: the last argument alone decides whether the results are invalidated.
  ASSERT_EQ(SetStudyFluid(state, glycol, false), FileStatus::Ok);
  EXPECT_TRUE(state.ResultsValid);
  EXPECT_FALSE(state.DataChanged);
  EXPECT_EQ(state.LiquidName, glycol.FluidName);
  // The file holds one encoded record and nothing else.
  EXPECT_EQ(dir.ReadBytes("LIQUID.TMP"), EncodeRecord(glycol));

  ASSERT_EQ(SetStudyFluid(state, WaterRecord(), true), FileStatus::Ok);
  EXPECT_FALSE(state.ResultsValid);
  EXPECT_TRUE(state.DataChanged);
  EXPECT_EQ(state.LiquidRec, WaterRecord());
  EXPECT_EQ(FluidCaption(state.LiquidName), "Υγρό : Νερό");
}

TEST(StudyFluid, AFailedWriteChangesNothing) {
  TempFolder dir;
  StudyState state = dir.State();
  std::filesystem::create_directory(dir / "LIQUID.TMP");  // cannot be replaced by a file
  state.ResultsValid = true;
  // The file has to be written before the state is touched; otherwise a failed write would leave a
  // fluid in memory that the disk does not have.
  EXPECT_EQ(SetStudyFluid(state, DefaultFluids()[1], true), FileStatus::WriteFailed);
  EXPECT_EQ(state.LiquidName, kWaterName);
  EXPECT_TRUE(state.ResultsValid);
  EXPECT_FALSE(state.DataChanged);
}

}  // namespace
}  // namespace flumen
