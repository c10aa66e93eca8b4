/*
 * Runs ReadOnlyFile against a ten-byte image in a temporary unit root, where each digit is its own
 * offset, so the text of a read shows where the position stood. The fixture makes the root and the
 * file before each test, and ReadAt turns reads into strings to compare. The cases cover opening,
 * reading on, seeking from both ends, refused opens and a file that grows while open.
 */
#include "platform/fs/read_only_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fs/card.h"
#include "platform/fs/tests/temp_unit_root.h"

namespace fs {
namespace {

class ReadOnlyFileTest : public ::testing::Test {
 protected:
  ReadOnlyFileTest() { root.MakeFile("card/604@@MCU/Image.bin", "0123456789"); }

  // Cuts the buffer to what Read returned, so a short read gives a short string and the end of the
  // file an empty one.
  static std::string ReadAt(ReadOnlyFile& file, std::size_t count) {
    std::string bytes(count, '\0');
    const std::ptrdiff_t got = file.Read(bytes.data(), count);
    if (got < 0) return "<error>";
    bytes.resize(static_cast<std::size_t>(got));
    return bytes;
  }

  testing::TempUnitRoot root;
};

TEST_F(ReadOnlyFileTest, OpensByUnitPathIgnoringCaseAndTellsItsLength) {
  ReadOnlyFile file;
  ASSERT_TRUE(file.Open(u"\\Storage Card\\604@@mcu\\IMAGE.BIN"));
  EXPECT_EQ(file.Length(), 10u);
  EXPECT_EQ(ReadAt(file, 4), "0123");
  EXPECT_EQ(ReadAt(file, 100), "456789");  // fewer at the end
  EXPECT_EQ(ReadAt(file, 4), "");
}

TEST_F(ReadOnlyFileTest, SeeksFromTheStartAndFromTheEnd) {
  ReadOnlyFile file;
  ASSERT_TRUE(file.Open(u"\\Storage Card\\604@@MCU\\Image.bin"));
  ASSERT_TRUE(file.SeekFromStart(7));
  EXPECT_EQ(ReadAt(file, 5), "789");
  // Four back from the end of ten is offset 6; ten back is offset 0, the furthest accepted.
  ASSERT_TRUE(file.SeekFromEnd(4));
  EXPECT_EQ(ReadAt(file, 2), "67");
  ASSERT_TRUE(file.SeekFromEnd(10));
  EXPECT_EQ(ReadAt(file, 1), "0");
  EXPECT_FALSE(file.SeekFromEnd(11));  // before the start: the position stays
  EXPECT_EQ(ReadAt(file, 1), "1");
  ASSERT_TRUE(file.SeekFromStart(50));  // past the end reads nothing
  EXPECT_EQ(ReadAt(file, 3), "");
}

TEST_F(ReadOnlyFileTest, RefusesFoldersMissingFilesARemovedCardAndPathsOutOfTheVolume) {
  root.MakeFolder("card/604@@MCU/folder.bin");
  // Lies beside the card folder, so the ".." path below names a file that exists and is refused
  // for leaving the volume.
  root.MakeFile("outside.bin", "x");
  ReadOnlyFile file;
  EXPECT_FALSE(file.Open(u"\\Storage Card\\604@@MCU\\folder.bin"));
  EXPECT_FALSE(file.Open(u"\\Storage Card\\604@@MCU\\none.bin"));
  EXPECT_FALSE(file.Open(u"\\Storage Card\\..\\outside.bin"));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.Length(), 0u);
  // With nothing open even a read of zero bytes gives -1, unlike the 0 at the end of a file.
  EXPECT_EQ(file.Read(nullptr, 0), -1);
  EXPECT_FALSE(file.SeekFromStart(0));

  ASSERT_TRUE(SetCardInserted(false));
  EXPECT_FALSE(file.Open(u"\\Storage Card\\604@@MCU\\Image.bin"));
}

TEST_F(ReadOnlyFileTest, ALengthTakenAfterTheFileGrewIsTheNewOne) {
  ReadOnlyFile file;
  ASSERT_TRUE(file.Open(u"\\Storage Card\\604@@MCU\\Image.bin"));
  root.MakeFile("card/604@@MCU/Image.bin", "0123456789abcdef");
  EXPECT_EQ(file.Length(), 16u);
  file.Close();
  EXPECT_FALSE(file.IsOpen());
}

}  // namespace
}  // namespace fs
