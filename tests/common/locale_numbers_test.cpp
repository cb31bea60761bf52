// Numbers read and written under Greek and English settings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <random>

#include "common/locale_numbers.h"
#include "common/units.h"
#include "common/working_study.h"
#include "desktop_locale.h"
#include "test_support.h"
#include "typed_numbers.h"

namespace flumen {
namespace {

LocaleSeparators Greek() {
  LocaleSeparators s;
  DetectSeparators(s, "2.500,0");
  return s;
}
LocaleSeparators English() {
  LocaleSeparators s;
  DetectSeparators(s, "2,500.0");
  return s;
}

TEST(DetectSeparators, ReadsTheSecondAndSixthCharacters) {
  EXPECT_EQ(Greek().DecimalChar, 44);
  EXPECT_EQ(Greek().ThousandsChar, 46);
  EXPECT_EQ(English().DecimalChar, 46);
  EXPECT_EQ(English().ThousandsChar, 44);
  LocaleSeparators noGrouping;
  DetectSeparators(noGrouping, "2500,0");
  EXPECT_EQ(noGrouping.DecimalChar, ',');
  EXPECT_EQ(noGrouping.ThousandsChar, '.');
  LocaleSeparators wideGrouping;  // a grouping character of more than one byte
  DetectSeparators(wideGrouping, "2\u00a0500,0");
  EXPECT_EQ(wideGrouping.DecimalChar, ',');
}

// The tools, which run without a desktop library, take the separators of the locale the
// environment names: LC_ALL before LC_NUMERIC before LANG, the C locale's for none installed.
TEST(DetectEnvironmentSeparators, FollowsTheLocaleTheEnvironmentNames) {
  struct Case {
    const char* lcAll;
    const char* lcNumeric;
    char decimal, thousands;
  };
  const Case cases[] = {{"el_GR.UTF-8", "C", ',', '.'}, {"C", "el_GR.UTF-8", '.', ','}, {"", "el_GR.UTF-8", ',', '.'},
                        {"xx_XX.UTF-8", "", '.', ','}};
  const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
  std::map<std::string, std::optional<std::string>> saved;
  for (const char* name : kNames) saved[name] = std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt;
  const locale_t installed = newlocale(LC_NUMERIC_MASK, testing::kGreekDesktop.locale, static_cast<locale_t>(0));
  if (!installed) GTEST_SKIP() << "this machine has no " << testing::kGreekDesktop.locale << " locale";
  freelocale(installed);
  unsetenv("LANG");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lcAll) + " / " + c.lcNumeric);
    setenv("LC_ALL", c.lcAll, 1);
    setenv("LC_NUMERIC", c.lcNumeric, 1);
    LocaleSeparators separators;
    DetectEnvironmentSeparators(separators);
    EXPECT_EQ(separators.DecimalChar, c.decimal);
    EXPECT_EQ(separators.ThousandsChar, c.thousands);
  }
  for (const auto& [name, value] : saved)
    if (value) setenv(name.c_str(), value->c_str(), 1);
    else unsetenv(name.c_str());
}

struct ParseCase {
  const char* text;
  double value;
};

