/*
 * Checks searches for names and patterns in two forms: the FolderSearch object, which is stepped
 * with HasMatch, Current and Next, and the handle calls SearchFirst, SearchNext and SearchClose,
 * which must walk the same matches. The tests of the fixture share one small folder that mixes
 * files, a folder, a hidden name, names differing only in case, and two entries that a search must
 * leave out. Results are turned into UTF-8 so that lists compare and print easily.
 */
#include "platform/fs/folder_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "platform/fs/search_handles.h"
#include "platform/fs/tests/temp_unit_root.h"
#include "platform/fs/utf.h"

namespace fs {
namespace {

// GoogleTest builds a new fixture for each test, so the chmod in one test does not reach another.
class FolderSearchTest : public ::testing::Test {
 protected:
  FolderSearchTest() {
    root.MakeFile("NandStore/list/b.txt", "bbb");
    root.MakeFile("NandStore/list/A.bin", "aaaaa");
    root.MakeFolder("NandStore/list/c");
    root.MakeFile("NandStore/list/.hidden");
    // x and X are two files only where the host folder tells case apart; elsewhere the second call
    // would name the first file, and the expected lists would not hold.
    root.MakeFile("NandStore/list/x");
    root.MakeFile("NandStore/list/X");
    root.MakeFile("NandStore/list/.SysData.dat.123-4.unit-tmp", "half");  // a dead writer's temporary
    root.MakeFile("NandStore/list/\xff\xfe.bin");                         // no unit path can name it
  }

  static std::vector<std::string> Names(std::u16string_view pattern) {
    std::vector<std::string> names;
    for (FolderSearch search(pattern); search.HasMatch(); search.Next()) names.push_back(ToUtf8(search.Current().name));
    return names;
  }

  testing::TempUnitRoot root;
};

using NameList = std::vector<std::string>;

TEST_F(FolderSearchTest, FindsMatchesSortedByNameIgnoringCase) {
  // Eight entries give six names: the temporary and the name that is not valid UTF-8 are left out.
  // "*.*" also matches c, x and X, which have no dot. X and x are equal when case is ignored, and
  // X comes first, as in byte order.
  EXPECT_EQ(Names(u"\\NandStore\\list\\*.*"), (NameList{".hidden", "A.bin", "b.txt", "c", "X", "x"}));
  EXPECT_EQ(Names(u"\\NANDSTORE\\LIST\\*"), (NameList{".hidden", "A.bin", "b.txt", "c", "X", "x"}));
  EXPECT_EQ(Names(u"\\NandStore\\list\\*.BIN"), (NameList{"A.bin"}));
  EXPECT_EQ(Names(u"\\NandStore\\list\\?"), (NameList{"c", "X", "x"}));
  EXPECT_EQ(Names(u"\\NandStore\\list\\a.BIN"), (NameList{"A.bin"}));  // exact name, stored spelling
  EXPECT_EQ(Names(u"\\NandStore\\list\\*.dfu"), NameList{});
  EXPECT_EQ(Names(u"\\NandStore\\missing\\*.*"), NameList{});
  EXPECT_EQ(Names(u"\\NandStore\\l*\\*.*"), NameList{});  // wildcards only in the last component
  EXPECT_EQ(Names(u"\\NandStore\\..\\*"), NameList{});
  // b.txt is a file, so nothing can be searched below it.
  EXPECT_EQ(Names(u"\\NandStore\\list\\b.txt\\*"), NameList{});
}

TEST_F(FolderSearchTest, ReportsKindSizeAndAttributes) {
  ::chmod(root.Host("NandStore/list/b.txt").c_str(), 0444);
  FolderSearch search(u"\\NandStore\\list\\*.*");
  std::map<std::string, FoundEntry> found;
  for (; search.HasMatch(); search.Next()) found[ToUtf8(search.Current().name)] = search.Current();

  EXPECT_FALSE(found["A.bin"].isFolder);
  EXPECT_EQ(found["A.bin"].size, 5u);
  EXPECT_EQ(found["A.bin"].attributes, kAttributeArchive);
  EXPECT_EQ(found["b.txt"].size, 3u);
  // Mode 0444 has no write bit, which is reported as read-only.
  EXPECT_EQ(found["b.txt"].attributes, kAttributeArchive | kAttributeReadOnly);
  EXPECT_TRUE(found["c"].isFolder);
  // A folder's size is reported as 0, whatever size the host gives for it.
  EXPECT_EQ(found["c"].size, 0u);
  EXPECT_EQ(found["c"].attributes, kAttributeFolder);
  // The leading dot of the host name is what makes the entry hidden.
  EXPECT_EQ(found[".hidden"].attributes, kAttributeArchive | kAttributeHidden);
}

TEST_F(FolderSearchTest, VolumesAreFoundFromTheTop) {
  EXPECT_EQ(Names(u"\\*"), (NameList{"NandStore", "Storage Card", "windows"}));
  EXPECT_EQ(Names(u"\\storage card"), (NameList{"Storage Card"}));
  EXPECT_EQ(Names(u"\\Flash"), NameList{});
}

TEST_F(FolderSearchTest, HandlesWalkTheSameMatchesAndCloseOnce) {
  FoundEntry entry;
  const SearchHandle search = SearchFirst(u"\\NandStore\\list\\*.*", entry);
  ASSERT_NE(search, kNoSearch);
  // SearchFirst has already delivered the first match, so the list starts with it and SearchNext
  // adds the rest.
  NameList walked{ToUtf8(entry.name)};
  while (SearchNext(search, entry)) walked.push_back(ToUtf8(entry.name));
  EXPECT_EQ(walked, Names(u"\\NandStore\\list\\*.*"));
  // Reaching the end does not close the search; the handle stays valid until SearchClose, after
  // which both calls refuse it.
  EXPECT_FALSE(SearchNext(search, entry));  // stays at its end
  EXPECT_TRUE(SearchClose(search));
  EXPECT_FALSE(SearchClose(search));
  EXPECT_FALSE(SearchNext(search, entry));

  entry.name = u"untouched";
  // Without a match there is no handle to close, and the caller's entry is left as it was.
  EXPECT_EQ(SearchFirst(u"\\NandStore\\list\\*.dfu", entry), kNoSearch);
  EXPECT_EQ(entry.name, u"untouched");
}

TEST_F(FolderSearchTest, OpenSearchesGetDistinctHandles) {
  FoundEntry entry;
  const SearchHandle first = SearchFirst(u"\\NandStore\\list\\*.bin", entry);
  const SearchHandle second = SearchFirst(u"\\NandStore\\list\\*.txt", entry);
  ASSERT_NE(first, kNoSearch);
  ASSERT_NE(second, kNoSearch);
  EXPECT_NE(first, second);
  EXPECT_EQ(entry.name, u"b.txt");
  // The first search matched only A.bin, so it is at its end. The failed step does not write to
  // `entry`, which still holds the second search's b.txt.
  EXPECT_FALSE(SearchNext(first, entry));  // each search keeps its own matches
  EXPECT_EQ(entry.name, u"b.txt");
  EXPECT_TRUE(SearchClose(first));
  EXPECT_TRUE(SearchClose(second));
}

}  // namespace
}  // namespace fs
