/*
 * Checks CInfFile in two steps: cutting UTF-16 text into records with a code each, and filling
 * skin and language structures from the text of one record. The record tests mostly go through
 * Records(), which opens the text as data in memory and calls ReadRecord until AtEnd. The parser
 * tests open nothing and hand a record's text straight to a Parse method. Structures are often
 * filled with known values beforehand, so that a field the parser leaves alone can be told from
 * one it wrote.
 */
#include "framework/inf_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/tests/skin_test_files.h"

namespace {

using namespace framework_testing;

// What one ReadRecord call gave: its code, the text it stored, and whether AtEnd held right after
// it. The defaulted comparison lets a test compare a whole sequence of reads at once.
struct ReadResult {
  int code;
  std::string text;
  bool atEnd;
  bool operator==(const ReadResult&) const = default;
};

// GoogleTest finds this function through the argument's namespace and uses it to show a failed
// comparison as readable text.
void PrintTo(const ReadResult& r, std::ostream* out) {
  *out << "{" << r.code << ", \"" << r.text << "\", " << (r.atEnd ? "at end" : "more") << "}";
}

// Every record of the text, read until the data ends.
std::vector<ReadResult> Records(std::u16string_view text) {
  CInfFile inf;
  const std::vector<std::uint8_t> data = AsData(Utf16Bytes(text));
  EXPECT_EQ(inf.OpenData(data, u"test.inf"), 0);
  std::vector<ReadResult> results;
  char16_t record[INF_RECORD_UNITS];
  // The limit of 100 reads makes a reader that never reaches its end fail the comparison instead
  // of hanging the test.
  for (int guard = 0; guard < 100; ++guard) {
    const int code = inf.ReadRecord(record);
    // The result is stored before the end is checked, so the read that meets the end is kept too.
    // That is why the expected lists close with an INF_NONE entry whose text is empty and whose
    // atEnd is true.
    results.push_back({code, fs::ToUtf8(record), inf.AtEnd()});
    if (inf.AtEnd()) break;
  }
  return results;
}

// The loop in Records stores a result before it can stop, so front() has an element even for a
// text without a usable record.
int CodeOf(std::u16string_view record) { return Records(record).front().code; }

// The keyword is compared as a prefix with case respected, after leading spaces are passed over.
// STARTSECTION therefore counts as START and TEXTURE as TEXT, while "type=TEXT", the shortened
// STAR and the unlisted BUTTON3 give INF_NONE.
TEST(InfRecordCodes, TheFirstWordMustBeginWithAKeyword) {
  const struct {
    std::u16string_view record;
    int code;
  } cases[] = {
      {u"<START/>", INF_START},
      {u"<STARTSECTION/>", INF_START},
      {u"<END/>", INF_END},
      {u"<ENDING/>", INF_END},
      {u"<FILEEND/>", INF_FILEEND},
      {u"<Type=LANGUAGE TextId=a/>", INF_LANGUAGE},
      {u"<Type=IMAGE Name=a/>", INF_IMAGE},
      {u"<Type=TEXT TextId=a/>", INF_TEXT},
      {u"<Type=ICON Name=a/>", INF_ICON},
      {u"<Type=FLAG Name0=a/>", INF_FLAG},
      {u"<Type=BTNMASK Name=a/>", INF_BTNMASK},
      {u"<Type=BUTTON1 Name=a/>", INF_BUTTON1},
      {u"<Type=BUTTON2 Name0=a/>", INF_BUTTON2},
      {u"<Type=FLASH Name0=a/>", INF_FLASH},
      {u"<Type=LANGSTR TextId=a/>", INF_LANGSTR},
      {u"<Type=TEXTURE/>", INF_TEXT},
      {u"<   START   />", INF_START},
      {u"<Type=BUTTON3/>", INF_NONE},
      {u"<type=TEXT/>", INF_NONE},
      {u"<STAR/>", INF_NONE},
      {u"<Type=/>", INF_NONE},
      {u"<   />", INF_NONE},
      {u"</>", INF_NONE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CodeOf(c.record), c.code) << fs::ToUtf8(c.record);
  }
}

// The closing is the pair "/>", and a lone "/" or a second "<" stays in the text: "<a/b/c//>"
// gives "a/b/c/". After a closing the rest of the line is dropped, so the second ICON on the first
// line is never returned.
TEST(InfRecords, ARecordIsWhatStandsBetweenTheFirstOpeningAndTheNextClosing) {
  EXPECT_EQ(Records(Lines({u"lead <Type=ICON Name=a/> tail <Type=ICON Name=lost/>", u"<a/b/c//>", u"<x</>"})),
            (std::vector<ReadResult>{{INF_ICON, "Type=ICON Name=a", false},
                                     {INF_NONE, "a/b/c/", false},
                                     {INF_NONE, "x<", false},
                                     {INF_NONE, "", true}}));
}

// With no separator added, "Title" and "Location=10,20" grow into one word. The closing pair may
// itself be split: "/" ends one line and ">" begins the next.
TEST(InfRecords, LinesOfARecordAreJoinedWithoutSeparatorAndCommentsBetweenThemSkipped) {
  EXPECT_EQ(Records(Lines({u"<Type=TEXT TextId=Title", u"; a remark", u"Location=10,20/", u">"})),
            (std::vector<ReadResult>{{INF_TEXT, "Type=TEXT TextId=TitleLocation=10,20", false}, {INF_NONE, "", true}}));
}

// The open IMAGE record takes in the lines after it, as none of them completes a "/>". Its partial
// text is not handed out: the caller gets INF_NONE, an empty text and the end of the data.
TEST(InfRecords, AnUnclosedRecordConsumesTheRestAndIsReported) {
  DebugLines debug;
  EXPECT_EQ(Records(Lines({u"<START/>", u"<Type=IMAGE Name=a", u"<END/", u"<FILEEND"})),
            (std::vector<ReadResult>{{INF_START, "START", false}, {INF_NONE, "", true}}));
  EXPECT_TRUE(debug.Contains("record not closed before the end of test.inf"));
}

// INF_NONE alone does not mean the end, since an unknown record gives it too, with its text. A
// caller has to ask AtEnd to tell the two apart.
TEST(InfRecords, AnUnknownRecordIsReportedAndReadingGoesOn) {
  DebugLines debug;
  EXPECT_EQ(
      Records(Lines({u"<Garbage here/>", u"<END/>"})),
      (std::vector<ReadResult>{{INF_NONE, "Garbage here", false}, {INF_END, "END", false}, {INF_NONE, "", true}}));
  EXPECT_TRUE(debug.Contains("unknown record Garbage in test.inf"));
}

TEST(InfRecords, ALongRecordIsCutButItsEndIsStillFound) {
  DebugLines debug;
  // "Type=IMAGE Name=" is 16 characters, so this record has 416, of which 255 are kept. The other
  // 161 are read past up to the closing and not taken for a new record, which leaves two records
  // and the end.
  const std::u16string longName(400, u'n');
  const std::vector<ReadResult> records =
      Records(Lines({u"<Type=IMAGE Name=" + longName + u"/>", u"<Type=ICON Name=next/>"}));
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].code, INF_IMAGE);
  EXPECT_EQ(records[0].text.size(), 255u);
  EXPECT_EQ(records[1], (ReadResult{INF_ICON, "Type=ICON Name=next", false}));
  EXPECT_TRUE(debug.Contains("record cut to 255 characters"));
}

