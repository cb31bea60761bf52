// Numbers read from and written to texts with the locale's decimal and thousands characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/study_state.h"

namespace flumen {

// Learns the separators from 2500 formatted with the pattern "#,##0.0" by the system locale
// ("2,500.0" English, "2.500,0" Greek).
void DetectSeparators(LocaleSeparators& separators, std::string_view formatted2500);
// The same from the locale the environment names (LC_ALL, LC_NUMERIC, LANG), for the tools that
// run without a desktop library; the "C" locale's when it names none that is installed.
void DetectEnvironmentSeparators(LocaleSeparators& separators);

// Text to number. Blanks around the text are ignored. In a text of digits, separators and "-"
// one separator of either kind, "." or ",", marks the fraction on any desktop ("3.5" and "3,5"
// are 3.5); a text holding both kinds reads the locale's way, its thousands character skipped
// ("1.234,5" Greek and "1,234.5" English are 1234.5). Two or more of the character that marks
// the fraction ("12,5,1", or "1.234.567" under Greek settings) give 0. A text mixing in other
// characters gives its leading number read with "." (or, in the exponent form NumberToText
// writes, with the locale's decimal character).
double ParseNumber(const LocaleSeparators& separators, std::string_view text);

// A box's text as a whole number, or nothing when it is not one ("9-9", "1,2,3", "-", "abc",
// empty): blanks around it, an optional leading "-", digits and separators that ParseNumber
// reads as one number, which it gives.
std::optional<double> ReadNumberText(const LocaleSeparators& separators, std::string_view text);

// A number typed with the other decimal key ("3.5" on a Greek desktop) as the locale writes it
// ("3,5"); any other text as it stands.
std::string WithLocaleDecimal(const LocaleSeparators& separators, std::string_view text);
// A number shown grouped with its decimals ("1.815,0") without the grouping, for editing; any
// other text as it stands ("1.815" alone may be a typed 1.815).
std::string UngroupedNumberText(const LocaleSeparators& separators, std::string_view text);
// Whether a typed character is a decimal key: "." and "," on every desktop.
bool IsDecimalKey(const LocaleSeparators& separators, char32_t c);

// The value with at most 7 significant digits for a single and 15 for a double, no trailing
// zeros, the locale's decimal character, no grouping, no leading zero (".5") and the exponent
// form for very large or small values: 1/3 as a single is ",3333333" under Greek settings.
std::string NumberToText(const LocaleSeparators& separators, float value);
std::string NumberToText(const LocaleSeparators& separators, double value);
std::string NumberToText(const LocaleSeparators& separators, int value);

// The one text of a number with fixed decimals, for windows and reports alike: the value rounded
// half up as results are stored (⌊x·10ⁿ + 0.5⌋, so 0.125 shows "0,13" and -0.125 "-0,12"), the
// locale's decimal character, and the thousands character when `grouping` ("#,##0.0" is
// decimals 1 with grouping; "0.00" decimals 2 without). Decimals below 0: up to seven
// significant digits with a leading zero and no grouping, as a report cell without fixed
// decimals shows a number ("0,8", "1,5e-07").
std::string FormatNumber(const LocaleSeparators& separators, double value, int decimals, bool grouping = true);

// The number of the characters that mark the fraction of the text (as ParseNumber reads it): two
// or more make it unreadable.
int CountDecimalSeparators(const LocaleSeparators& separators, std::string_view text);
std::string StripThousandsSeparators(const LocaleSeparators& separators, std::string_view text);

// "." and "," for the length of a recalculation, then back.
void ForceStandardSeparators(LocaleSeparators& separators);
void RestoreSeparators(LocaleSeparators& separators);

}  // namespace flumen
