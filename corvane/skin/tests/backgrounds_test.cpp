// The unit's backgrounds: the records of bg.inf and the picture of the chosen one drawn from bg.dat
// into the display library's background buffer.
#include "corvane/skin/backgrounds.h"
#include "corvane/tests/skin_files.h"
#include "corvane/tests/unit_fixture.h"
#include "platform/fs/utf.h"
#include "platform/pixbase/background.h"

namespace corvane_testing {
namespace {

// Fixture that prepares the backgrounds before each test and unloads the background index before
// the base fixture is torn down.
class LauncherBackgroundTest : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    PrepareBackgrounds();
  }
  void TearDown() override {
    pixbase::UnloadBackgroundIndex();
    UnitTest::TearDown();
  }

  // Reads the names from the shared launcher state, in record order, as UTF-8 so that they compare
  // with plain string lists.
  static std::vector<std::string> RecordNames() {
    std::vector<std::string> names;
    for (const SkinImage& record : Launcher().Backgrounds.Records) names.push_back(fs::ToUtf8(FieldText(record.Name)));
    return names;
  }

  // A bg.inf of these sections, each a list of IMAGE names.
  void WriteBgInf(const std::vector<std::vector<std::string>>& sections) {
    std::u16string text;
    for (const auto& section : sections) {
      text += u"<START/>\r\n";
      for (const std::string& name : section) text += u"<Type=IMAGE Name=" + fs::ToUtf16(name) + u"/>\r\n";
      text += u"<END/>\r\n";
    }
    text += u"<FILEEND/>\r\n";
    // The UTF-16 little-endian byte-order mark; the loop below writes each unit low byte first to
    // match.
    Bytes bytes = {0xFF, 0xFE};
    for (const char16_t unit : text) {
      bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
      bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    WriteUnitFile("NandStore/VRN/Skin/bg.inf", bytes);
  }
};

TEST_F(LauncherBackgroundTest, BgInfGivesTheSixRecordsInOrder) {
  EXPECT_EQ(RecordNames(), kSampleBackgrounds);
  EXPECT_EQ(Launcher().Backgrounds.BackgroundBuffer, Bg_ImageCreateBuffer());
}

TEST_F(LauncherBackgroundTest, EverySectionOfBgInfWritesTheSameSixRecordsAndAnEighthIsNotRead) {
  std::vector<std::vector<std::string>> sections(8);
  sections[0] = {"a0", "a1", "a2", "a3", "a4", "a5", "a6"};
  // Sections 1 to 6 hold one image each, so each of them writes record 0 alone.
  for (int i = 1; i < 7; ++i) sections[i] = {"s" + std::to_string(i)};
  sections[7] = {"never"};
  WriteBgInf(sections);
  EXPECT_EQ(LoadBackgroundInf(), 1);
  // Record 0 goes from a0 through s1 to s6, the last section read, while a1 to a5 stay from the
  // first section.
  EXPECT_EQ(RecordNames(), (std::vector<std::string>{"s6", "a1", "a2", "a3", "a4", "a5"}))
      << "six records per section, the seventh image and the eighth section left out";
}

TEST_F(LauncherBackgroundTest, EachIndexDrawsItsOwnPicture) {
  for (std::uint32_t index = 0; index < BACKGROUND_COUNT; ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(LoadBackground(index), 1);
    // Compared inside EXPECT_TRUE, so a mismatch does not print two whole pictures.
    EXPECT_TRUE(BackgroundBuffer() == BackgroundPicture(root(), kSampleBackgrounds[index]));
  }
  EXPECT_FALSE(BackgroundPicture(root(), "bg_aurora") == BackgroundPicture(root(), "bg_carbon"))
      << "the pictures differ, so each comparison tells them apart";
}

TEST_F(LauncherBackgroundTest, AnIndexBeyondTheSixOrAMissingBgDatDrawsNothing) {
  // Draws a known picture first, so that a refused call can be seen to leave the buffer as it was.
  ASSERT_EQ(LoadBackground(2), 1);
  const std::vector<std::uint16_t> third = BackgroundBuffer();
  // 6 is the first index past the records, and 0xFFFFFFFF the largest the type holds.
  for (const std::uint32_t index : {6u, 10u, 0xFFFFFFFFu}) {
    EXPECT_EQ(LoadBackground(index), 0) << index;
    EXPECT_TRUE(BackgroundBuffer() == third) << index;
  }
  RemoveUnitFile("NandStore/VRN/Skin/bg.dat");
  // Index 0 is a valid one, so this 0 comes from the missing file.
  EXPECT_EQ(LoadBackground(0), 0);
  EXPECT_TRUE(BackgroundBuffer() == third);
}

}  // namespace
}  // namespace corvane_testing
