// Writing pipe kinds: every change rewrites the bytes it means and no others; new kinds take a
// free number; entries are checked before they are stored; the material list.
#include <gtest/gtest.h>

#include "common/pipe_library.h"
#include "test_support.h"

namespace flumen {
namespace {

using testing::PipeSize;
using testing::TempFolder;

// A kind whose texts are padded with NULs, as files written elsewhere may be: a change that
// re-encoded whole records would show at once.
Bytes NulPaddedKind(int entries) {
  Bytes bytes;
  for (int i = 1; i <= entries; ++i) {
    // Entry i is labelled DN10, DN20, DN30 and so on, with a bore of 10·i, so a test can tell from
    // the label alone which entry ended up in which place.
    TubeRecord r = PipeSize("Kind", i, "DN" + std::to_string(10 * i), 10.0f * i);
    r.WeightPerM = 1.5f;
    r.SpecGrav = 7850;
    Bytes e = EncodeRecord(r);
    // Offsets count from the start of one record: 4 lies just past the four letters of "Kind", 84
    // in the material name that starts at 80, and 115 past a four-character label such as DN10.
    // The NULs go in after encoding, because the record's own texts would not carry them.
    for (size_t at : {4u, 84u, 115u}) e[at] = '\0';  // inside the padding of three texts
    bytes += e;
  }
  return bytes;
}

// The byte positions where two equally long byte strings differ.
std::vector<size_t> Differences(const Bytes& a, const Bytes& b) {
  std::vector<size_t> at;
  // The bound comes from a alone, so b must be at least as long. A shorter b would be read past
  // its end, and the extra tail of a longer one would go unnoticed.
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) at.push_back(i);
  return at;
}

// Going through a real file makes the kind hold the bytes as they were stored. The check is an
// EXPECT because gtest's ASSERT macros need a function returning void. Each call overwrites
// 0001.ftb, so one folder serves several loads.
PipeKind Loaded(const TempFolder& dir, const Bytes& bytes) {
  dir.WriteBytes("0001.ftb", bytes);
  PipeKind kind;
  EXPECT_EQ(PipeKind::Load(dir / "0001.ftb", kind), FileStatus::Ok);
  return kind;
}

TEST(PipeKind, FieldChangesTouchOnlyTheirBytes) {
  TempFolder dir;
  const Bytes original = NulPaddedKind(3);
  // Four values are set, but a call may take over just the field its mask names. Any other value
  // leaking through would show up as a changed byte outside that field.
  TubeRecord values;
  values.OuterDiam = 99.5f;
  values.KindName = "Νέο Όνομα";
  values.MaterialName = "ΧΑΛΚΟΣ";
  values.Roughness = 0.2f;

  PipeKind one = Loaded(dir, original);
  one.SetFields(2, values, kTubeOuterDiam);
  for (size_t at : Differences(original, one.bytes())) {
    // Entry 2 starts at byte 146 and its outer diameter takes bytes 122 to 125 of the record, so a
    // change may fall on bytes 268 to 271 of the file and nowhere else.
    EXPECT_GE(at, 146u + 122u);
    EXPECT_LT(at, 146u + 126u);
  }
  // Proves the change took place; the loop above would also pass if no byte had changed.
  EXPECT_EQ(one.entry(2).OuterDiam, 99.5f);

  struct Case {
    TubeField field;
    size_t offset, width;
  };
  // Offsets and widths within one record. The kind name ends at byte 78, where the two-byte entry
  // number begins, so a write running one byte over would damage the number.
  for (const Case& c : {Case{kTubeKindName, 0, 78}, Case{kTubeMaterialName, 80, 30}, Case{kTubeRoughness, 138, 4}}) {
    PipeKind all = Loaded(dir, original);
    all.SetFieldsOfAll(values, c.field);
    const std::vector<size_t> changed = Differences(original, all.bytes());
    // An unchanged kind would give the loop below nothing to look at, and it would pass without
    // testing anything.
    EXPECT_FALSE(changed.empty());
    for (size_t at : changed) {
      // The remainder turns a file position into a position within its record, so one range serves
      // all three entries: byte 300 is byte 8 of entry 3.
      EXPECT_GE(at % 146, c.offset) << c.field;
      EXPECT_LT(at % 146, c.offset + c.width) << c.field;
    }
  }
}

TEST(PipeKind, InsertBeforeThreeOfFiveCopiesEntryTwoAndRenumbers) {
  TempFolder dir;
  const Bytes original = NulPaddedKind(5);
  PipeKind kind = Loaded(dir, original);
  // The first argument is the place the copy takes, the second the entry it is copied from. Old
  // entries 3 to 5 move up to 4 to 6.
  kind.InsertCopy(3, 2);
  ASSERT_EQ(kind.count(), 6);
  const Bytes after = kind.bytes();
  EXPECT_EQ(after.substr(0, 2 * 146), original.substr(0, 2 * 146));
  Bytes copy = original.substr(146, 146);
  // The copy differs from entry 2 in its number alone. The number is stored low byte first at 78,
  // so going from 2 to 3 changes that byte and leaves 79 as it was.
  copy[78] = 3;
  EXPECT_EQ(after.substr(2 * 146, 146), copy);
  // For moved = 4, the label must be DN30, that of old entry 3. Its old bytes start at 2·146 = 292
  // and its new ones at 3·146 = 438.
  for (int moved = 4; moved <= 6; ++moved) {
    EXPECT_EQ(kind.entry(moved).EntryNo, moved);
    EXPECT_EQ(kind.entry(moved).NominalSize, "DN" + std::to_string(10 * (moved - 1)));
    // Only the entry number of a moved entry changes; its NUL padding stays.
    Bytes was = original.substr((moved - 2) * 146, 146), now = after.substr((moved - 1) * 146, 146);
    for (size_t at : Differences(was, now)) EXPECT_TRUE(at == 78 || at == 79);
  }
}

TEST(PipeKind, RemoveWorksByPlaceEvenWhenStoredNumbersRepeat) {
  TempFolder dir;
  std::vector<TubeRecord> records;
  // With all four numbered 1, a removal that searched for the stored number 2 would find nothing,
  // and one that searched for 1 could not tell the entries apart.
  for (int i = 1; i <= 4; ++i) records.push_back(PipeSize("K", 1, "S" + std::to_string(i), 10.0f * i));  // all numbered 1
  PipeKind kind = Loaded(dir, EncodeRecords(records));
  kind.Remove(2);
  ASSERT_EQ(kind.count(), 3);
  EXPECT_EQ(kind.entry(1).NominalSize, "S1");
  EXPECT_EQ(kind.entry(2).NominalSize, "S3");
  // S3 was stored with number 1 and now carries 2: the entries behind the gap are numbered by
  // their places, not by counting down from what they held.
  EXPECT_EQ(kind.entry(2).EntryNo, 2);
  EXPECT_EQ(kind.entry(3).EntryNo, 3);
}

TEST(PipeKind, LoadRefusesATornFileAndSaveReplacesTheWholeFile) {
  TempFolder dir;
  // One byte more than a whole record of 146.
  dir.WriteBytes("0003.ftb", std::string(147, 'x'));
  PipeKind kind;
  EXPECT_EQ(PipeKind::Load(dir / "0003.ftb", kind), FileStatus::BadLength);
  EXPECT_EQ(PipeKind::Load(dir / "0009.ftb", kind), FileStatus::Missing);
  EXPECT_FALSE(std::filesystem::exists(dir / "0009.ftb"));

  // Putting at the place just after the last entry appends. This relies on the two refused loads
  // having left the kind empty, which the size of two records below confirms.
  kind.Put(1, PipeSize("K", 1, "A", 10));
  kind.Put(2, PipeSize("K", 2, "B", 12));
  ASSERT_EQ(kind.Save(dir / "0004.ftb"), FileStatus::Ok);
  EXPECT_EQ(dir.ReadBytes("0004.ftb"), kind.bytes());
  EXPECT_EQ(kind.bytes().size(), 2 * TubeRecord::kSize);
}

TEST(FirstFreePipeLibraryNumber, FillsTheFirstGapAndCountsEveryFileOfANumber) {
  TempFolder dir;
  EXPECT_EQ(FirstFreePipeLibraryNumber(dir.path()), 1);
  for (const char* name : {"0001.ftb", "0002.ftb", "0010.ftb"}) dir.WriteBytes(name, EncodeRecord(PipeSize("K", 1, "A", 10)));
  dir.WriteBytes("0003.ftb", std::string(147, 'x'));  // unreadable, still taken
  dir.WriteBytes("0004.FTB", "");                     // empty and in capitals, still taken
  dir.WriteBytes("notes.ftb", "x");
  // Numbers 1 to 4 are taken, so 5 is the first gap. The file numbered 10 does not push the answer
  // to 11, and notes.ftb has no number to count.
  EXPECT_EQ(FirstFreePipeLibraryNumber(dir.path()), 5);
  // The names come in order of number and spelled as they are on disk, capitals included.
  EXPECT_EQ(PipeLibraryFileNames(dir.path()),
            (std::vector<std::string>{"0001.ftb", "0002.ftb", "0003.ftb", "0004.FTB", "0010.ftb"}));
}

TEST(CheckTubeEntry, RefusesWhatNoPipeCanBe) {
  const TubeRecord sound = [] {
    TubeRecord r = PipeSize("K", 1, "DN15", 16.1f);
    r.OuterDiam = 21.3f;
    r.WeightPerM = 1.2f;
    r.SpecGrav = 7850;
    return r;
  }();
  // An empty result means the entry is accepted. The starting record has to pass, or a case below
  // could be refused for a fault it did not introduce.
  EXPECT_FALSE(CheckTubeEntry(sound));
  struct Case {
    const char* what;
    // A plain function pointer is enough, since the lambdas capture nothing. Each one spoils a
    // single value of a fresh copy.
    void (*spoil)(TubeRecord&);
    TubeField field;
  };
  // An outer diameter of 0 also leaves the bore of 16.1 outside it, yet the outer diameter must be
  // named: a value's own range is judged before the two diameters are compared. When they are
  // merely equal, the inner one is blamed.
  const Case cases[] = {
      {"no size label", [](TubeRecord& r) { r.NominalSize = "  "; }, kTubeNominalSize},
      {"label too long", [](TubeRecord& r) { r.NominalSize = "DN15-ΜΑΚΡΥ-ΟΝΟΜΑ"; }, kTubeNominalSize},
      {"label not Greek or Latin", [](TubeRecord& r) { r.NominalSize = "管"; }, kTubeNominalSize},
      {"outer 0", [](TubeRecord& r) { r.OuterDiam = 0; }, kTubeOuterDiam},
      {"inner negative", [](TubeRecord& r) { r.InnerDiam = -1; }, kTubeInnerDiam},
      {"area 0", [](TubeRecord& r) { r.BoreArea = 0; }, kTubeBoreArea},
      {"weight 0", [](TubeRecord& r) { r.WeightPerM = 0; }, kTubeWeightPerM},
      {"bore not inside", [](TubeRecord& r) { r.InnerDiam = r.OuterDiam; }, kTubeInnerDiam},
      {"roughness negative", [](TubeRecord& r) { r.Roughness = -0.01f; }, kTubeRoughness},
      {"density negative", [](TubeRecord& r) { r.SpecGrav = -1; }, kTubeSpecGrav},
      {"infinite outer", [](TubeRecord& r) { r.OuterDiam = std::numeric_limits<float>::infinity(); }, kTubeOuterDiam},
  };
  for (const Case& c : cases) {
    TubeRecord r = sound;
    c.spoil(r);
    std::optional<TubeEntryProblem> problem = CheckTubeEntry(r);
    // Has to be an ASSERT, because the next line reads through the optional.
    ASSERT_TRUE(problem) << c.what;
    EXPECT_EQ(problem->field, c.field) << c.what;
    EXPECT_FALSE(problem->text.empty());
  }
  // Zero is the edge of what roughness may be; unlike the diameters, the area and the weight, it
  // is refused only below zero.
  TubeRecord smooth = sound;
  smooth.Roughness = 0;
  EXPECT_FALSE(CheckTubeEntry(smooth));
}

TEST(BoreArea, TheEditorsWholeMm2AndAreasThatBelongToTheBore) {
  // The area is π·d²/4 rounded to the nearest whole number: 314.16 gives 314, 301.72 gives 302 and
  // 0.196 gives 0. A bore that small therefore yields an area that CheckTubeEntry refuses.
  EXPECT_EQ(BoreAreaOf(20.0f), 314);
  EXPECT_EQ(BoreAreaOf(19.6f), 302);
  EXPECT_EQ(BoreAreaOf(0.5f), 0);
  struct Case {
    double area;
    float bore;
    bool fits;
  };
  // For a bore of 20 the exact area is 314.159, so 314.65 is 0.49 away and fits, while 313.6 is
  // 0.56 away and does not. For 1000 it is 785398.16, and there 785399 fits although 0.84 away,
  // but 785396 at 2.16 does not: the allowance is wider for large areas.
  const Case cases[] = {
      {314, 20.0f, true},          {314.16, 20.0f, true},      {314.65, 20.0f, true},   // within half a mm²
      {314.16, 19.6f, false},      {313.6, 20.0f, false},      {301.72, 19.6f, true},   // a bore changed, an area typed
      {1017.88, 36.0f, true},      {785398.2f, 1000.0f, true}, {785399, 1000.0f, true}, // a wide bore in single precision
      {785396, 1000.0f, false},    {0, 20.0f, false},
  };
  for (const Case& c : cases) EXPECT_EQ(AreaFitsBore(c.area, c.bore), c.fits) << c.area << " for " << c.bore;
}

TEST(MaterialList, NamesAreAppendedOnceAndReadWithoutQuotes) {
  TempFolder dir;
  std::vector<std::string> names;
  EXPECT_EQ(ReadMaterialList(dir.path(), names), FileStatus::Missing);
  // The status is Ok whether or not the name was new, so this flag is what tells the two apart.
  bool added = false;
  ASSERT_EQ(AddMaterial(dir.path(), "ΧΑΛΚΟΣ", added), FileStatus::Ok);
  EXPECT_TRUE(added);
  dir.WriteBytes("Material.mtr", dir.ReadBytes("Material.mtr") + "\"STEEL\"");  // a last line without its end
  ASSERT_EQ(AddMaterial(dir.path(), "STEEL", added), FileStatus::Ok);
  EXPECT_FALSE(added);
  // The last line still lacks its end here. It must be closed before the new name is written, or
  // both names would run together on one line.
  ASSERT_EQ(AddMaterial(dir.path(), "PE-X", added), FileStatus::Ok);
  EXPECT_TRUE(added);
  EXPECT_EQ(dir.ReadBytes("Material.mtr"), "\"ΧΑΛΚΟΣ\"\r\n\"STEEL\"\r\n\"PE-X\"\r\n");
  ASSERT_EQ(ReadMaterialList(dir.path(), names), FileStatus::Ok);
  EXPECT_EQ(names, (std::vector<std::string>{"ΧΑΛΚΟΣ", "STEEL", "PE-X"}));
}

}  // namespace
}  // namespace flumen
