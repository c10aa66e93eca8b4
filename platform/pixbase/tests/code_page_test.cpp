// Narrow text of the unit's code pages to UTF-16 and back, within the callers' buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "platform/pixbase/code_page.h"

namespace {

// `page` is selected, then `bytes` must decode to `text`. PrintTo makes gtest report a case by its
// name instead of dumping its raw bytes.
struct DecodeCase {
  const char* name;
  std::uint32_t page;
  std::string bytes;
  std::u16string text;
  friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }
};

class CodePageDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(CodePageDecode, ConvertsToUtf16) {
  const DecodeCase& c = GetParam();
  // The page is a setting that outlasts the call, so a test selects its own and does not depend on
  // which ran before.
  ASSERT_EQ(CodePageSetting(c.page), 1);
  char16_t out[64];
  // Without a terminator from the call, the text built below would carry # marks after its end.
  std::fill(std::begin(out), std::end(out), u'#');
  // A count of 0 reads up to the zero byte. The result counts char16_t units without the
  // terminator: the Utf8 case gives 1 + 2 = 3, its emoji being a surrogate pair.
  EXPECT_EQ(MByteToWChar(c.bytes.c_str(), out, 0), static_cast<int>(c.text.size()));
  EXPECT_EQ(std::u16string(out), c.text);
}

// The last argument turns a case's name into the test's name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pages, CodePageDecode,
    ::testing::Values(
        DecodeCase{"Cyrillic1251", 1251, "\xCF\xF0\xE8\xE2\xE5\xF2", u"Привет"},
        DecodeCase{"Simplified936", 936, "\xD6\xD0\xCE\xC4 FM", u"中文 FM"},
        DecodeCase{"Euro936", 936, "\x80", u"€"},
        DecodeCase{"Traditional950", 950, "\xA4\xA4\xA4\xE5", u"中文"},
        DecodeCase{"Central1250", 1250, "\xB3\xF3\xBF\xEA", u"łóżę"},
        DecodeCase{"Western1252", 1252, "Caf\xE9 \x80", u"Café €"},
        DecodeCase{"Greek1253", 1253, "\xE1\xE2\xE3", u"αβγ"},
        DecodeCase{"Turkish1254", 1254, "\xFE\xF0", u"şğ"},
        DecodeCase{"Hebrew1255", 1255, "\xF9\xEC\xE5\xED", u"שלום"},
        DecodeCase{"Arabic1256", 1256, "\xE3\xD1\xCD\xC8\xC7", u"مرحبا"},
        DecodeCase{"Baltic1257", 1257, "\xE0\xE8", u"ąč"},
        DecodeCase{"Vietnamese1258", 1258, "Vi\xEA\xF2t", u"Việt"},
        DecodeCase{"Utf8", 65001, "\xE4\xB8\xAD\xF0\x9F\x8E\xB5", u"中\U0001F3B5"},
        // Bytes a page does not map become U+FFFD; the text goes on after them.
        DecodeCase{"Unmapped1252", 1252, "a\x81z", u"a\uFFFDz"},
        DecodeCase{"BrokenPair936", 936, "\x81 x", u"\uFFFD x"},
        DecodeCase{"LeadByteBeforeTerminator936", 936, "ab\xD6", u"ab\uFFFD"},
        DecodeCase{"BadUtf8", 65001, "a\xC0\xAFz", u"a\uFFFD\uFFFDz"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CodePage, CountLimitsTheBytesRead) {
  ASSERT_EQ(CodePageSetting(936), 1);
  char16_t out[32];
  // Tuner's preset names: 8 bytes, no terminator of their own.
  EXPECT_EQ(MByteToWChar("RADIO 1 EXTRA", out, 8), 8);
  // The eighth byte is the space before EXTRA, and it is kept.
  EXPECT_EQ(std::u16string(out), u"RADIO 1 ");
  // A zero byte ends the text before the count.
  EXPECT_EQ(MByteToWChar("AB\0CDEF", out, 6), 2);
  EXPECT_EQ(std::u16string(out), u"AB");
  // A double-byte character cut by the count is dropped, not shown as a wrong one.
  EXPECT_EQ(MByteToWChar("A\xD6\xD0\xCE\xC4", out, 4), 2);
  // The four bytes are A, the pair D6 D0 and a lone CE. A half cut off by the count vanishes,
  // while one cut off by the text's own end becomes U+FFFD, as in LeadByteBeforeTerminator936.
  EXPECT_EQ(std::u16string(out), u"A中");
}

// However long the input, the output stays within its buffer, ends with a terminator and is cut
// at a whole character.
TEST(CodePage, LongInputNeverOverrunsTheBuffer) {
  // Two arrays of one type lie back to back, so the first unit written past `text` changes the
  // guard.
  struct Guarded {
    char16_t text[8];
    char16_t guard[4];
  };
  const std::string longText(300, 'x');
  const std::string longChinese = [] {
    std::string s;
    for (int i = 0; i < 100; ++i) s += "\xD6\xD0";
    return s;
  }();
  struct Case {
    std::uint32_t page;
    const std::string* text;
    int count;
  };
  // Each page runs once to the terminator and once by count; even 32 bytes of page 936 are 16
  // characters, more than fit.
  for (const Case& c : {Case{1252, &longText, 0}, Case{1252, &longText, 300}, Case{936, &longChinese, 0},
                        Case{936, &longChinese, 32}}) {
    ASSERT_EQ(CodePageSetting(c.page), 1);
    Guarded out;
    std::fill(std::begin(out.guard), std::end(out.guard), u'G');
    // No size is passed: the limit comes from the array's type, 8 units less one for the
    // terminator.
    EXPECT_EQ(MByteToWChar(c.text->c_str(), out.text, c.count), 7);
    EXPECT_EQ(out.text[7], 0);
    EXPECT_EQ(std::u16string(out.guard, 4), u"GGGG");
  }
  // A pair of surrogates goes whole or not at all.
  ASSERT_EQ(CodePageSetting(65001), 1);
  char16_t two[2];
  // The emoji takes two units and the terminator one, so a buffer of 2 gets an empty text and one
  // of 3 gets it whole.
  EXPECT_EQ(MByteToWChar("\xF0\x9F\x8E\xB5", two, 0), 0);
  EXPECT_EQ(two[0], 0);
  char16_t three[3];
  EXPECT_EQ(MByteToWChar("\xF0\x9F\x8E\xB5", three, 0), 2);
}

TEST(CodePage, BadArgumentsGiveAnEmptyText) {
  char16_t out[4] = {u'x', u'x', u'x', u'x'};
  EXPECT_EQ(MByteToWChar(nullptr, out, 0), 0);
  // The output is emptied, not left as it was, so a caller that ignores the result reads no old
  // text.
  EXPECT_EQ(out[0], 0);
  out[0] = u'x';
  EXPECT_EQ(MByteToWChar("abc", out, -1), 0);
  EXPECT_EQ(out[0], 0);
  // The fourth argument is the output's size. With a null output or a size of 0 there is no room
  // even for a terminator, and the result is just 0.
  EXPECT_EQ(MByteToWChar("abc", nullptr, 0, 4), 0);
  EXPECT_EQ(MByteToWChar("abc", out, 0, 0), 0);
  char narrow[4] = "xx";
  EXPECT_EQ(WCharToMByte(nullptr, narrow), 0);
  EXPECT_EQ(narrow[0], 0);
}

TEST(CodePage, UnknownPagesAreRefusedAndTheOldOneStays) {
  ASSERT_EQ(CodePageSetting(1251), 1);
  // 1249 and 1259 lie just outside the accepted run of 1250 to 1258.
  for (std::uint32_t page : {0u, 437u, 1249u, 1259u, 54936u}) EXPECT_EQ(CodePageSetting(page), 0) << page;
  EXPECT_EQ(pixbase::CurrentCodePage(), 1251u);
}

struct EncodeCase {
  const char* name;
  std::uint32_t page;
  std::u16string text;
  std::string bytes;
  friend void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }
};

