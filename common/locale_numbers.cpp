// Locale numbers: reading and writing numbers with the locale's separators.
#include "common/locale_numbers.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "common/c_numbers.h"
#include "common/units.h"

namespace flumen {
namespace {

constexpr int kSingleDigits = 7;   // significant digits shown of a single-precision value
constexpr int kDoubleDigits = 15;  // and of a double

char DecimalOf(const LocaleSeparators& s) { return s.DecimalChar > 0 ? static_cast<char>(s.DecimalChar) : '.'; }
char ThousandsOf(const LocaleSeparators& s) { return s.ThousandsChar > 0 ? static_cast<char>(s.ThousandsChar) : ','; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "." as decimal point whatever the process locale; a text out of a double's range as strtod
// gives it.
double ReadPointNumber(const std::string& t) {
  double value = 0;
  auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (error == std::errc()) return value;
  return ReadCNumber(t.c_str());
}

std::string_view TrimBlanksAndTabs(std::string_view t) {
  size_t first = t.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  size_t last = t.find_last_not_of(" \t");
  return t.substr(first, last - first + 1);
}

// Digits with an optional leading minus and at most one "."; anything else reads 0.
double ReadPlainNumber(const std::string& t) {
  size_t at = (!t.empty() && t[0] == '-') ? 1 : 0;
  bool digits = false, point = false;
  for (size_t i = at; i < t.size(); ++i) {
    if (IsDigit(t[i])) digits = true;
    else if (t[i] == '.' && !point) point = true;
    else return 0;
  }
  if (!digits) return 0;
  return ReadPointNumber(t);
}

// The leading number of a text read the fixed way: blanks anywhere ignored, "." as decimal
// point, an optional exponent (E or D), or a hexadecimal (&H) or octal (&O) prefix.
double ReadLeadingNumber(std::string_view text) {
  std::string t;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') t.push_back(c);
  if (t.size() >= 2 && t[0] == '&') {
    int base = (t[1] == 'H' || t[1] == 'h') ? 16 : (t[1] == 'O' || t[1] == 'o') ? 8 : 0;
    if (base == 0) return 0;
    long long value = 0;
    std::from_chars(t.data() + 2, t.data() + t.size(), value, base);
    return static_cast<double>(value);
  }
  size_t i = 0;
  std::string number;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) number.push_back(t[i++]);
  size_t digitsAt = number.size();
  while (i < t.size() && IsDigit(t[i])) number.push_back(t[i++]);
  if (i < t.size() && t[i] == '.') {
    number.push_back(t[i++]);
    while (i < t.size() && IsDigit(t[i])) number.push_back(t[i++]);
  }
  if (number.find_first_of("0123456789", digitsAt) == std::string::npos) return 0;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) exponent.push_back(t[j++]);
    size_t expDigits = j;
    while (j < t.size() && IsDigit(t[j])) exponent.push_back(t[j++]);
    if (j > expDigits) number += exponent;
  }
  return ReadPointNumber(number);
}

// "-1,5E-07" under Greek settings: digits, the locale's decimal character, digits, an exponent.
std::optional<double> ReadLocaleExponentForm(std::string_view t, char decimal) {
  size_t i = 0;
  std::string number;
  if (i < t.size() && t[i] == '-') number.push_back(t[i++]);
  size_t whole = i;
  while (i < t.size() && IsDigit(t[i])) number.push_back(t[i++]);
  if (i == whole) return std::nullopt;
  if (i < t.size() && t[i] == decimal) {
    number.push_back('.');
    size_t fraction = ++i;
    while (i < t.size() && IsDigit(t[i])) number.push_back(t[i++]);
    if (i == fraction) return std::nullopt;
  }
  if (i >= t.size() || (t[i] != 'E' && t[i] != 'e')) return std::nullopt;
  number.push_back('e');
  ++i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) number.push_back(t[i++]);
  size_t exponent = i;
  while (i < t.size() && IsDigit(t[i])) number.push_back(t[i++]);
  if (i == exponent || i != t.size()) return std::nullopt;
  return ReadPointNumber(number);
}

// Digits and exponent of the value rounded to `precision` significant digits (at most 15).
struct Digits {
  bool negative = false;
  char digits[kDoubleDigits];  // no trailing zeros
  size_t count = 0;
  int exponent = 0;  // of the first digit
};

