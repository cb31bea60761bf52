// Numbers read and written under Greek and English settings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/locale_numbers.h"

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

struct ParseCase {
  const char* text;
  double value;
};

TEST(ParseNumber, GreekSettings) {
  const ParseCase cases[] = {
      {"12,5", 12.5},     {"1.234,5", 1234.5}, {"-0,75", -0.75}, {"12.5", 12.5},  // the other separator once
      {"1.234.567", 1234567}, {",", 0},        {"", 0},          {"   ", 0},       {"abc", 0},
      {" 12,5", 12.5},    {"12,5 ", 12.5},     {"12.5x", 12.5},  {"3E2", 300},    {"ANT", 0},
      {"-", 0},           {".", 0},            {"5-3", 0},       {"&H1F", 31},    {"12,5x", 12},
      {"40", 40},         {",5", 0.5},
  };
  for (const ParseCase& c : cases) {
    LocaleSeparators s = Greek();
    EXPECT_DOUBLE_EQ(ParseNumber(s, c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(ParseNumber, EnglishSettings) {
  const ParseCase cases[] = {{"1,234.5", 1234.5}, {"12.5", 12.5}, {"12,5", 12.5}, {".8", 0.8}, {"1,234,567", 1234567}};
  for (const ParseCase& c : cases) {
    LocaleSeparators s = English();
    EXPECT_DOUBLE_EQ(ParseNumber(s, c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(ParseNumber, TwoDecimalCharactersGiveZero) {
  LocaleSeparators s = Greek();
  EXPECT_EQ(ParseNumber(s, "12,5,1"), 0);
  EXPECT_EQ(CountDecimalSeparators(s, "12,5,1"), 2);
  EXPECT_EQ(CountDecimalSeparators(s, "12,5"), 1);
  EXPECT_EQ(CountDecimalSeparators(s, "12.5"), 0);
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
  EXPECT_EQ(NumberToText(e, 12345678.0f), "1.2345678E+07");
}

TEST(NumberToText, AShownValueReadsBackUnchanged) {
  const float values[] = {0.1f, 0.7f, 2.45f, 16.1f, 27.3f, 1234.567f, 0.000585f, 1e-6f, 3.14159265f,
                          98765.43f, 1e20f, -273.15f, std::numeric_limits<float>::min() * 1e10f};
  for (LocaleSeparators s : {Greek(), English()}) {
    for (float v : values) {
      std::string text = NumberToText(s, v);
      EXPECT_EQ(static_cast<float>(ParseNumber(s, text)), v) << text;
    }
  }
}

TEST(FormatNumber, GroupsAndRoundsHalfAwayFromZero) {
  LocaleSeparators g = Greek();
  EXPECT_EQ(FormatNumber(g, 2500.0 / 1000, 1), "2,5");
  EXPECT_EQ(FormatNumber(g, 1234567.25, 1), "1.234.567,3");
  EXPECT_EQ(FormatNumber(g, 0.25, 1), "0,3");
  EXPECT_EQ(FormatNumber(g, -0.25, 1), "-0,3");
  EXPECT_EQ(FormatNumber(g, 999.96, 1), "1.000,0");
  EXPECT_EQ(FormatNumber(g, 4.3, 2, false), "4,30");
  EXPECT_EQ(FormatNumber(English(), 1234.5, 2), "1,234.50");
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
