// The tee and cross cases: the counts each adds, the 16-bit limit and the letter of a key on a
// Latin or a Greek layout.
#include <gtest/gtest.h>

#include "common/tee_cases.h"

namespace flumen {
namespace {

TEST(TeeCases, NoCountPassesTheSixteenBitField) {
  TeeCounts counts{kMaxFittingCount - 1, 0, 0, kMaxFittingCount};
  EXPECT_TRUE(AddTeeCase(*FindTeeCase('C', TeePicker::SectionForm), counts));  // branch to the limit
  EXPECT_EQ(counts[0], kMaxFittingCount);
  const TeeCounts full = counts;
  EXPECT_FALSE(AddTeeCase(*FindTeeCase('Q', TeePicker::SectionGrid), counts));  // branch and junction both full
  EXPECT_EQ(counts, full);
  EXPECT_TRUE(AddTeeCase(*FindTeeCase('B', TeePicker::SectionForm), counts));  // adds nothing
  EXPECT_FALSE(FindTeeCase('U', TeePicker::SectionGrid));
  EXPECT_FALSE(FindTeeCase('a', TeePicker::SectionForm));
}

// The grid's picker counts every case as the form's does, but R: one straight-passage tee, not two.
TEST(TeeCases, TheTwoPickersDifferOnlyInR) {
  for (char letter = kFirstTeeCase; letter <= kLastTeeCase; ++letter) {
    SCOPED_TRACE(letter);
    const TeeCounts form = FindTeeCase(letter, TeePicker::SectionForm)->added;
    const TeeCounts grid = FindTeeCase(letter, TeePicker::SectionGrid)->added;
    if (letter == 'R') {
      EXPECT_EQ(form, (TeeCounts{0, 2, 0, 0}));
      EXPECT_EQ(grid, (TeeCounts{0, 1, 0, 0}));
    } else {
      EXPECT_EQ(form, grid);
    }
  }
}

TEST(TeeLetterOfKey, LatinAndGreekLayoutsGiveTheSameLetter) {
  const std::pair<char32_t, char> cases[] = {{U'A', 'A'}, {U'm', 'M'}, {U'T', 'T'}, {U'Α', 'A'}, {U'Ψ', 'C'},
                                             {U'δ', 'D'}, {U'Ξ', 'J'}, {U'Μ', 'M'}, {U'Σ', 'S'}, {U'τ', 'T'}};
  for (const auto& [key, letter] : cases) EXPECT_EQ(TeeLetterOfKey(key), letter) << static_cast<int>(key);
  for (char32_t other : {U'U', U'Z', U'Ω', U'1', U':'}) EXPECT_FALSE(TeeLetterOfKey(other)) << static_cast<int>(other);
  // The Greek layout puts the colon on the Q key.
  EXPECT_EQ(TeeLetterOfKey(U':', 24), 'Q');
  EXPECT_EQ(LatinLetterOfGreekKey(U'Λ'), U'L');
  EXPECT_EQ(LatinLetterOfGreekKey(U'L'), U'L');
}

}  // namespace
}  // namespace flumen
