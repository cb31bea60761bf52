// Every record type against a byte image built field by field at the documented offsets, so a
// field in the wrong place or of the wrong width shows.
#include <gtest/gtest.h>
#include <iconv.h>

#include <bit>
#include <cstring>
#include <optional>
#include <string>

#include "common/cp1253.h"
#include "common/records.h"

namespace flumen {
namespace {

// Builds the expected bytes of a record. The buffer starts out full of 0x5A, so a byte that no
// call has set stays visible, and the final comparison with EncodeRecord fails unless the listed
// fields cover the whole record.
class Image {
 public:
  explicit Image(size_t size) : bytes_(size, '\x5A') {}
  // The value goes low byte first. Turning it unsigned before the shift keeps negative numbers
  // well defined: 7 becomes 07 00 and -1 becomes FF FF.
  void I16(size_t at, int16_t v) {
    auto u = static_cast<uint16_t>(v);
    bytes_[at] = static_cast<char>(u & 0xFF);
    bytes_[at + 1] = static_cast<char>(u >> 8);
  }
  // Works on the bits of the float, not on its value, and shifts them out lowest byte first, so
  // the image does not depend on the byte order of the machine that runs the test.
  void F32(size_t at, float v) {
    auto u = std::bit_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
  }
  // Converts before sizing, so width counts stored bytes: "Νερό" is eight bytes of UTF-8 but four
  // in the code page, leaving 46 bytes of padding in a 50-byte field. Because exactly width bytes
  // replace width bytes, the offsets behind the field do not move.
  void Text(size_t at, size_t width, const std::string& utf8, char pad = ' ') {
    std::string b = Utf8ToCp1253(utf8);
    b.resize(width, pad);
    bytes_.replace(at, width, b);
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

TEST(SectionRecordCodec, EveryFieldAtItsOffset) {
  Image img(SectionRecord::kSize);
  // The fields follow one another without gaps: each offset is the one before plus its width, as
  // in 4 + 51 = 55 and 55 + 78 = 133. Floats therefore stand at odd offsets such as 219, and a
  // codec that aligned them would fail.
  img.I16(0, 7);
  img.I16(2, 7);
  img.Text(4, 51, "Γραφείο Μελετών Α.Ε.");
  img.Text(55, 78, "Κτίριο γραφείων - θέρμανση");
  img.Text(133, 8, "");
  img.Text(141, 78, "STEEL");
  img.F32(219, 80.5f);
  img.I16(223, 1);
  img.I16(225, 0);
  img.I16(227, -1);
  img.I16(229, 3);
  img.I16(231, 12);
  img.F32(233, 0.8f);
  img.I16(237, 5);
  img.F32(239, 4.25f);
  img.F32(243, 3712.5f);
  img.F32(247, 2.0f);
  // This text fills all seven bytes of its field, so no padding is added here.
  img.Text(251, 7, "  1/ANT");
  img.F32(258, 1500.0f);
  img.F32(262, 12.75f);
  img.F32(266, 2.5f);
  img.F32(270, 1.5f);
  // The eight counts run from 2 to 9 without a repeat, so reading GateValve as 2 and CheckValve as
  // 9 pins both ends of the run.
  img.I16(274, 2);
  img.I16(276, 3);
  img.I16(278, 4);
  img.I16(280, 5);
  img.I16(282, 6);
  img.I16(284, 7);
  img.I16(286, 8);
  img.I16(288, 9);
  img.F32(290, 150.0f);
  img.F32(294, 2.25f);
  img.Text(298, 15, "DN25");
  img.F32(313, 0.71f);
  img.F32(317, 0.000585f);
  img.F32(321, -27.3f);
  img.F32(325, 21345.0f);
  img.F32(329, 0.0321f);
  img.F32(333, 34.5f);
  img.F32(337, 812.25f);
  img.I16(341, 2);
  img.F32(343, -120.5f);
  img.F32(347, 1200.0f);
  img.F32(351, 9.5f);

  SectionRecord r = DecodeRecord<SectionRecord>(img.bytes());
  EXPECT_EQ(r.RecordNumber, 7);
  EXPECT_EQ(r.Client, "Γραφείο Μελετών Α.Ε.");
  EXPECT_EQ(r.Thema, "Κτίριο γραφείων - θέρμανση");
  EXPECT_EQ(r.Material, "STEEL");
  // Exact comparison is right for these floats: the literal and the decoded value are the same 32
  // bits, with no arithmetic in between.
  EXPECT_EQ(r.MeanTemp, 80.5f);
  EXPECT_EQ(r.KLEIS, -1);
  EXPECT_EQ(r.FileNumber, 3);
  EXPECT_EQ(r.TOT, 12);
  EXPECT_EQ(r.MeanVel, 0.8f);
  EXPECT_EQ(r.Outlets, 5);
  EXPECT_EQ(r.DP, 3712.5f);
  EXPECT_EQ(r.INILAMDA, 2.0f);
  EXPECT_EQ(r.Name, "  1/ANT");  // leading blanks of the right-aligned part kept
  EXPECT_EQ(r.WaterFlow, 1500.0f);
  EXPECT_EQ(r.Elbow90, 1.5f);
  EXPECT_EQ(r.GateValve, 2);
  EXPECT_EQ(r.CheckValve, 9);
  EXPECT_EQ(r.OtherDrop_m, 2.25f);
  EXPECT_EQ(r.NomiDiam, "DN25");
  EXPECT_EQ(r.InDiameter, -27.3f);
  EXPECT_EQ(r.TotalDrop, 812.25f);
  EXPECT_EQ(r.Auxi, 2);
  EXPECT_EQ(r.AvaiPres, -120.5f);
  EXPECT_EQ(r.SomaDrop, 1200.0f);
  EXPECT_EQ(r.HeightDiff, 9.5f);
  // Encoding the decoded record must give back the whole image. This also covers the fields that
  // have no expectation of their own above, since their bytes have to survive the round trip.
  EXPECT_EQ(EncodeRecord(r), img.bytes());
}

TEST(TubeRecordCodec, EveryFieldAtItsOffset) {
  Image img(TubeRecord::kSize);
  img.Text(0, 78, "Χαλκοσωλήνες EN 1057");
  img.I16(78, 4);
  img.Text(80, 30, "COPPER");
  img.Text(110, 12, "28x1.5");
  img.F32(122, 28.0f);
  img.F32(126, 25.0f);
  img.F32(130, 490.87f);
  img.F32(134, 1.11f);
  img.F32(138, 0.0015f);
  img.F32(142, 8940.0f);
  TubeRecord r = DecodeRecord<TubeRecord>(img.bytes());
  EXPECT_EQ(r.KindName, "Χαλκοσωλήνες EN 1057");
  EXPECT_EQ(r.EntryNo, 4);
  EXPECT_EQ(r.MaterialName, "COPPER");
  EXPECT_EQ(r.NominalSize, "28x1.5");
  EXPECT_EQ(r.InnerDiam, 25.0f);
  EXPECT_EQ(r.BoreArea, 490.87f);
  EXPECT_EQ(r.Roughness, 0.0015f);
  EXPECT_EQ(r.SpecGrav, 8940.0f);
  EXPECT_EQ(EncodeRecord(r), img.bytes());
}

TEST(LiquidRecordCodec, EveryFieldAtItsOffsetWithTheNotFixedMark) {
  Image img(LiquidRecord::kSize);
  img.I16(0, 1);
  img.Text(2, 50, "Νερό");
  // -10000 stands for a value that is not fixed; the decoded temperature is compared with
  // LiquidRecord::kNotFixed below.
  img.F32(52, -10000.0f);
  img.I16(56, 0);
  img.I16(58, 0);
  img.F32(60, -10000.0f);
  img.F32(64, 1000.0f);
  img.F32(68, 0.0f);
  LiquidRecord r = DecodeRecord<LiquidRecord>(img.bytes());
  EXPECT_EQ(r.FluidName, "Νερό");
  EXPECT_EQ(r.FluidTemp, LiquidRecord::kNotFixed);
  EXPECT_EQ(r.Density, 1000.0f);
  std::string bytes = EncodeRecord(r);
  EXPECT_EQ(bytes, img.bytes());
  // -10000 as a single is C61C4000.
  EXPECT_EQ(bytes.substr(52, 4), std::string("\x00\x40\x1C\xC6", 4));
}

TEST(StatRecordCodec, EveryFieldAtItsOffsetAndUnfilledTextsAreZeroBytes) {
  Image img(StatRecord::kSize);
  img.I16(0, 3);
  // These three texts are padded with NULs, unlike the filled ones further down, which are padded
  // with blanks. Encoding has to reproduce both kinds in one record.
  img.Text(2, 51, "", '\0');
  img.Text(53, 78, "", '\0');
  img.Text(131, 8, "", '\0');
  img.Text(139, 78, "STEEL");
  img.Text(217, 12, "DN25");
  img.F32(229, 27.3f);
  img.F32(233, 120.5f);
  img.F32(237, 0.0705f);
  img.F32(241, 4.5f);
  img.F32(245, 3);
  img.F32(249, 2);
  img.F32(253, 1);
  img.F32(257, 6);
  img.F32(261, 7);
  StatRecord r = DecodeRecord<StatRecord>(img.bytes());
  EXPECT_EQ(r.RecordNumber, 3);
  EXPECT_EQ(r.PipeMaterial, "STEEL");
  EXPECT_EQ(r.NomiDiameter, "DN25");
  EXPECT_EQ(r.Length, 120.5f);
  EXPECT_EQ(r.Corners, 4.5f);
  EXPECT_EQ(r.CheckV, 7);
  EXPECT_EQ(EncodeRecord(r), img.bytes());
  // The range starts after the two-byte record number and spans 51 + 78 + 8 = 137 bytes, which is
  // the three texts up to offset 139. A default record must hold NULs there, not blanks.
  EXPECT_EQ(EncodeRecord(StatRecord{}).substr(2, 137), std::string(137, '\0'));
}

TEST(InstalledProgramRecordCodec, EveryFieldAtItsOffset) {
  Image img(InstalledProgramRecord::kSize);
  img.Text(0, 30, "Rheoflux");
  img.Text(30, 200, "/home/user/.local/share/Flumen/");
  img.Text(230, 20, "flumen");
  auto r = DecodeRecord<InstalledProgramRecord>(img.bytes());
  EXPECT_EQ(r.ProgTitle, "Rheoflux");
  EXPECT_EQ(r.ProgExe, "flumen");
  EXPECT_EQ(EncodeRecord(r), img.bytes());
}

TEST(RecordTexts, LongTextsAreCutAtTheirWidthAndForeignCharactersBecomeQuestionMarks) {
  SectionRecord r;
  r.Name = "1234/5678";
  // Each foreign character becomes one question mark, however many UTF-8 bytes it has: Ø takes two
  // and ✓ takes three, yet the result is "? 25 ?".
  r.NomiDiam = "Ø 25 ✓";
  // The cut happens on the way into the bytes: r still holds all nine characters of the name, and
  // only the record read back shows the seven that fit.
  SectionRecord back = DecodeRecord<SectionRecord>(EncodeRecord(r));
  EXPECT_EQ(back.Name, "1234/56");
  EXPECT_EQ(back.NomiDiam, "? 25 ?");
  EXPECT_EQ(EncodeRecord(r).size(), SectionRecord::kSize);
}

// A stored text ends at its last byte that is neither a blank nor a NUL, wherever that stands
// in the field; leading blanks are the text's own.
TEST(RecordTexts, TheTrailingBlanksAndNulsOfAFieldArePaddingWhereverTheTextEnds) {
  struct Case {
    std::string field;  // the 51 bytes of the client's name, as stored
    std::string text;
  };
  const std::string blanks(51, ' '), nuls(51, '\0');
  // The cases mix the two paddings and put blanks or a NUL inside the text. In the last one the
  // NUL between A and B is kept, because B after it is neither a blank nor a NUL.
  std::vector<Case> cases = {{blanks, ""}, {nuls, ""}, {blanks.substr(0, 50) + '\0', ""},
                             {'\0' + blanks.substr(1), ""}, {std::string(51, 'x'), std::string(51, 'x')},
                             {"  AB" + blanks.substr(4), "  AB"}, {blanks.substr(1) + "X", blanks.substr(1) + "X"},
                             {std::string("A\0B", 3) + nuls.substr(3), std::string("A\0B", 3)}};
  // At end = 51 the text fills the field and there is no padding to strip, so nothing may be lost.
  for (size_t end = 1; end <= 51; ++end) {  // the text's last byte at every place, with both paddings
    cases.push_back({std::string(end, 'k') + blanks.substr(end), std::string(end, 'k')});
    cases.push_back({std::string(end, 'k') + nuls.substr(end), std::string(end, 'k')});
  }
  for (const Case& c : cases) {
    Image img(SectionRecord::kSize);
    img.Text(4, 51, "");
    std::string bytes = img.bytes();
    // The raw bytes are put in directly, because Image::Text would convert them and choose the
    // padding itself. The replacement is 51 bytes long, so the later fields keep their offsets.
    bytes.replace(4, 51, c.field);
    EXPECT_EQ(DecodeRecord<SectionRecord>(bytes).Client, c.text) << '"' << c.field << '"';
  }
}

TEST(Cp1253, GreekRoundTripsAndFitsTellsForeignText) {
  std::string greek = "Διάλυμα 25% Προπυλενικής Γλυκόλης σε Νερό ³ €";
  EXPECT_EQ(Cp1253ToUtf8(Utf8ToCp1253(greek)), greek);
  EXPECT_EQ(Utf8ToCp1253("Νερό").size(), 4u);
  EXPECT_TRUE(FitsCp1253(greek));
  EXPECT_FALSE(FitsCp1253("Ø"));
  EXPECT_FALSE(FitsCp1253("水"));
}

TEST(Cp1253, EveryByteSurvivesAReadAndAWrite) {
  // Bytes Windows-1253 leaves undefined are kept too, and two of them never read as the same.
  std::string all;
  // The counter is an int so that it can reach 256 and end the loop; a byte-sized one would wrap
  // after 255. NUL is left out of this text.
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf8ToCp1253(Cp1253ToUtf8(all)), all);
  EXPECT_NE(Cp1253ToUtf8("\xAA"), Cp1253ToUtf8("\xD2"));
  SectionRecord r;
  // Three of these four bytes are undefined in the code page. They must come back unchanged in the
  // name field at offset 251, followed by three blanks to fill its seven bytes.
  r.Name = Cp1253ToUtf8("\xAA\x81/\xFF");
  EXPECT_EQ(EncodeRecord(r).substr(251, 7), "\xAA\x81/\xFF   ");
}

// One text through iconv itself; none when iconv refuses it.
std::optional<std::string> IconvText(const char* to, const char* from, std::string in) {
  iconv_t handle = iconv_open(to, from);
  if (handle == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // Four output bytes for each input byte are enough for the conversions made here: a single byte
  // of the code page needs at most three in UTF-8, and so does the four-byte UTF-32 character.
  std::string out(in.size() * 4, '\0');
  char* src = in.data();
  char* dst = out.data();
  size_t srcLeft = in.size(), dstLeft = out.size();
  // iconv moves the pointers and lowers the remaining counts as it goes. The result is kept in a
  // variable so that the handle is closed on failure as well as on success.
  const bool done = iconv(handle, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1);
  iconv_close(handle);
  if (!done) return std::nullopt;
  // What is left of the output room tells how much was written: for the euro sign, one input byte
  // gives four bytes of room, one stays unused and three are kept.
  out.resize(out.size() - dstLeft);
  return out;
}

TEST(Cp1253, EveryByteReadsAndWritesAsIconvHasIt) {
  for (int b = 0x80; b <= 0xFF; ++b) {
    const std::string byte(1, static_cast<char>(b));
    std::optional<std::string> utf8 = IconvText("UTF-8", "CP1253", byte);
    SCOPED_TRACE(b);
    // An undefined byte is kept as its own private character, U+F700 + the byte.
    if (!utf8) utf8 = IconvText("UTF-8", "UTF-32LE", std::string{static_cast<char>(b), '\xF7', '\0', '\0'});
    // Stops the test before an empty optional is dereferenced. For the undefined byte 0xAA the
    // fallback above feeds in AA F7 00 00, which is U+F7AA in little-endian UTF-32.
    ASSERT_TRUE(utf8);
    EXPECT_EQ(Cp1253ToUtf8(byte), *utf8);
    EXPECT_EQ(Utf8ToCp1253(*utf8), byte);
    // The same byte between ASCII letters and again at the end, so a conversion that handles only
    // a lone byte or a uniform text is caught.
    EXPECT_EQ(Cp1253ToUtf8("A" + byte + "b" + byte), "A" + *utf8 + "b" + *utf8);
  }
}

TEST(Cp1253, TextsMixingGreekWithOtherCharactersOrBrokenSequences) {
  EXPECT_EQ(Utf8ToCp1253("Νερό Ø"), Utf8ToCp1253("Νερό ") + "?");
  EXPECT_EQ(Utf8ToCp1253("水Ω"), "?" + Utf8ToCp1253("Ω"));
  EXPECT_EQ(Utf8ToCp1253("Α\xCE"), Utf8ToCp1253("Α") + "?");
  EXPECT_EQ(Utf8ToCp1253("\xCE\xA9\xCE"), Utf8ToCp1253("Ω") + "?");
  // The first two bytes of a three-byte character, cut off by the end of the text, give one
  // question mark and not one for each byte.
  EXPECT_EQ(Utf8ToCp1253("€ \xE2\x82"), Utf8ToCp1253("€ ") + "?");
  // Overlong forms are not characters of the table.
  EXPECT_NE(Utf8ToCp1253("\xE0\x8E\xA9"), Utf8ToCp1253("Ω"));
}

TEST(Cp1253, StoredTextCutsAndPadsByCharacters) {
  struct Case {
    const char* text;
    size_t width;
    const char* stored;
  };
  // Widths count characters: "Χαλκός" cut to 4 keeps "Χαλκ", which is eight bytes of UTF-8. Width
  // 0 gives an empty text, and blanks already in the text count towards the width.
  for (Case c : {Case{"Χαλκός", 4, "Χαλκ"}, Case{"ΔΝ", 4, "ΔΝ  "}, Case{"", 2, "  "}, Case{"", 0, ""},
                 Case{"1/2", 7, "1/2    "}, Case{"  1/2  ", 7, "  1/2  "}, Case{"123/4567", 7, "123/456"},
                 Case{"Cu", 0, ""}, Case{"A/Β", 5, "A/Β  "}}) {
    EXPECT_EQ(StoredText(c.text, c.width), c.stored) << c.text << " in " << c.width;
  }
}

// Every length up to three blocks of eight, a byte of 0x80 or more at each place: only the
// text without one is ASCII. NUL and DEL are ASCII.
TEST(Cp1253, AByteAboveAsciiAnywhereInATextOfAnyLengthIsSeen) {
  for (size_t length = 0; length <= 24; ++length) {
    std::string text(length, 'a');
    // Puts the two ASCII values most likely to be mistaken, NUL and DEL, into the clean text. At
    // length 1 both assignments hit the same place and DEL remains.
    if (length > 0) text[length / 2] = '\0', text[length - 1] = '\x7F';
    EXPECT_TRUE(IsAsciiText(text)) << length;
    for (size_t at = 0; at < length; ++at) {
      // 0x80 and 0xFF are the lowest and highest bytes outside ASCII; 0xCE begins many Greek
      // letters in UTF-8.
      for (char high : {'\x80', '\xCE', '\xFF'}) {
        std::string spoilt = text;
        spoilt[at] = high;
        EXPECT_FALSE(IsAsciiText(spoilt)) << length << " at " << at;
      }
    }
  }
}

}  // namespace
}  // namespace flumen
