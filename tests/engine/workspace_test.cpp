// Loading the working files of a calculation once and writing back only what changed.
#include <gtest/gtest.h>

#include <functional>

#include "common/fluid_library.h"
#include "common/pipe_library.h"
#include "network_builder.h"

namespace flumen {
namespace {

using testing::NetworkBuilder;
using testing::PipeSize;

// A closed loop of two sections, ANT/1 and 1/ANT. Add returns the number of its section, which
// Unit takes, so the unit with flow 800 and drop 1000 sits on section 2.
NetworkBuilder SmallLoop() {
  NetworkBuilder net;
  net.Add("ANT", "1");
  net.Unit(net.Add("1", "ANT"), 800, 1000);
  return net;
}

TEST(LoadWorkspace, ReadsEveryFileOnceAndTakesMissingOptionalFilesAsEmpty) {
  testing::StudyFixture f;
  f.state.PipeTableNo = 2;
  SmallLoop().WriteFiles(f.state);
  // Removed after WriteFiles so that the load meets an absent unit file; it must give an empty
  // list and no message.
  std::filesystem::remove(f.dir / "SOMATA.TMP");
  // PipeTableNo 2 means the file 0002.ftb. The table is not optional like the units, so it has to
  // exist before a full load.
  PipeTableFile(f.dir / "0002.ftb").ReplaceAll({PipeSize("Χάλυβας", 1, "DN15", 16)});

  CalcWorkspace w;
  ASSERT_TRUE(LoadWorkspace(f.state, f.presenter, w));
  ASSERT_EQ(w.sections.size(), 2u);
  EXPECT_EQ(w.sections[1].Name, "  1/ANT");
  EXPECT_EQ(w.sections[1].WaterFlow, 800);
  EXPECT_EQ(f.state.SectionCount, 2);
  EXPECT_TRUE(w.units.empty());
  EXPECT_FALSE(w.liquid);
  EXPECT_EQ(w.pipes.size(), 1u);
  EXPECT_TRUE(f.presenter.shown.empty());

  StudyFluid(f.state).ReplaceAll({WaterRecord()});
  // Loads just the fluid into the workspace already filled; the file did not count as an error
  // while it was absent.
  ASSERT_TRUE(LoadWorkspace(f.state, f.presenter, w, workspace_part::kFluid));
  EXPECT_EQ(w.liquid, WaterRecord());
}

TEST(LoadWorkspace, ARequiredFileThatIsMissingOrDamagedIsNamedAndRefused) {
  struct Case {
    const char* what;
    // The parts to load, as a bit mask. Each case asks only for the part it spoils, so no other
    // file can add a message of its own.
    int parts;
    std::function<void(testing::StudyFixture&)> spoil;
    const char* named;
  };
  const Case cases[] = {
      {"no sections", workspace_part::kSections,
       [](testing::StudyFixture& f) { std::filesystem::remove(f.dir / "DATARES.TMP"); }, "DATARES.TMP"},
      {"empty sections", workspace_part::kSections,
       [](testing::StudyFixture& f) { f.dir.WriteBytes("DATARES.TMP", ""); }, "DATARES.TMP"},
      {"damaged units", workspace_part::kUnits,
       [](testing::StudyFixture& f) { f.dir.WriteBytes("SOMATA.TMP", "short"); }, "SOMATA.TMP"},
      {"no pipe table", workspace_part::kPipeTable, [](testing::StudyFixture&) {}, "0002.ftb"},
  };
  for (const Case& c : cases) {
    testing::StudyFixture f;
    // Matters to the last case, which spoils nothing: no 0002.ftb is written here, so its absence
    // is the damage.
    f.state.PipeTableNo = 2;
    SmallLoop().WriteFiles(f.state);
    c.spoil(f);
    CalcWorkspace w;
    EXPECT_FALSE(LoadWorkspace(f.state, f.presenter, w, c.parts)) << c.what;
    EXPECT_EQ(f.state.StatusCode, status::kRefused) << c.what;
    // Asserted rather than expected, because the next check reads the first message. The load
    // stops with a single message naming the file.
    ASSERT_EQ(f.presenter.shown.size(), 1u) << c.what;
    EXPECT_NE(f.presenter.shown[0].text.find(c.named), std::string::npos) << c.what;
  }
}

TEST(SaveWorkspace, WritesOnlyTheFilesThatChanged) {
  testing::StudyFixture f;
  SmallLoop().WriteFiles(f.state);
  CalcWorkspace w;
  // Only these two parts are asked for, so the test needs no pipe table.
  ASSERT_TRUE(LoadWorkspace(f.state, f.presenter, w, workspace_part::kSections | workspace_part::kUnits));
  w.sections[0].TotalDrop = 123;
  w.units.clear();  // changed but not marked: stays on disk
  w.sectionsChanged = true;
  ASSERT_TRUE(SaveWorkspace(f.state, f.presenter, w));
  // A successful save takes the mark back, so the flag speaks only of changes made since then.
  EXPECT_FALSE(w.sectionsChanged);

  CalcWorkspace back;
  ASSERT_TRUE(LoadWorkspace(f.state, f.presenter, back, workspace_part::kSections | workspace_part::kUnits));
  EXPECT_EQ(back.sections[0].TotalDrop, 123);
  // The unit of SmallLoop is still in the file although the workspace list was emptied, since only
  // the sections were marked.
  EXPECT_EQ(back.units.size(), 1u);
}

}  // namespace
}  // namespace flumen