Digits SignificantDigits(double value, int precision) {
  char buffer[64];
  // As printf's "%.*e", without its locale and stream machinery.
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision - 1);
  std::string_view text(buffer, static_cast<size_t>(written.ptr - buffer));
  Digits out;
  if (!text.empty() && text[0] == '-') {
    out.negative = true;
    text.remove_prefix(1);
  }
  size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (IsDigit(c)) out.digits[out.count++] = c;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), out.exponent);
  while (out.count > 1 && out.digits[out.count - 1] == '0') --out.count;
  return out;
}

// Plain digits while the exponent stays within the type's display precision (7 digits for a
// float, 15 for a double), else the exponent form such as 1.5E-07. Written into a buffer of its
// own: the longest text is a sign, 15 digits, a decimal character and an exponent of three.
std::string GeneralForm(const Digits& s, int precision, char decimal) {
  char out[40];
  char* at = out;
  if (s.negative) *at++ = '-';
  const char* d = s.digits;
  const size_t count = s.count;
  if (s.exponent >= precision || s.exponent < -5) {
    *at++ = d[0];
    if (count > 1) {
      *at++ = decimal;
      at = std::copy(d + 1, d + count, at);
    }
    *at++ = 'E';
    *at++ = s.exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(s.exponent);
    if (magnitude < 10) *at++ = '0';  // two digits at least
    at = std::to_chars(at, out + sizeof out, magnitude).ptr;
    return std::string(out, at);
  }
  if (s.exponent >= 0) {
    const size_t whole = static_cast<size_t>(s.exponent) + 1;
    at = std::copy(d, d + std::min(count, whole), at);
    if (count < whole) at = std::fill_n(at, whole - count, '0');
    if (count > whole) {
      *at++ = decimal;
      at = std::copy(d + whole, d + count, at);
    }
    return std::string(out, at);
  }
  *at++ = decimal;
  at = std::fill_n(at, -s.exponent - 1, '0');
  at = std::copy(d, d + count, at);
  return std::string(out, at);
}

// 10 to the power of the significant digits shown: a whole number below it shows all its
// digits, as plain digits.
double WholeNumberLimit(int precision) { return precision == kSingleDigits ? 1e7 : 1e15; }

std::string NonFiniteText(double value) { return std::isnan(value) ? "NaN" : (value > 0 ? "Inf" : "-Inf"); }

// A value that is not a whole number below the limit: apart, so that the whole numbers cost
// only their digits.
[[gnu::noinline]] std::string NotWholeText(const LocaleSeparators& separators, double value, int precision) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  return GeneralForm(SignificantDigits(value, precision), precision, DecimalOf(separators));
}

// As many significant digits as the type carries for display: 7 for a single, 15 for a double.
std::string FloatToText(const LocaleSeparators& separators, double value, int precision) {
  if (value == 0) return "0";
  // Whole numbers, most numbers of the tables, need no rounding; below the limit a whole number
  // is its own integer part (NaN and the infinities are not below it).
  if (std::fabs(value) < WholeNumberLimit(precision)) {
    const auto whole = static_cast<long long>(value);
    if (static_cast<double>(whole) == value) {
      char buffer[24];
      auto written = std::to_chars(buffer, buffer + sizeof buffer, whole);
      return std::string(buffer, written.ptr);
    }
  }
  return NotWholeText(separators, value, precision);
}

// Plain digits with an optional leading minus and at most one decimal character (no thousands
// character), as NumberToText writes them; none for any other text.
std::optional<double> ReadSimpleNumber(std::string_view t, char decimal) {
  constexpr size_t kLongestSimple = 64;
  if (t.empty() || t.size() > kLongestSimple) return std::nullopt;
  char plain[kLongestSimple];
  bool digits = false, point = false;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (IsDigit(c)) digits = true;
    else if (c == decimal && !point) point = true;
    else if (!(c == '-' && i == 0)) return std::nullopt;
    plain[i] = c == decimal ? '.' : c;
  }
  if (!digits) return std::nullopt;
  double value = 0;
  auto [end, error] = std::from_chars(plain, plain + t.size(), value);
  if (error != std::errc() || end != plain + t.size()) return std::nullopt;
  return value;
}

}  // namespace

