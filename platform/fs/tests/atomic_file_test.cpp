/*
 * Checks that replacing a file is all or nothing, first by killing a forked writer at random
 * moments, then by plain calls that look at permissions, failures and unit paths. Each test builds
 * its own unit root, in which a host path from root.Host and a unit path can name the same file.
 * The kill tests give the harness a write step, which runs in the child, and a check step, which
 * runs in the test's process, so the two share only what is on disk. One of them uses a writer
 * that is expected to do damage, to show that the check can see it.
 */
#include "platform/fs/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/fs/folder_search.h"
#include "platform/fs/host_folder.h"
#include "platform/fs/tests/kill_harness.h"
#include "platform/fs/tests/temp_unit_root.h"

namespace fs {
namespace {

// The span points into `text`, so the string must outlive it. A temporary made from a literal, as
// in AsBytes("new"), lives until the full expression ends, which is after the replace has
// returned.
std::span<const std::uint8_t> AsBytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(ReplaceFileAtomicallyKillTest, AKilledWriterLeavesTheOldOrTheNewFile) {
  testing::TempUnitRoot root;
  const std::string target = root.Host("NandStore/SysData.dat");
  // Two complete versions of different lengths, large enough that a write takes a while.
  const testing::FileBytes first(256 * 1024, 'a');
  // 163840 bytes and a tail of three: the length is no multiple of 4096 and the last bytes differ
  // from the rest, so a lost tail shows.
  testing::FileBytes second(160 * 1024, 'b');
  second.insert(second.end(), {'e', 'n', 'd'});
  ASSERT_TRUE(ReplaceFileAtomically(target, first));

  // Within one child, write 0 stores `second`, write 1 `first`, and so on, so successive writes
  // change both length and content. A cut or mixed file equals neither vector.
  testing::ExpectNoDamage({.rounds = testing::KillRounds(150),
                           .seed = 20240611,
                           .write = [&](unsigned n) { ReplaceFileAtomically(target, n % 2 ? first : second); },
                           .check = [&] { return testing::FindFileFault(target, {first, second}); }});
  // Whatever temporaries the kills left behind, the unit sees only the real file.
  std::vector<std::u16string> seen;
  for (FolderSearch search(u"\\NandStore\\*.*"); search.HasMatch(); search.Next()) seen.push_back(search.Current().name);
  EXPECT_EQ(seen, std::vector<std::u16string>{u"SysData.dat"});
}

// The harness itself: a writer that truncates its file and writes it again in place is caught.
TEST(KillHarness, CatchesAWriterThatWritesInPlace) {
  testing::TempUnitRoot root;
  const std::string target = root.Host("NandStore/SysData.dat");
  const testing::FileBytes first(256 * 1024, 'a');
  const testing::FileBytes second(160 * 1024, 'b');
  ASSERT_TRUE(ReplaceFileAtomically(target, first));
  const testing::KillResult result = testing::RunKillTest(
      {.rounds = 100,
       .seed = 7,
       .longestWaitUs = 2000,
       .write =
           [&](unsigned n) {
             const testing::FileBytes& bytes = n % 2 ? first : second;
             // Opening with trunc empties the file at once, and each flush then lets it grow by
             // one block, so a kill in between leaves a length that fits neither version.
             std::ofstream out(target, std::ios::binary | std::ios::trunc);
             // Both sizes are whole multiples of 4096 (64 and 40 blocks), which keeps the fixed
             // block inside the vector; another size would need a shorter last block.
             for (std::size_t at = 0; at < bytes.size(); at += 4096) {
               out.write(reinterpret_cast<const char*>(bytes.data() + at), 4096);
               out.flush();
             }
           },
       .check = [&] { return testing::FindFileFault(target, {first, second}); }});
  EXPECT_NE(result.fault, "") << "no damage seen in " << result.rounds << " rounds";
}

TEST(ReplaceFileAtomically, KeepsThePermissionsOfTheFileItReplaces) {
  testing::TempUnitRoot root;
  root.MakeFile("NandStore/desktop.ini", "old");
  // 0600 is narrower than the 0644 that a new file commonly gets, so a replacement with default
  // permissions would show.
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
  // The one entry is the folder SysData.dat itself; a temporary left beside it would make the
  // count 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.Host("NandStore")), {}), 1);
  EXPECT_FALSE(ReplaceFileAtomically(root.Host("NandStore/missing/SysData.dat"), AsBytes("x")));
}

TEST(ReplaceFileAtomically, UnitPathsReplaceTheFileOfAnyCase) {
  testing::TempUnitRoot root;
  root.MakeFile("NandStore/VRN/Skin/BT_FavorData.dat", "old");
  EXPECT_TRUE(ReplaceFileAtomically(u"\\NandStore\\VRN\\SKIN\\bt_favordata.DAT", AsBytes("new")));
  EXPECT_EQ(root.Content("NandStore/VRN/Skin/BT_FavorData.dat"), "new");
  // On a host that tells case apart, a file created under the caller's spelling would be a second
  // entry here.
  EXPECT_EQ(ListUnitEntries(root.Host("NandStore/VRN/Skin")).size(), 1u);
  // No such file exists yet: the folder is matched as Skin, and the new name is kept as written.
  EXPECT_TRUE(ReplaceFileAtomically(u"\\NandStore\\VRN\\skin\\Home_ID.inf", AsBytes("id")));
  EXPECT_EQ(root.Content("NandStore/VRN/Skin/Home_ID.inf"), "id");
  EXPECT_FALSE(ReplaceFileAtomically(u"\\NandStore\\..\\registry", AsBytes("x")));
}

}  // namespace
}  // namespace fs