TEST(InfRecords, TheRecordTextIsBoundedByTheCallersBuffer) {
  CInfFile inf;
  const std::vector<std::uint8_t> data = AsData(Utf16Bytes(u"<Type=IMAGE Name=abcdef/>"));
  ASSERT_EQ(inf.OpenData(data, u"small"), 0);
  char16_t record[8];
  std::memset(record, 0x55, sizeof record);
  // A span of 5 units holds four characters and the terminator, hence "Type". The 0x55 fill makes
  // each untouched unit read 0x5555, so a write to the sixth unit would show.
  EXPECT_EQ(inf.ReadRecord(std::span<char16_t>(record, 5)), INF_IMAGE) << "the code comes from the whole record";
  EXPECT_EQ(fs::ToUtf8(record), "Type");
  EXPECT_EQ(record[5], 0x5555) << "nothing past the buffer";
}

// Parsers -------------------------------------------------------------------------------------

SkinText FilledText() {
  // Each field gets a value of its own that is not zero, so a field that was cleared or written by
  // mistake differs from this state. The count of 4 copies "old" with its terminator.
  SkinText text{};
  std::char_traits<char16_t>::copy(text.TextId, u"old", 4);
  text.x = 1;
  text.y = 2;
  text.TextColor0 = {3, 4, 5};
  text.TextColor1 = {6, 7, 8};
  text.FontSize = 99;
  text.Weight = 98;
  return text;
}

