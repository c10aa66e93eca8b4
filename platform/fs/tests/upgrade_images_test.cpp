// The firmware images of the card as the upgrade menu and the transfers find them.
#include "platform/fs/upgrade_images.h"

#include <gtest/gtest.h>

#include "platform/fs/card.h"
#include "platform/fs/tests/temp_unit_root.h"
#include "platform/fs/utf.h"

namespace fs {
namespace {

class UpgradeImagesTest : public ::testing::Test {
 protected:
  static std::string Found(UpgradeImage image) {
    const std::optional<FoundUpgradeImage> found = FindUpgradeImage(image);
    return found ? ToUtf8(found->Path) : "<none>";
  }
  testing::TempUnitRoot root;
};

TEST_F(UpgradeImagesTest, EachFolderGivesItsFirstMatchingFileByName) {
  root.MakeFile("card/604@@MCU/b.bin", "b");
  // Made after b.bin but expected first, so the order of creation cannot be what decides.
  root.MakeFile("card/604@@MCU/A.BIN", "a");
  root.MakeFile("card/604@@MCU/notes.txt", "n");
  root.MakeFile("card/604@@ARM/readme", "r");
  root.MakeFile("card/604@@BT/module.dfu", "d");
  root.MakeFile("card/604@@BT/module.bin", "x");
  EXPECT_EQ(Found(UpgradeImage::Mcu), "\\Storage Card\\604@@MCU\\A.BIN");
  // A name without an extension is accepted for the application image.
  EXPECT_EQ(Found(UpgradeImage::Application), "\\Storage Card\\604@@ARM\\readme");
  // By name module.bin comes before module.dfu, so the pattern must be applied before the first
  // file is taken.
  EXPECT_EQ(Found(UpgradeImage::Bluetooth), "\\Storage Card\\604@@BT\\module.dfu");
}

TEST_F(UpgradeImagesTest, FoldersArePassedOverAndDoNotHideTheFileAfterThem) {
  // This folder fits the pattern and sorts before b.bin, so stopping at the first matching name
  // would miss the file.
  root.MakeFolder("card/604@@MCU/a.bin");
  root.MakeFile("card/604@@MCU/b.bin", "b");
  root.MakeFolder("card/604@@ARM/apps");
  root.MakeFolder("card/604@@BT/only.dfu");
  EXPECT_EQ(Found(UpgradeImage::Mcu), "\\Storage Card\\604@@MCU\\b.bin");
  EXPECT_EQ(Found(UpgradeImage::Application), "<none>");
  EXPECT_EQ(Found(UpgradeImage::Bluetooth), "<none>");
}

TEST_F(UpgradeImagesTest, NothingWithoutTheFolderOrTheCard) {
  EXPECT_EQ(Found(UpgradeImage::Mcu), "<none>");
  root.MakeFile("card/604@@MCU/a.bin", "a");
  ReadOnlyFile file;
  ASSERT_TRUE(OpenUpgradeImage(UpgradeImage::Mcu, file));
  EXPECT_EQ(file.Length(), 1u);
  ASSERT_TRUE(SetCardInserted(false));
  EXPECT_EQ(Found(UpgradeImage::Mcu), "<none>");
  // The file is still open from the call above. A failed open must leave it closed, or a caller
  // could go on reading the earlier image.
  EXPECT_FALSE(OpenUpgradeImage(UpgradeImage::Mcu, file));
  EXPECT_FALSE(file.IsOpen());
}

}  // namespace
}  // namespace fs
