/*
 * Pins the exact bytes of an .inf file: byte order mark, UTF-16 little-endian, CR LF after each
 * line. Short inputs are compared byte for byte with EncodeInfFile, and longer ones are scanned
 * unit by unit. One test goes through WriteInfFile and back through DecodeInfLines, which shows
 * that writer and reader agree.
 */
#include "skin/generator/inf_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/generator/tests/inf_decode.h"
#include "skin/generator/tests/temp_folder.h"

namespace {

using skingen::EncodeInfFile;

TEST(InfWriterTest, OneSmallRecordIsByteOrderMarkThenUtf16LittleEndianThenCrLf) {
  const std::vector<std::string> lines = {"<END/>"};
  const std::vector<uint8_t> expected = {0xFF, 0xFE, '<', 0, 'E', 0, 'N', 0, 'D', 0, '/', 0, '>', 0, '\r', 0, '\n', 0};
  EXPECT_EQ(EncodeInfFile(lines), expected);
}

TEST(InfWriterTest, CharactersBeyondAsciiAreUtf16Units) {
  // "Ра" is U+0420 U+0430; the emoji is the surrogate pair D83D DE00.
  const std::vector<std::string> lines = {"Ра😀"};
  // For U+1F600, 0xF600 remains after taking off 0x10000: its high ten bits, 0x3D, give D83D and
  // its low ten, 0x200, give DE00, each stored low byte first.
  const std::vector<uint8_t> expected = {0xFF, 0xFE, 0x20, 0x04, 0x30, 0x04, 0x3D, 0xD8, 0x00, 0xDE, '\r', 0, '\n', 0};
  EXPECT_EQ(EncodeInfFile(lines), expected);
}

TEST(InfWriterTest, EveryLineEndsInCrLfAndNoLoneCrOrLfAppears) {
  const std::vector<std::string> lines = {"<START/>", "<Type=IMAGE Name=bg_night/>", "<END/>", "<FILEEND/>"};
  const auto bytes = EncodeInfFile(lines);
  ASSERT_EQ(bytes.size() % 2, 0u);
  size_t crlf = 0;
  // Starts after the mark and goes in steps of two, so a byte of 0x0D or 0x0A inside another
  // character is not taken for a line end.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    const unsigned unit = bytes[i] | bytes[i + 1] << 8;
    if (unit == '\r') {
      ASSERT_LT(i + 3, bytes.size());
      EXPECT_EQ(bytes[i + 2] | bytes[i + 3] << 8, '\n') << "a CR not followed by LF at byte " << i;
      ++crlf;
    } else if (unit == '\n') {
      // At i = 2 this reads the byte order mark, so it stays within the bytes.
      EXPECT_EQ(bytes[i - 2] | bytes[i - 1] << 8, '\r') << "an LF without CR at byte " << i;
    }
  }
  EXPECT_EQ(crlf, lines.size());
  // The last unit is 0A 00, so its low byte is the last but one.
  EXPECT_EQ(bytes[bytes.size() - 2], '\n') << "the last line ends in CR LF too";
}

TEST(InfWriterTest, WrittenFileReadsBackLineForLine) {
  skingen_test::TempFolder folder;
  const std::vector<std::string> lines = {"<START/>", "<Type=LANGUAGE TextId=Radio TextFont=Tahoma Text=רדיו/>",
                                          "<Type=LANGUAGE TextId=Menu TextFont=Tahoma Text=主菜单/>", "<END/>"};
  ASSERT_TRUE(skingen::WriteInfFile(folder / "RadioTxtHebrew.inf", lines));
  const auto bytes = skingen_test::ReadBytes(folder / "RadioTxtHebrew.inf");
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xFE);
  EXPECT_EQ(skingen_test::DecodeInfLines(bytes), lines);
}

TEST(InfWriterTest, AFileOfNoLinesHoldsTheByteOrderMarkOnly) {
  EXPECT_EQ(EncodeInfFile({}), (std::vector<uint8_t>{0xFF, 0xFE}));
}

}  // namespace