// One separator of either kind marks the fraction; beside the other kind the locale's thousands
// character is skipped wherever it stands.
TEST(ParseNumber, GreekSettings) {
  const ParseCase cases[] = {
      {"12,5", 12.5},       {"1.234,5", 1234.5},  {"-0,75", -0.75}, {"1.500", 1.5},   {"12.5", 12.5},
      {"1.234.567", 0},     {"1.234.567,9", 1234567.9}, {"1234567,9", 1234567.9}, {",", 0}, {"", 0},
      {"   ", 0},           {"abc", 0},           {" 12,5", 12.5},  {"12,5 ", 12.5},  {"12.5x", 12.5},
      {"3E2", 300},         {"ANT", 0},           {"-", 0},         {".", 0},         {"5-3", 0},
      {"&H1F", 31},         {"12,5x", 12},        {"40", 40},       {",5", 0.5},      {",3333333", 0.3333333},
  };
  for (const ParseCase& c : cases) {
    LocaleSeparators s = Greek();
    EXPECT_DOUBLE_EQ(ParseNumber(s, c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(ParseNumber, EnglishSettings) {
  const ParseCase cases[] = {{"1,234.5", 1234.5}, {"12.5", 12.5},  {"12,5", 12.5},     {".8", 0.8},
                             {"1,234,567", 0},   {"1,500", 1.5},  {"1.500", 1.5},     {",8", 0.8},
                             {"1,234,567.9", 1234567.9}, {".3333333", 0.3333333}};
  for (const ParseCase& c : cases) {
    LocaleSeparators s = English();
    EXPECT_DOUBLE_EQ(ParseNumber(s, c.text), c.value) << '"' << c.text << '"';
  }
}

// A box's text as a whole number, or nothing: what the fluid values are checked with.
TEST(ReadNumberText, TakesOnlyWholeNumbers) {
  LocaleSeparators g = Greek();
  EXPECT_EQ(ReadNumberText(g, "-6"), -6.0);
  EXPECT_EQ(ReadNumberText(g, " 1.033,5 "), 1033.5);
  EXPECT_EQ(ReadNumberText(g, "0"), 0.0);
  for (const char* refused : {"9-9", "-", "", "  ", "1,2,3", "abc", "12a", "--5", "5-"})
    EXPECT_FALSE(ReadNumberText(g, refused)) << '"' << refused << '"';
}

// The whole numbers of the tables, of every length a double holds exactly, read to the unit; a
// byte just beside the digits anywhere in one makes it a mixed text, read to its leading number.
TEST(ParseNumber, WholeNumbersOfAnyLengthAndBytesBesideTheDigits) {
  const LocaleSeparators s = Greek();
  const std::string digits = "907132486513209";
  for (size_t length = 1; length <= digits.size(); ++length) {
    for (const std::string& text : {digits.substr(0, length), std::string(length - 1, '0') + "7"}) {
      const double value = static_cast<double>(std::stoll(text));
      EXPECT_EQ(ParseNumber(s, text), value) << text;
      EXPECT_EQ(ParseNumber(s, "-" + text), -value) << text;
    }
    if (length > 10) continue;
    for (size_t at = 0; at < length; ++at) {
      for (char beside : {'/', ':', 'a', '\x15', '\x7F', '\xB5'}) {
        std::string text = digits.substr(0, length);
        text[at] = beside;
        const double leading = at == 0 ? 0 : static_cast<double>(std::stoll(text.substr(0, at)));
        EXPECT_EQ(ParseNumber(s, text), leading) << text;
      }
    }
  }
  EXPECT_TRUE(std::signbit(ParseNumber(s, "-0")));
}

TEST(ParseNumber, TwoDecimalCharactersGiveZero) {
  LocaleSeparators s = Greek();
  EXPECT_EQ(ParseNumber(s, "12,5,1"), 0);
  EXPECT_EQ(CountDecimalSeparators(s, "12,5,1"), 2);
  EXPECT_EQ(CountDecimalSeparators(s, "12,5"), 1);
  EXPECT_EQ(CountDecimalSeparators(s, "12.5"), 1);  // the other key marks a fraction too
  EXPECT_EQ(CountDecimalSeparators(s, "1.234,5"), 1);
  EXPECT_EQ(CountDecimalSeparators(s, "125"), 0);
}

// A number typed with either decimal key, on either desktop: its value, the characters that make
// it unreadable (message 110), and how the box shows it once entered.
TEST(ParseNumber, EitherDecimalKeyOnEitherDesktop) {
  for (const testing::Desktop& desktop : {testing::kEnglishDesktop, testing::kGreekDesktop}) {
    SCOPED_TRACE(desktop.name);
    const LocaleSeparators s = desktop.separators();
    for (const testing::TypedNumber& t : testing::TypedNumbers(desktop)) {
      EXPECT_DOUBLE_EQ(ParseNumber(s, t.typed), t.value) << t.typed;
      EXPECT_EQ(CountDecimalSeparators(s, t.typed) > 1, t.manyDecimals) << t.typed;
      EXPECT_EQ(ReadNumberText(s, t.typed).has_value(), !t.manyDecimals) << t.typed;
      EXPECT_EQ(WithLocaleDecimal(s, t.typed), t.shown) << t.typed;
      EXPECT_DOUBLE_EQ(ParseNumber(s, t.shown), t.value) << t.shown;
    }
    // A value the program shows grouped reads back as the value shown, and is edited without its
    // grouping; a text of digits and one separator is no grouped number.
    const std::string grouped = FormatNumber(s, 1815, 1);
    EXPECT_EQ(grouped, desktop.Text("1.815,0"));
    EXPECT_EQ(ParseNumber(s, grouped), 1815);
    EXPECT_EQ(UngroupedNumberText(s, grouped), desktop.Text("1815,0"));
    EXPECT_EQ(UngroupedNumberText(s, "1.815"), "1.815");
    EXPECT_EQ(UngroupedNumberText(s, "1,815"), "1,815");
  }
}

TEST(NumberToText, WritesTheLocaleDecimalWithoutLeadingZero) {
  LocaleSeparators g = Greek();
  EXPECT_EQ(NumberToText(g, 0.8f), ",8");
  EXPECT_EQ(NumberToText(g, -2.5f), "-2,5");
  EXPECT_EQ(NumberToText(g, 1234.5f), "1234,5");
  EXPECT_EQ(NumberToText(g, 40.0f), "40");
  EXPECT_EQ(NumberToText(g, 0.0f), "0");
  EXPECT_EQ(NumberToText(g, 12), "12");
  EXPECT_EQ(NumberToText(g, 1.5e-7f), "1,5E-07");
  EXPECT_EQ(NumberToText(g, 1e16), "1E+16");
  EXPECT_EQ(NumberToText(g, -0.05f), "-,05");
  LocaleSeparators e = English();
  EXPECT_EQ(NumberToText(e, 0.8f), ".8");
  EXPECT_EQ(NumberToText(e, 1234567.0f), "1234567");
}

// A single shows 7 significant digits, a double 15, rounded, without trailing zeros.
TEST(NumberToText, SignificantDigitsOfTheType) {
  const LocaleSeparators g = Greek(), e = English();
  struct Case {
    std::string greek, english;
    const char* greekWanted;
    const char* englishWanted;
  };
  const Case cases[] = {
      {NumberToText(g, 1.0f / 3), NumberToText(e, 1.0f / 3), ",3333333", ".3333333"},
      {NumberToText(g, 1.0 / 3), NumberToText(e, 1.0 / 3), ",333333333333333", ".333333333333333"},
      {NumberToText(g, 1234567.9f), NumberToText(e, 1234567.9f), "1234568", "1234568"},
      {NumberToText(g, 1234567.9), NumberToText(e, 1234567.9), "1234567,9", "1234567.9"},
      {NumberToText(g, 12345678.0f), NumberToText(e, 12345678.0f), "1,234568E+07", "1.234568E+07"},
      {NumberToText(g, 9999999.6f), NumberToText(e, 9999999.6f), "1E+07", "1E+07"},
      {NumberToText(g, 0.1 + 0.2), NumberToText(e, 0.1 + 0.2), ",3", ".3"},
      // Whole numbers show all their digits below the limit of the type, the exponent form from it.
      {NumberToText(g, 9999999.0f), NumberToText(e, -9999999.0f), "9999999", "-9999999"},
      {NumberToText(g, 10000000.0f), NumberToText(e, -10000000.0f), "1E+07", "-1E+07"},
      {NumberToText(g, 999999999999999.0), NumberToText(e, -999999999999999.0), "999999999999999", "-999999999999999"},
      {NumberToText(g, 1e15), NumberToText(e, -1e15), "1E+15", "-1E+15"},
      {NumberToText(g, -0.0f), NumberToText(e, -0.0), "0", "0"},
      {NumberToText(g, 999999.5f), NumberToText(e, -0.5f), "999999,5", "-.5"},
      {NumberToText(g, std::numeric_limits<float>::quiet_NaN()), NumberToText(e, -std::numeric_limits<double>::infinity()),
       "NaN", "-Inf"},
      {NumberToText(g, std::numeric_limits<float>::infinity()), NumberToText(e, 4503599627370495.5), "Inf",
       "4.5035996273705E+15"},
      // The plain form down to five zeros after the decimal character, the exponent form of two
      // digits at least beyond.
      {NumberToText(g, 1.5e-100), NumberToText(e, -2.5e200), "1,5E-100", "-2.5E+200"},
      {NumberToText(g, 0.00001234), NumberToText(e, -0.000001234), ",00001234", "-1.234E-06"},
      {NumberToText(g, 123.25f), NumberToText(e, 1234567.5), "123,25", "1234567.5"},
      {NumberToText(g, 12345.678f), NumberToText(e, 98765432.125), "12345,68", "98765432.125"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.greek, c.greekWanted);
    EXPECT_EQ(c.english, c.englishWanted);
  }
}

// What a box shows reads back to the value shown: the single rounded to 7 digits.
TEST(NumberToText, AShownValueReadsBackAsShown) {
  const float values[] = {0.1f, 0.7f, 2.45f, 16.1f, 27.3f, 1234.567f, 0.000585f, 1e-6f, 3.14159265f,
                          98765.43f, 1e20f, -273.15f, 1.0f / 3};
  for (LocaleSeparators s : {Greek(), English()}) {
    for (float v : values) {
      std::string text = NumberToText(s, v);
      EXPECT_NEAR(ParseNumber(s, text), v, std::fabs(v) * 5e-7) << text;
      EXPECT_EQ(NumberToText(s, static_cast<float>(ParseNumber(s, text))), text);
    }
  }
}

TEST(FormatNumber, GroupsAndRoundsHalfUp) {
  LocaleSeparators g = Greek();
  EXPECT_EQ(FormatNumber(g, 2500.0 / 1000, 1), "2,5");
  EXPECT_EQ(FormatNumber(g, 1234567.25, 1), "1.234.567,3");
  EXPECT_EQ(FormatNumber(g, 0.25, 1), "0,3");
  EXPECT_EQ(FormatNumber(g, -0.25, 1), "-0,2");
  EXPECT_EQ(FormatNumber(g, 999.96, 1), "1.000,0");
  EXPECT_EQ(FormatNumber(g, 4.3, 2, false), "4,30");
  EXPECT_EQ(FormatNumber(English(), 1234.5, 2), "1,234.50");
}

// Halves go up, as the engine rounds what it stores: ⌊x·10ⁿ + 0.5⌋ of the value as it is held
// (1.005 is held just below the half and stays 1,00).
TEST(FormatNumber, HalvesOfTheStoredValue) {
  struct Case {
    double value;
    int decimals;
    bool grouping;
    const char* text;
  };
  const Case cases[] = {
      {0.125, 2, true, "0,13"},          {2.5, 0, true, "3"},           {1.005, 2, true, "1,00"},
      {1.005f, 2, true, "1,00"},         {0.125f, 2, true, "0,13"},     {-2.5, 0, true, "-2"},
      {-0.125, 2, true, "-0,12"},        {-0.004, 2, true, "0,00"},     {0.0049, 2, true, "0,00"},
      {999999.5, 0, true, "1.000.000"},  {1e15, 0, false, "1000000000000000"}, {0, 3, true, "0,000"},
      {0.8f, -1, true, "0,8"},           {-0.0, -1, true, "0"},         {1.5e-7, -1, true, "1,5e-07"},
      {12345678, -1, true, "1,234568e+07"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatNumber(Greek(), c.value, c.decimals, c.grouping), c.text) << c.value;
  EXPECT_EQ(FormatNumber(Greek(), std::numeric_limits<double>::quiet_NaN(), 2), "NaN");
  EXPECT_EQ(FormatNumber(Greek(), -std::numeric_limits<double>::infinity(), 2), "-Inf");
  EXPECT_EQ(FormatNumber(Greek(), 1e300, 20), "1E+300");  // past the steps a double holds
}

// A result the engine stored rounded (a single, up to seven digits) shows the very digits it was
// rounded to.
TEST(FormatNumber, AStoredResultShowsItsRoundedDigits) {
  std::mt19937 random(2718);
  std::uniform_real_distribution<double> values(0, 2000);
  for (int i = 0; i < 5000; ++i) {
    const double value = values(random);
    for (int decimals : {1, 2, 3}) {
      const double rounded = RoundTo(value, decimals);
      const float stored = static_cast<float>(rounded);
      ASSERT_EQ(FormatNumber(Greek(), stored, decimals), FormatNumber(Greek(), rounded, decimals)) << value;
    }
  }
}

// The texts and values of the data layer on either desktop, with the C library's numbers set as
// QApplication sets them there: "1.,82" and "0,.393" came from printf writing the locale's comma
// before the program added its own separators.
TEST(LocaleNumbers, EitherDesktopShowsAndReadsItsOwnSeparatorsWhateverTheCLibrarySays) {
  struct Case {
    double value;
    int decimals;
    const char* greek;
  };
  const Case cases[] = {{1.82, 2, "1,82"},   {70, 1, "70,0"},     {1815, 1, "1.815,0"},
                        {15, 2, "15,00"},    {0.393f, 3, "0,393"}, {0.015f, 4, "0,0150"},
                        {-0.75, 2, "-0,75"}, {1234567.25, 1, "1.234.567,3"}};
  for (const testing::Desktop& desktop : {testing::kEnglishDesktop, testing::kGreekDesktop}) {
    SCOPED_TRACE(desktop.name);
    testing::ProcessNumbers numbers(desktop);
    if (!numbers.set()) GTEST_SKIP() << "this machine has no " << desktop.locale << " locale";
    const LocaleSeparators s = desktop.separators();
    for (const Case& c : cases) {
      const std::string text = FormatNumber(s, c.value, c.decimals);
      EXPECT_EQ(text, desktop.Text(c.greek));
      EXPECT_EQ(ParseNumber(s, text), RoundTo(c.value, c.decimals)) << text;
    }
    EXPECT_EQ(NumberToText(s, 0.8f), desktop.Text(",8"));
    EXPECT_EQ(NumberToText(s, 1815.25), desktop.Text("1815,25"));
    EXPECT_EQ(ParseNumber(s, desktop.Text("1.815,25")), 1815.25);
    EXPECT_EQ(ParseNumber(s, desktop.Text("-0,75")), -0.75);
    EXPECT_EQ(ParseNumber(s, "12.5x"), 12.5);  // a mixed text reads the fixed way
    EXPECT_EQ(ParseNumber(s, "3E2"), 300);
    EXPECT_EQ(static_cast<float>(ParseNumber(s, NumberToText(s, 1.5e-7f))), 1.5e-7f);

    // The grid's save of the general data is written with "." and read back as written.
    testing::TempFolder dir;
    StudyState written = dir.State();
    written.PumpFlow = 1.82f;
    written.MeanTemperature = 70;
    written.MeanVelocity = 0.8f;
    ASSERT_EQ(WriteGridIntro(written), FileStatus::Ok);
    StudyState read = dir.State();
    ASSERT_TRUE(ReadGridIntro(read));
    EXPECT_EQ(read.PumpFlow, 1.82f);
    EXPECT_EQ(read.MeanTemperature, 70.0f);
    EXPECT_EQ(read.MeanVelocity, 0.8f);
  }
}

TEST(Separators, ForceAndRestore) {
  LocaleSeparators g = Greek();
  ForceStandardSeparators(g);
  EXPECT_EQ(NumberToText(g, 2.5f), "2.5");
  EXPECT_EQ(g.ThousandsChar, ',');
  RestoreSeparators(g);
  EXPECT_EQ(g.DecimalChar, ',');
  EXPECT_EQ(g.ThousandsChar, '.');

  LocaleSeparators other;
  other.DecimalChar = '/';
  other.ThousandsChar = '\'';
  ForceStandardSeparators(other);
  EXPECT_EQ(other.DecimalChar, '/');
  EXPECT_EQ(other.ThousandsChar, '\'');
}

TEST(StripThousandsSeparators, RemovesEveryThousandsCharacter) {
  EXPECT_EQ(StripThousandsSeparators(Greek(), "1.234.567,8"), "1234567,8");
}

}  // namespace
}  // namespace flumen
