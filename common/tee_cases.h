// The twenty tee and cross cases A to T: which of a section's four tee counts a fitting adds to,
// depending on the leg of the fitting the section is. One table for the picker windows and the
// quick keys of the section editors.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace flumen {

// The four tee counts of a section, in the order of the section form's boxes Txt11 to Txt14.
enum class TeeKind { Branch = 0, Straight = 1, CounterFlow = 2, Junction = 3 };
constexpr int kTeeKinds = 4;
using TeeCounts = std::array<int, kTeeKinds>;

// A 16-bit count field holds at most this many fittings.
constexpr int kMaxFittingCount = 32767;

constexpr char kFirstTeeCase = 'A';
constexpr char kLastTeeCase = 'T';

struct TeeCase {
  char letter;
  TeeCounts added;  // by TeeKind
};

// The two pickers count the same cases alike but for R, the top leg of a joining cross: the
// section form's picker adds two straight-passage tees, the grid's one.
enum class TeePicker { SectionForm, SectionGrid };

// The case of a letter A..T (capital Latin) as the picker counts it; none for any other letter.
std::optional<TeeCase> FindTeeCase(char letter, TeePicker picker);

// Adds the case's counts, each at most kMaxFittingCount; false, and the counts unchanged, when
// a sum would pass it.
bool AddTeeCase(const TeeCase& teeCase, TeeCounts& counts);

// The tee letter a key stands for, on a Latin or a Greek keyboard layout: the Latin capitals A
// to T and the Greek capital on the same key. `scanCode` is the X11 key code when the platform
// gives one (0 otherwise): the Greek layout has no letter on the Q key, only the colon.
std::optional<char> TeeLetterOfKey(char32_t character, uint32_t scanCode = 0);

// The Latin letter on the key of a Greek capital letter (Λ -> L, Δ -> D); the character itself
// for anything else. For the Ctrl and Shift letter keys of the forms.
char32_t LatinLetterOfGreekKey(char32_t character);

}  // namespace flumen
