/*
 * Checks the whole-file helpers through unit paths: reading with a limit, existence, removing a
 * file and making a folder. Each test lays out host files with exact spellings, calls the helper
 * with another case, and then looks at the host names through the root to see which entry was
 * really touched.
 */
#include "platform/fs/file_ops.h"

#include <gtest/gtest.h>

#include "platform/fs/file_read.h"
#include "platform/fs/tests/temp_unit_root.h"
#include "platform/fs/utf.h"

namespace fs {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ReadWholeFile, ReadsUpToTheLimitAndRefusesMore) {
  testing::TempUnitRoot root;
  root.MakeFile("NandStore/VRN/Skin/Radio.inf", "0123456789");
  root.MakeFile("NandStore/empty.inf");
  // The file holds exactly these ten bytes, so limits 10 and 9 stand on either side of the
  // boundary.
  const Bytes ten{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
  struct Case {
    std::u16string_view path;
    std::size_t limit;
    std::optional<Bytes> content;
  };
  // The limit is inclusive, and a longer file gives nothing rather than its first bytes: limit 10
  // returns all ten, limit 9 returns nullopt. An empty file gives an empty vector even at limit 0,
  // which callers can tell from the nullopt of a failure.
  const Case cases[] = {
      {u"\\NandStore\\VRN\\SKIN\\radio.inf", 10, ten},
      {u"\\NandStore\\VRN\\Skin\\Radio.inf", 1 << 20, ten},
      {u"\\NandStore\\VRN\\Skin\\Radio.inf", 9, std::nullopt},
      {u"\\NandStore\\VRN\\Skin\\Radio.inf", 0, std::nullopt},
      {u"\\NandStore\\empty.inf", 0, Bytes{}},
      {u"\\NandStore\\VRN\\Skin", 1 << 20, std::nullopt},  // a folder
      {u"\\NandStore\\missing.inf", 1 << 20, std::nullopt},
      {u"\\NandStore\\..\\registry", 1 << 20, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadWholeFile(c.path, c.limit), c.content) << ToUtf8(c.path) << " limit " << c.limit;
  }
}

TEST(Exists, FindsFilesFoldersAndPatternsIgnoringCase) {
  testing::TempUnitRoot root;
  root.MakeFile("NandStore/OPP_Upgrade.dfu");
  root.MakeFolder("NandStore/VRN");
  EXPECT_TRUE(Exists(u"\\NandStore\\opp_upgrade.DFU"));
  EXPECT_TRUE(Exists(u"\\NandStore\\*.dfu"));
  EXPECT_TRUE(Exists(u"\\NandStore\\vrn"));
  EXPECT_FALSE(Exists(u"\\NandStore\\*.bin"));
  EXPECT_FALSE(Exists(u"\\NandStore\\VRN\\*.*"));  // an empty folder
}

TEST(RemoveFile, RemovesFilesOnly) {
  testing::TempUnitRoot root;
  root.MakeFile("NandStore/VRN/Skin/BT_FavorData.dat", "x");
  // A folder is refused and must still be there afterwards.
  EXPECT_FALSE(RemoveFile(u"\\NandStore\\VRN\\Skin"));
  EXPECT_TRUE(root.Has("NandStore/VRN/Skin"));
  EXPECT_TRUE(RemoveFile(u"\\NandStore\\vrn\\skin\\bt_favordata.DAT"));
  EXPECT_FALSE(root.Has("NandStore/VRN/Skin/BT_FavorData.dat"));
  // The file is gone by now, and removing a missing file counts as a failure.
  EXPECT_FALSE(RemoveFile(u"\\NandStore\\VRN\\Skin\\BT_FavorData.dat"));
}

TEST(CreateFolder, MakesOneFolderWhateverTheCaseOfLaterCalls) {
  testing::TempUnitRoot root;
  EXPECT_TRUE(CreateFolder(u"\\NandStore\\VRN"));
  EXPECT_TRUE(CreateFolder(u"\\NandStore\\VRN\\Skin"));
  // A host that tells case apart would accept "vrn" beside "VRN", so the name must be matched
  // against existing entries before a folder is made.
  EXPECT_FALSE(CreateFolder(u"\\NandStore\\vrn"));       // there already, in another case
  EXPECT_TRUE(CreateFolder(u"\\NandStore\\vrn\\Font"));  // goes into the existing VRN
  EXPECT_TRUE(root.Has("NandStore/VRN/Font"));
  EXPECT_FALSE(root.Has("NandStore/vrn"));
  // Just the last component may be new; a missing parent is not created along the way.
  EXPECT_FALSE(CreateFolder(u"\\NandStore\\Missing\\Skin"));
}

}  // namespace
}  // namespace fs
