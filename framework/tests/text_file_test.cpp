/*
 * Checks CTextFile, which takes a UTF-16 text from a file or from memory and hands it out line by
 * line. A test calls Open or OpenData, which return 0 on success and -1 on failure, and then
 * AllLines calls ReadLine until it returns 0. On the way the first unit is skipped as the
 * byte-order mark, CR LF splits the lines, comments and empty lines are left out, and long lines
 * are cut to the caller's buffer.
 */
#include "framework/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/skin_records.h"
#include "framework/tests/skin_test_files.h"

namespace {

using namespace framework_testing;

// Every line ReadLine hands out, as UTF-8.
std::vector<std::string> AllLines(CTextFile& file, std::size_t bufferUnits = INF_LINE_UNITS) {
  std::vector<char16_t> buffer(bufferUnits);
  std::vector<std::string> lines;
  // A length of 0 can serve as the end mark only because empty lines are never handed out.
  while (int length = file.ReadLine(buffer)) {
    // The length leaves out the terminating zero, and the buffer must be terminated exactly there.
    EXPECT_EQ(static_cast<std::size_t>(length), std::char_traits<char16_t>::length(buffer.data()));
    lines.push_back(fs::ToUtf8(buffer.data()));
  }
  return lines;
}

std::vector<std::string> LinesOf(std::u16string_view text, bool byteOrderMark = true) {
  CTextFile file;
  const std::vector<std::uint8_t> data = AsData(Utf16Bytes(text, byteOrderMark));
  EXPECT_EQ(file.OpenData(data, u"test"), 0);
  return AllLines(file);
}

using TextFileTest = SkinFilesTest;

TEST_F(TextFileTest, OpenReadsTheWholeFileByItsUnitPathIgnoringCase) {
  WriteSkinFile("Radio.inf", Lines({u"<START/>", u"<END/>"}));
  CTextFile file;
  ASSERT_EQ(file.Open(u"\\nandstore\\vrn\\SKIN\\radio.INF"), 0);
  EXPECT_EQ(AllLines(file), (std::vector<std::string>{"<START/>", "<END/>"}));
}

TEST_F(TextFileTest, OpenFailsForNoPathAMissingOrEmptyFileAndLeavesNothingLoaded) {
  WriteSkinFile("Loaded.inf", Lines({u"<START/>"}));
  WriteRawSkinFile("Empty.inf", "");
  // The cast gives all elements of the list one type, without which the loop's list could not be
  // deduced. The last path names a folder, which must fail like a missing file.
  for (const char16_t* path : {static_cast<const char16_t*>(nullptr), u"\\NandStore\\VRN\\Skin\\Missing.inf",
                               u"\\NandStore\\VRN\\Skin\\Empty.inf", u"\\NandStore\\VRN\\Skin"}) {
    CTextFile file;
    // Something is loaded first, so that the failing Open has old contents to drop.
    ASSERT_EQ(file.Open(SkinPath(u"Loaded.inf").c_str()), 0);
    EXPECT_EQ(file.Open(path), -1) << (path ? fs::ToUtf8(path) : "null");
    EXPECT_TRUE(AllLines(file).empty()) << "what was loaded before is closed";
  }
  EXPECT_TRUE(debug_.lines().empty()) << "a missing file is no damage";
}

// A mark counts anywhere in the line, not only at its start: "a;b" and "x<!y" vanish whole,
// including the text before the mark.
TEST(TextFileLines, CommentsAndEmptyLinesAreNeverHandedOut) {
  EXPECT_EQ(LinesOf(Lines({u"; remark", u"", u"<START/>", u"<!-- note -->", u"a;b", u"x<!y", u"<END/>", u""})),
            (std::vector<std::string>{"<START/>", "<END/>"}));
}

// A lone CR or LF stays in the text as an ordinary character, even a CR at the very end of the
// data.
TEST(TextFileLines, OnlyCrLfEndsALine) {
  EXPECT_EQ(LinesOf(u"a\rb\nc\r\nd\r"), (std::vector<std::string>{"a\rb\nc", "d\r"}));
}

TEST(TextFileLines, ALastLineWithoutLineEndIsHandedOutAndACommentAtTheEndIsNot) {
  EXPECT_EQ(LinesOf(u"a\r\nlast"), (std::vector<std::string>{"a", "last"}));
  EXPECT_EQ(LinesOf(u"a\r\n; closing remark"), (std::vector<std::string>{"a"}));
}

// Without a mark the skipped unit is the "<" of the first tag, so "START/>" is what remains.
TEST(TextFileLines, TheFirstUnitIsSkippedWhateverItHolds) {
  DebugLines debug;
  EXPECT_EQ(LinesOf(u"<START/>\r\nb", /*byteOrderMark=*/false), (std::vector<std::string>{"START/>", "b"}));
  EXPECT_TRUE(debug.Contains("no byte-order mark")) << "the lost character is reported";
}

// The data is 7 bytes: the mark, two characters, and one byte that makes no full unit.
TEST(TextFileLines, AnOddLastByteIsDropped) {
  CTextFile file;
  std::vector<std::uint8_t> data = AsData(Utf16Bytes(u"ab"));
  data.push_back('c');
  ASSERT_EQ(file.OpenData(data, u"odd"), 0);
  EXPECT_EQ(AllLines(file), (std::vector<std::string>{"ab"}));
}

// The 45 characters after the cut are skipped and do not come back as a line of their own.
TEST(TextFileLines, ALongLineIsCutToTheBufferAndTheNextLineFollows) {
  DebugLines debug;
  const std::u16string longLine(300, u'x');
  CTextFile file;
  const std::vector<std::uint8_t> data = AsData(Utf16Bytes(Lines({longLine, u"next"})));
  ASSERT_EQ(file.OpenData(data, u"long.inf"), 0);
  EXPECT_EQ(AllLines(file), (std::vector<std::string>{std::string(255, 'x'), "next"}));
  EXPECT_TRUE(debug.Contains("line cut to 255 characters: long.inf"));

  // Opening again starts from the first line. Of 4 units one is for the terminating zero, so
  // "next" becomes "nex".
  ASSERT_EQ(file.OpenData(data, u"long.inf"), 0);
  EXPECT_EQ(AllLines(file, 4), (std::vector<std::string>{"xxx", "nex"})) << "a smaller buffer bounds the copy";
}

// The ";" is at index 300, far behind the 255 characters kept, so the search for marks has to
// cover the whole line and not the cut copy.
TEST(TextFileLines, ACommentMarkPastTheCutStillMakesTheLineAComment) {
  EXPECT_EQ(LinesOf(Lines({std::u16string(300, u'x') + u";", u"kept"})), (std::vector<std::string>{"kept"}));
}

TEST(TextFileLines, CloseForgetsTheContents) {
  CTextFile file;
  ASSERT_EQ(file.OpenData(AsData(Utf16Bytes(u"a")), u"x"), 0);
  file.Close();
  EXPECT_TRUE(AllLines(file).empty());
  EXPECT_TRUE(file.Path().empty());
  // Data without any bytes is refused, just as Open refuses an empty file.
  EXPECT_EQ(file.OpenData({}, u"nothing"), -1);
}

}  // namespace