void DetectSeparators(LocaleSeparators& separators, std::string_view formatted) {
  // The expected shape is seven characters, "2?500?0".
  if (formatted.size() == 7 && !IsDigit(formatted[1]) && !IsDigit(formatted[5])) {
    separators.ThousandsChar = static_cast<unsigned char>(formatted[1]);
    separators.DecimalChar = static_cast<unsigned char>(formatted[5]);
    return;
  }
  // No grouping, or a separator of more than one byte: take the last separator found as the
  // decimal one and the other standard character as the thousands one.
  size_t last = formatted.find_last_not_of("0123456789");
  char decimal = (last != std::string_view::npos && static_cast<unsigned char>(formatted[last]) < 0x80)
                     ? formatted[last] : '.';
  separators.DecimalChar = static_cast<unsigned char>(decimal);
  separators.ThousandsChar = decimal == ',' ? '.' : ',';
}

void DetectEnvironmentSeparators(LocaleSeparators& separators) {
  std::string sample = "2500.0";
  if (const locale_t named = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0))) {
    sample = std::string("2") + nl_langinfo_l(THOUSEP, named) + "500" + nl_langinfo_l(RADIXCHAR, named) + "0";
    freelocale(named);
  }
  DetectSeparators(separators, sample);
}

namespace {
// Up to 15 digits a double holds exactly, as the reading of the text gives it.
constexpr size_t kLongestExactWhole = 15;

// A text of plain digits, with an optional leading minus: the whole numbers of the tables.
std::optional<double> ReadPlainWhole(std::string_view t) {
  const bool negative = !t.empty() && t.front() == '-';
  if (negative) t.remove_prefix(1);
  if (t.empty() || t.size() > kLongestExactWhole) return std::nullopt;
  long long whole = 0;
  for (char c : t) {
    // Below '0' wraps round to a large number: one comparison tells a digit.
    const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
    if (digit > 9) return std::nullopt;
    whole = whole * 10 + digit;
  }
  const double value = static_cast<double>(whole);
  return negative ? -value : value;
}
}  // namespace

namespace {
// "." and "," are both decimal keys: a keypad gives either, whatever the desktop.
bool IsSeparator(const LocaleSeparators& s, char c) {
  return c == '.' || c == ',' || c == DecimalOf(s) || c == ThousandsOf(s);
}

// The character that marks the fraction of a number text: the locale's decimal character when
// the text holds it, or separators of two kinds (the locale's reading: "1.234,5" under Greek
// settings); otherwise the one separator the text holds, so that "3.5" and "3,5" are alike;
// 0 for a text without separators.
char FractionCharOf(const LocaleSeparators& s, std::string_view text) {
  const char decimal = DecimalOf(s);
  char only = 0;
  for (char c : text) {
    if (!IsSeparator(s, c)) continue;
    if (c == decimal) return decimal;
    if (only == 0) only = c;
    else if (c != only) return decimal;
  }
  return only;
}

// Any text but a plain whole number; apart, so that reading one of those (most texts of the
// tables) costs no more than its digits.
[[gnu::noinline]] double ParseNotWhole(const LocaleSeparators& separators, std::string_view text) {
  const char decimal = DecimalOf(separators);
  const char fraction = FractionCharOf(separators, text);
  if (fraction != 0 && std::count(text.begin(), text.end(), fraction) >= 2) return 0;
  std::string_view t = TrimBlanksAndTabs(text);
  if (t.empty()) return 0;
  if (std::optional<double> simple = ReadSimpleNumber(t, decimal)) return *simple;
  bool accepted = false, foreign = false;
  for (char c : t) {
    if (IsDigit(c) || IsSeparator(separators, c) || c == '-') accepted = true;
    else foreign = true;
    if (accepted && foreign) break;
  }
  if (!accepted) return 0;
  if (foreign) {
    // The exponent form that NumberToText writes carries the locale's decimal character.
    if (std::optional<double> v = ReadLocaleExponentForm(t, decimal)) return *v;
    return ReadLeadingNumber(t);
  }

  // One separator marks the fraction whichever key gave it; beside the other kind it is the
  // locale's grouping, skipped wherever it stands.
  std::string plain;
  for (char c : t) {
    if (c == fraction) plain.push_back('.');
    else if (!IsSeparator(separators, c)) plain.push_back(c);
  }
  return ReadPlainNumber(plain);
}
}  // namespace

double ParseNumber(const LocaleSeparators& separators, std::string_view text) {
  if (std::optional<double> whole = ReadPlainWhole(text)) return *whole;
  return ParseNotWhole(separators, text);
}

