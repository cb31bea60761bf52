// The tee and cross cases.
#include "common/tee_cases.h"

namespace flumen {

namespace {

// By letter: branch, straight-passage, counter-flow, junction tees added.
constexpr std::array<TeeCase, kLastTeeCase - kFirstTeeCase + 1> kTeeCases = {{
    {'A', {0, 1, 0, 0}},  // tee dividing, incoming run
    {'B', {0, 0, 0, 0}},  // tee dividing, outgoing run
    {'C', {1, 0, 0, 0}},  // tee dividing, outgoing branch
    {'D', {0, 0, 0, 1}},  // tee joining, incoming run
    {'E', {0, 0, 0, 1}},  // tee joining, outgoing run
    {'F', {0, 0, 0, 0}},  // tee joining, incoming branch
    {'G', {0, 0, 1, 0}},  // tee fed from the branch, left leg
    {'H', {0, 0, 1, 0}},  // tee fed from the branch, right leg
    {'I', {0, 0, 0, 0}},  // tee fed from the branch, the branch
    {'J', {0, 1, 0, 0}},  // tee draining to the branch, left leg
    {'K', {0, 1, 0, 0}},  // tee draining to the branch, right leg
    {'L', {1, 0, 0, 0}},  // tee draining to the branch, the branch
    {'M', {0, 2, 0, 0}},  // cross dividing, incoming leg
    {'N', {1, 0, 0, 0}},  // cross dividing, top leg
    {'O', {0, 0, 0, 0}},  // cross dividing, straight on
    {'P', {1, 0, 0, 0}},  // cross dividing, bottom leg
    {'Q', {1, 0, 0, 1}},  // cross joining, left leg
    {'R', {0, 2, 0, 0}},  // cross joining, top leg straight on to the outlet (the form's count)
    {'S', {1, 0, 0, 1}},  // cross joining, right leg
    {'T', {0, 0, 0, 0}},  // cross joining, outlet
}};

constexpr TeeCase kGridCaseR = {'R', {0, 1, 0, 0}};

// X11 key code of the Q key, which carries the colon on a Greek layout.
constexpr uint32_t kX11KeyCodeQ = 24;

struct GreekKey {
  char32_t capital;
  char32_t small;
  char latin;
};

// The Greek letters on the keys of the Latin letters A to T (the Q key has none).
constexpr std::array<GreekKey, 19> kGreekKeys = {{
    {U'Α', U'α', 'A'}, {U'Β', U'β', 'B'}, {U'Ψ', U'ψ', 'C'}, {U'Δ', U'δ', 'D'}, {U'Ε', U'ε', 'E'},
    {U'Φ', U'φ', 'F'}, {U'Γ', U'γ', 'G'}, {U'Η', U'η', 'H'}, {U'Ι', U'ι', 'I'}, {U'Ξ', U'ξ', 'J'},
    {U'Κ', U'κ', 'K'}, {U'Λ', U'λ', 'L'}, {U'Μ', U'μ', 'M'}, {U'Ν', U'ν', 'N'}, {U'Ο', U'ο', 'O'},
    {U'Π', U'π', 'P'}, {U'Ρ', U'ρ', 'R'}, {U'Σ', U'σ', 'S'}, {U'Τ', U'τ', 'T'},
}};

}  // namespace

std::optional<TeeCase> FindTeeCase(char letter, TeePicker picker) {
  if (letter < kFirstTeeCase || letter > kLastTeeCase) return std::nullopt;
  if (picker == TeePicker::SectionGrid && letter == kGridCaseR.letter) return kGridCaseR;
  return kTeeCases[static_cast<size_t>(letter - kFirstTeeCase)];
}

bool AddTeeCase(const TeeCase& teeCase, TeeCounts& counts) {
  TeeCounts sum = counts;
  for (int k = 0; k < kTeeKinds; ++k) {
    sum[k] += teeCase.added[k];
    if (sum[k] > kMaxFittingCount) return false;
  }
  counts = sum;
  return true;
}

char32_t LatinLetterOfGreekKey(char32_t character) {
  for (const GreekKey& key : kGreekKeys)
    if (character == key.capital || character == key.small) return static_cast<char32_t>(key.latin);
  return character;
}

std::optional<char> TeeLetterOfKey(char32_t character, uint32_t scanCode) {
  if ((character == U':' || character == U';') && scanCode == kX11KeyCodeQ) return 'Q';
  char32_t latin = LatinLetterOfGreekKey(character);
  if (latin >= U'a' && latin <= U'z') latin = latin - U'a' + U'A';
  if (latin < static_cast<char32_t>(kFirstTeeCase) || latin > static_cast<char32_t>(kLastTeeCase)) return std::nullopt;
  return static_cast<char>(latin);
}

}  // namespace flumen
