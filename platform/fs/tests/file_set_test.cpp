/*
 * Checks that a set of files is written to temporaries beside the destinations and takes their
 * places on Commit, and that a later boot can finish renames that were cut short. The calls go in
 * order: Begin, one or more Write and Finish for each file, then one Commit for the set. What
 * joins the commit and the boot is file-set.pending in the unit root, where a line holds a
 * temporary, a tab and its destination, both relative to that root.
 */
#include "platform/fs/file_set.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fs/file_ops.h"
#include "platform/fs/folder_search.h"
#include "platform/fs/tests/temp_unit_root.h"

namespace fs {
namespace {

std::span<const std::uint8_t> Of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Reads the host folder directly, because unit searches hide temporaries and could not show one
// left behind. The iterator gives no fixed order, hence the sort.
std::vector<std::string> HostFiles(const testing::TempUnitRoot& root, std::string_view folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(root.Host(folder))) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileSetTest, FilesWrittenInPiecesReplaceTheirDestinationsTogetherOnCommit) {
  testing::TempUnitRoot root;
  root.MakeFile("NandStore/VRN/A.exe", "old a");
  root.MakeFolder("NandStore/VRN/Skin");
  FileSet set;
  ASSERT_TRUE(set.Begin(u"\\NandStore\\VRN\\a.exe"));
  ASSERT_TRUE(set.Write(Of("new ")));
  ASSERT_TRUE(set.Write(Of("a")));
  // Finish takes the total over all writes: "new " and "a" make 5 bytes.
  ASSERT_TRUE(set.Finish(5));
  ASSERT_TRUE(set.Begin(u"\\NandStore\\VRN\\Skin\\B.inf"));
  ASSERT_TRUE(set.Write(Of("b")));
  ASSERT_TRUE(set.Finish(1));
  // Before the commit the old files stand and the temporaries are seen by no lookup.
  EXPECT_EQ(root.Content("NandStore/VRN/A.exe"), "old a");
  EXPECT_FALSE(Exists(u"\\NandStore\\VRN\\Skin\\*.*"));
  ASSERT_TRUE(set.Commit());
  EXPECT_EQ(root.Content("NandStore/VRN/A.exe"), "new a");
  EXPECT_EQ(root.Content("NandStore/VRN/Skin/B.inf"), "b");
  // The set was begun with "a.exe", yet the existing spelling A.exe stays and no second file
  // appears.
  EXPECT_EQ(HostFiles(root, "NandStore/VRN"), (std::vector<std::string>{"A.exe", "Skin"}));
  EXPECT_FALSE(root.Has("file-set.pending"));
}

TEST(FileSetTest, AFileOfTheWrongSizeOrAnAbandonedSetLeavesNothingBehind) {
  testing::TempUnitRoot root;
  root.MakeFile("NandStore/VRN/A.exe", "old a");
  {
    // The inner block ends the set's life without a Commit, so the checks after it see what its
    // destruction leaves on disk.
    FileSet set;
    ASSERT_TRUE(set.Begin(u"\\NandStore\\VRN\\A.exe"));
    ASSERT_TRUE(set.Write(Of("abc")));
    // Three bytes were written and four are announced, so the file is refused.
    EXPECT_FALSE(set.Finish(4)) << "a short file";
    EXPECT_FALSE(set.Begin(u"\\NandStore\\NoFolder\\C.exe")) << "a folder that is not there";
  }
  EXPECT_EQ(root.Content("NandStore/VRN/A.exe"), "old a");
  EXPECT_EQ(HostFiles(root, "NandStore/VRN"), std::vector<std::string>{"A.exe"});
}

TEST(FileSetTest, TheBootFinishesTheRenamesOfAListThatACutLeftBehind) {
  testing::TempUnitRoot root;
  root.MakeFile("NandStore/VRN/A.exe", "old a");
  root.MakeFile("NandStore/VRN/B.exe", "new b");  // renamed before the cut
  root.MakeFile("NandStore/VRN/.A.exe.1-0.unit-tmp", "new a");
  // The first line still has its temporary and is renamed. The second has none left, as its rename
  // was done, so B.exe must keep its content. The third leads out of the unit root and the fourth
  // has no tab. None of the last three makes the call fail or keeps the list from being removed.
  root.MakeFile("file-set.pending",
                "NandStore/VRN/.A.exe.1-0.unit-tmp\tNandStore/VRN/A.exe\n"
                "NandStore/VRN/.B.exe.1-1.unit-tmp\tNandStore/VRN/B.exe\n"
                "NandStore/VRN/.C.exe.1-2.unit-tmp\t../outside\n"
                "no tab here\n");
  ASSERT_TRUE(FinishPendingFileSet());
  EXPECT_EQ(root.Content("NandStore/VRN/A.exe"), "new a");
  EXPECT_EQ(root.Content("NandStore/VRN/B.exe"), "new b");
  EXPECT_FALSE(root.Has("file-set.pending"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(root.path()).parent_path() / "outside"));
  // With the list gone, a second call succeeds, so a boot without a pending set is no error.
  EXPECT_TRUE(FinishPendingFileSet()) << "nothing to finish";
}

}  // namespace
}  // namespace fs