std::optional<double> ReadNumberText(const LocaleSeparators& separators, std::string_view text) {
  const std::string_view t = TrimBlanksAndTabs(text);
  bool digits = false;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (IsDigit(c)) digits = true;
    else if (!IsSeparator(separators, c) && !(c == '-' && i == 0)) return std::nullopt;
  }
  if (!digits || CountDecimalSeparators(separators, t) > 1) return std::nullopt;
  return ParseNumber(separators, t);
}

std::string WithLocaleDecimal(const LocaleSeparators& separators, std::string_view text) {
  std::string out(text);
  const char decimal = DecimalOf(separators);
  const char fraction = FractionCharOf(separators, text);
  if (fraction == 0 || fraction == decimal || std::count(out.begin(), out.end(), fraction) != 1) return out;
  std::replace(out.begin(), out.end(), fraction, decimal);
  return out;
}

std::string UngroupedNumberText(const LocaleSeparators& separators, std::string_view text) {
  const char decimal = DecimalOf(separators);
  const bool grouped = text.find(ThousandsOf(separators)) != std::string_view::npos &&
                       std::count(text.begin(), text.end(), decimal) == 1;
  return grouped ? StripThousandsSeparators(separators, text) : std::string(text);
}

bool IsDecimalKey(const LocaleSeparators& separators, char32_t c) {
  return c == U'.' || c == U',' || c == static_cast<char32_t>(static_cast<unsigned char>(DecimalOf(separators)));
}

std::string NumberToText(const LocaleSeparators& separators, float value) {
  // A whole single below the limit, most values of the tables, as the integer it is; 0 and -0
  // alike show "0".
  if (std::fabs(value) < static_cast<float>(WholeNumberLimit(kSingleDigits))) {
    const auto whole = static_cast<int32_t>(value);
    if (static_cast<float>(whole) == value) return std::to_string(whole);
  }
  return FloatToText(separators, value, kSingleDigits);
}
std::string NumberToText(const LocaleSeparators& separators, double value) {
  return FloatToText(separators, value, kDoubleDigits);
}
std::string NumberToText(const LocaleSeparators&, int value) { return std::to_string(value); }

std::string FormatNumber(const LocaleSeparators& separators, double value, int decimals, bool grouping) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  const char decimal = DecimalOf(separators);
  char buffer[400];  // every digit of the largest double
  if (decimals < 0) {
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, kSingleDigits);
    std::string text(buffer, written.ptr);
    // A value that rounds to zero shows no sign.
    if (text == "-0") text = "0";
    std::replace(text.begin(), text.end(), '.', decimal);
    return text;
  }
  // The digits of the whole number of steps kept, so that no second rounding can differ.
  const double steps = HalfUpSteps(value, decimals);
  auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(steps), std::chars_format::fixed, 0);
  // Beyond any study's numbers (steps past the largest double): the value as it is.
  if (!std::isfinite(steps) || written.ec != std::errc()) return NumberToText(separators, value);
  std::string digits(buffer, written.ptr);
  if (digits.size() <= static_cast<size_t>(decimals)) digits.insert(0, decimals + 1 - digits.size(), '0');
  const size_t wholeDigits = digits.size() - decimals;
  std::string out = steps < 0 ? "-" : "";
  for (size_t i = 0; i < wholeDigits; ++i) {
    if (grouping && i > 0 && (wholeDigits - i) % 3 == 0) out.push_back(ThousandsOf(separators));
    out.push_back(digits[i]);
  }
  if (decimals > 0) out += decimal + digits.substr(wholeDigits);
  return out;
}

int CountDecimalSeparators(const LocaleSeparators& separators, std::string_view text) {
  const char fraction = FractionCharOf(separators, text);
  return fraction == 0 ? 0 : static_cast<int>(std::count(text.begin(), text.end(), fraction));
}

std::string StripThousandsSeparators(const LocaleSeparators& separators, std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ThousandsOf(separators)) out.push_back(c);
  return out;
}

void ForceStandardSeparators(LocaleSeparators& separators) {
  separators.SavedDecimalChar = separators.DecimalChar;
  separators.SavedThousandsChar = separators.ThousandsChar;
  if (separators.DecimalChar == ',' || separators.DecimalChar == '.') separators.DecimalChar = '.';
  if (separators.ThousandsChar == '.' || separators.ThousandsChar == ',') separators.ThousandsChar = ',';
}

void RestoreSeparators(LocaleSeparators& separators) {
  separators.DecimalChar = separators.SavedDecimalChar;
  separators.ThousandsChar = separators.SavedThousandsChar;
}

}  // namespace flumen
