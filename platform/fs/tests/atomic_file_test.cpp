#include "platform/fs/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "platform/fs/folder_search.h"
#include "platform/fs/host_folder.h"
#include "platform/fs/tests/child_process.h"
#include "platform/fs/tests/temp_unit_root.h"

namespace fs {
namespace {

std::span<const std::uint8_t> AsBytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(ReplaceFileAtomically, AKilledWriterLeavesTheOldOrTheNewFile) {
  testing::TempUnitRoot root;
  const std::string target = root.Host("NandStore/SysData.dat");
  // Two complete versions of different lengths, large enough that a write takes a while.
  const std::string first(256 * 1024, 'a');
  const std::string second = std::string(160 * 1024, 'b') + "end";
  ASSERT_TRUE(ReplaceFileAtomically(target, AsBytes(first)));

  std::mt19937 random(20240611);
  for (int round = 0; round < 150; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = testing::StartChild([&] {
      ::close(ready[0]);
      for (unsigned i = 0;; ++i) {
        ReplaceFileAtomically(target, AsBytes(i % 2 ? first : second));
        if (i == 0) ::close(ready[1]);  // the writer is into its loop
      }
      return 0;
    });
    ::close(ready[1]);
    char ignored;
    ASSERT_EQ(::read(ready[0], &ignored, 1), 0);
    ::close(ready[0]);
    ::usleep(random() % 4000);
    ::kill(writer, SIGKILL);
    testing::WaitForChild(writer);

    const std::string content = root.Content("NandStore/SysData.dat");
    ASSERT_TRUE(content == first || content == second) << "round " << round << ": " << content.size() << " bytes";
  }
  // Whatever temporaries the kills left behind, the unit sees only the real file.
  std::vector<std::u16string> seen;
  for (FolderSearch search(u"\\NandStore\\*.*"); search.HasMatch(); search.Next()) seen.push_back(search.Current().name);
  EXPECT_EQ(seen, std::vector<std::u16string>{u"SysData.dat"});
}

TEST(ReplaceFileAtomically, KeepsThePermissionsOfTheFileItReplaces) {
  testing::TempUnitRoot root;
  root.MakeFile("NandStore/desktop.ini", "old");
  ASSERT_EQ(::chmod(root.Host("NandStore/desktop.ini").c_str(), 0600), 0);
  ASSERT_TRUE(ReplaceFileAtomically(root.Host("NandStore/desktop.ini"), AsBytes("new")));
  struct stat st;
  ASSERT_EQ(::stat(root.Host("NandStore/desktop.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(root.Content("NandStore/desktop.ini"), "new");
}

TEST(ReplaceFileAtomically, AFailedReplaceLeavesNoTemporaryBehind) {
  testing::TempUnitRoot root;
  root.MakeFolder("NandStore/SysData.dat");  // a folder cannot be replaced by a file
  EXPECT_FALSE(ReplaceFileAtomically(root.Host("NandStore/SysData.dat"), AsBytes("x")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.Host("NandStore")), {}), 1);
  EXPECT_FALSE(ReplaceFileAtomically(root.Host("NandStore/missing/SysData.dat"), AsBytes("x")));
}

TEST(ReplaceFileAtomically, UnitPathsReplaceTheFileOfAnyCase) {
  testing::TempUnitRoot root;
  root.MakeFile("NandStore/VRN/Skin/BT_FavorData.dat", "old");
  EXPECT_TRUE(ReplaceFileAtomically(u"\\NandStore\\VRN\\SKIN\\bt_favordata.DAT", AsBytes("new")));
  EXPECT_EQ(root.Content("NandStore/VRN/Skin/BT_FavorData.dat"), "new");
  EXPECT_EQ(ListUnitEntries(root.Host("NandStore/VRN/Skin")).size(), 1u);
  EXPECT_TRUE(ReplaceFileAtomically(u"\\NandStore\\VRN\\skin\\Home_ID.inf", AsBytes("id")));
  EXPECT_EQ(root.Content("NandStore/VRN/Skin/Home_ID.inf"), "id");
  EXPECT_FALSE(ReplaceFileAtomically(u"\\NandStore\\..\\registry", AsBytes("x")));
}

}  // namespace
}  // namespace fs