class CodePageEncode : public ::testing::TestWithParam<EncodeCase> {};

// Movix's image names go through a 32-byte buffer.
TEST_P(CodePageEncode, ConvertsIntoA32ByteBuffer) {
  const EncodeCase& c = GetParam();
  ASSERT_EQ(CodePageSetting(c.page), 1);
  struct {
    char text[32];
    char guard[4];
  } out;
  // All 36 bytes start as G, so the terminator has to come from the call, and a write past
  // text[31] changes the guard.
  std::memset(&out, 'G', sizeof out);
  EXPECT_EQ(WCharToMByte(c.text.c_str(), out.text), static_cast<int>(c.bytes.size()));
  EXPECT_EQ(std::string(out.text), c.bytes);
  EXPECT_EQ(std::string(out.guard, 4), "GGGG");
}

// A character the page lacks becomes a single ?, even when it is a surrogate pair in the input, as
// in Emoji1252.
INSTANTIATE_TEST_SUITE_P(
    Pages, CodePageEncode,
    ::testing::Values(EncodeCase{"ImageName", 1252, u"OSD_BTN_PLAY", "OSD_BTN_PLAY"},
                      EncodeCase{"Chinese936", 936, u"中文", "\xD6\xD0\xCE\xC4"},
                      EncodeCase{"Cyrillic1251", 1251, u"Да", "\xC4\xE0"},
                      EncodeCase{"Unmappable1252", 1252, u"a中z", "a?z"},
                      EncodeCase{"UnpairedSurrogate", 1252, u"a\xD800z", "a?z"},
                      EncodeCase{"Emoji1252", 1252, u"a\U0001F3B5z", "a?z"},
                      EncodeCase{"CutAt31Bytes", 1252, std::u16string(40, u'n'), std::string(31, 'n')},
                      EncodeCase{"DoubleByteNotSplit", 936, u"n" + std::u16string(20, u'中'), "n" + [] {
                        std::string s;
                        // One letter and 15 pairs make 1 + 30 = 31 bytes, which leaves the last
                        // for the terminator; the other five characters are dropped.
                        for (int i = 0; i < 15; ++i) s += "\xD6\xD0";
                        return s;
                      }()}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