// Each word is expected at a fixed place after the type, in the order shown here. A parser does
// not search the record for a key.
TEST(InfParseText, ReadsEveryWordByItsPosition) {
  CInfFile inf;
  SkinText text = FilledText();
  inf.ParseText(u"Type=TEXT TextId=Title Location=120,36 TextColor0=255,128,0 TextColor1=0,1,2 FontSize=24 Weight=700",
                text);
  EXPECT_EQ(Text(text.TextId), "Title");
  EXPECT_EQ(text.x, 120);
  EXPECT_EQ(text.y, 36);
  EXPECT_EQ((std::vector<int>{text.TextColor0.red, text.TextColor0.green, text.TextColor0.blue}),
            (std::vector<int>{255, 128, 0}));
  EXPECT_EQ((std::vector<int>{text.TextColor1.red, text.TextColor1.green, text.TextColor1.blue}),
            (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(text.FontSize, 24);
  EXPECT_EQ(text.Weight, 700);
}

TEST(InfParseText, AWordThatDoesNotMatchItsPositionLeavesItsField) {
  const struct {
    std::u16string_view record;
    const char* unchanged;
  } cases[] = {
      {u"Type=TEXT", "every field"},
      {u"Type=TEXT TextId=", "an empty value"},
      {u"Type=TEXT textid=x Location=a,1 TextColor0=1,2 TextColor1=1;2;3 FontSize=abc Weight=", "bad words"},
      {u"Type=TEXT Location=1,2 TextId=x", "words at the wrong position"},
      {u"Type=TEXT TextId=old Location=5", "a location of one number"},
      {u"Type=TEXT TextId=old Location=5,", "a location with a missing number"},
  };
  // TextId=old in some records repeats the value already there, so only the malformed word could
  // cause a change. Comparing the whole structure also catches a half-applied pair: "Location=5,"
  // must not store x = 5 and leave y.
  for (const auto& c : cases) {
    CInfFile inf;
    SkinText text = FilledText();
    inf.ParseText(c.record, text);
    const SkinText before = FilledText();
    EXPECT_EQ(std::memcmp(&text, &before, sizeof text), 0) << c.unchanged;
  }
}

// Reading stops at the first character that is no digit, so "24px" is 24, and leading zeros do not
// make a number octal: "0018" is 18. Numbers beyond the range of int end at its limits, and those
// after the second of a location are ignored. A colour keeps the low 8 bits: 300 becomes 44, -1
// becomes 255 and 256 becomes 0.
TEST(InfParseText, NumbersAreReadAsTheCLibraryReadsThem) {
  const struct {
    std::u16string_view record;
    int x, y, red, fontSize;
  } cases[] = {
      {u"Type=TEXT TextId=a Location=-5,+7 TextColor0=300,0,0 TextColor1=0,0,0 FontSize=24px", -5, 7, 44, 24},
      {u"Type=TEXT TextId=a Location=10,20,30,40 TextColor0=-1,0,0 TextColor1=0,0,0 FontSize=0018", 10, 20, 255, 18},
      {u"Type=TEXT TextId=a Location=99999999999,-99999999999 TextColor0=256,0,0 TextColor1=0,0,0 FontSize=2147483647",
       2147483647, -2147483647 - 1, 0, 2147483647},
  };
  for (const auto& c : cases) {
    CInfFile inf;
    SkinText text = FilledText();
    inf.ParseText(c.record, text);
    EXPECT_EQ(text.x, c.x) << fs::ToUtf8(c.record);
    EXPECT_EQ(text.y, c.y) << fs::ToUtf8(c.record);
    EXPECT_EQ(text.TextColor0.red, c.red) << fs::ToUtf8(c.record);
    EXPECT_EQ(text.FontSize, c.fontSize) << fs::ToUtf8(c.record);
  }
}

TEST(InfParsers, ImageIconFlagAndFlashReadTheirNamesAndPlace) {
  CInfFile inf;
  SkinImage image{};
  // Several spaces between words count as one, or Name would not be found at its place. A word
  // after the last expected one is ignored.
  inf.ParseBtnMask(u"Type=BTNMASK   Name=mask  extra=1", image);
  EXPECT_EQ(Text(image.Name), "mask");

  SkinIcon icon{};
  inf.ParseButton1(u"Type=BUTTON1 Name=btn Location=40,100", icon);
  EXPECT_EQ(Text(icon.Name), "btn");
  EXPECT_EQ(icon.x, 40);
  EXPECT_EQ(icon.y, 100);
  EXPECT_EQ(icon.width, 0) << "sizes come from the image pack, not the file";

  SkinFlag flag{};
  inf.ParseButton2(u"Type=BUTTON2 Name0=off Name1=on Location=740,4", flag);
  EXPECT_EQ(Text(flag.Name0), "off");
  EXPECT_EQ(Text(flag.Name1), "on");
  EXPECT_EQ(flag.x, 740);
  EXPECT_EQ(flag.y, 4);

  SkinFlash flash{};
  // The location follows all six names, so every name has to be present for the position to be
  // read.
  inf.ParseFlash(u"Type=FLASH Name0=s0 Name1=s1 Name2=s2 Name3=s3 Name4=s4 Name5=@ Location=360,200", flash);
  for (int n = 0; n < 5; ++n) EXPECT_EQ(Text(flash.Name[n]), "s" + std::to_string(n));
  EXPECT_EQ(Text(flash.Name[5]), "@");
  EXPECT_EQ(flash.x, 360);
  EXPECT_EQ(flash.y, 200);
}

TEST(InfParsers, LongValuesAreCutToTheirFields) {
  DebugLines debug;
  CInfFile inf;
  SkinFlag flag{};
  // With every byte set to 0x7F, a cut name that lacked its terminator would run on into the bytes
  // behind it and fail the comparison.
  std::memset(&flag, 0x7F, sizeof flag);
  inf.ParseFlag(u"Type=FLAG Name0=" + std::u16string(40, u'a') + u" Name1=b Location=1,2", flag);
  EXPECT_EQ(Text(flag.Name0), std::string(31, 'a'));
  EXPECT_EQ(Text(flag.Name1), "b") << "the next field is untouched by the long one";
  EXPECT_EQ(flag.x, 1);
  EXPECT_TRUE(debug.Contains("Name0= cut to 31 characters"));

  TextEntry entry{};
  MovixTextEntry movixEntry{};
  // Handed straight to the parser, this text may be longer than the 255 characters ReadRecord
  // keeps. The cut thus comes from the destination alone: 255 characters for TextEntry and 127 for
  // MovixTextEntry.
  const std::u16string record = u"Type=LANGUAGE TextId=t TextFont=f Text=" + std::u16string(300, u'z');
  inf.ParseLanguage(record, entry);
  inf.ParseLanguage(record, movixEntry);
  EXPECT_EQ(Text(entry.Text), std::string(255, 'z'));
  EXPECT_EQ(Text(movixEntry.Text), std::string(127, 'z'));
  EXPECT_EQ(Text(movixEntry.TextFont), "f");
}

// Words are separated by spaces only, so "TextId=a\tb" stays one word and TextFont keeps its place
// after it. Within a word, the value skips leading white space and ends at the next: "a" from the
// first, "Arial" from the second.
TEST(InfParsers, AValueEndsAtWhiteSpaceInsideItsWord) {
  CInfFile inf;
  TextEntry entry{};
  inf.ParseLanguage(u"Type=LANGUAGE TextId=a\tb TextFont=\tArial Text=Main_Menu", entry);
  EXPECT_EQ(Text(entry.TextId), "a");
  EXPECT_EQ(Text(entry.TextFont), "Arial");
  EXPECT_EQ(Text(entry.Text), "Main_Menu");
}

}  // namespace
