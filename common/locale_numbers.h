// Numbers read from and written to texts with the locale's decimal and thousands characters.
#pragma once

#include <string>
#include <string_view>

#include "common/study_state.h"

namespace flumen {

// Learns the separators from 2500 formatted with the pattern "#,##0.0" by the system locale
// ("2,500.0" English, "2.500,0" Greek).
void DetectSeparators(LocaleSeparators& separators, std::string_view formatted2500);

// Text to number. Blanks around the text are ignored. A text of digits, separators and "-"
// reads the locale's way; when it holds no decimal character but the other separator once,
// that one is taken as the decimal point, so "12.5" and "12,5" both read 12.5 under Greek
// settings. A text mixing in other characters gives its leading number read with ".". Two or
// more decimal characters give 0.
double ParseNumber(const LocaleSeparators& separators, std::string_view text);

// Shortest text that reads back to the same value, with the locale's decimal character, no
// grouping, no leading zero (".5") and the exponent form for very large or small values.
std::string NumberToText(const LocaleSeparators& separators, float value);
std::string NumberToText(const LocaleSeparators& separators, double value);
std::string NumberToText(const LocaleSeparators& separators, int value);

// Fixed decimals, half away from zero, with the thousands character when `grouping`
// ("#,##0.0" is decimals 1 with grouping; "0.00" decimals 2 without).
std::string FormatNumber(const LocaleSeparators& separators, double value, int decimals, bool grouping = true);

// The number of the locale's decimal characters in the text: two or more make it unreadable.
int CountDecimalSeparators(const LocaleSeparators& separators, std::string_view text);
std::string StripThousandsSeparators(const LocaleSeparators& separators, std::string_view text);

// "." and "," for the length of a recalculation, then back.
void ForceStandardSeparators(LocaleSeparators& separators);
void RestoreSeparators(LocaleSeparators& separators);

}  // namespace flumen
