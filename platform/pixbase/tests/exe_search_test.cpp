// The executable search on the storage card, as Setting's scan thread and screens use it.
#include "platform/pixbase/exe_search.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/fs/card.h"
#include "platform/pixbase/tests/unit_fixture.h"

namespace pixbase_test {
namespace {

using Paths = std::vector<std::u16string>;

class ExeSearchTest : public UnitTest {
 protected:
  // The list of found programs belongs to the library, not to the fixture, so it is emptied before
  // and after each test to keep results from leaking into the next one.
  void SetUp() override {
    UnitTest::SetUp();
    InitDirSearchExeFile();
  }
  void TearDown() override { InitDirSearchExeFile(); }

  // A file of the card (folder card/ of the unit root), its folders made.
  void OnCard(const std::string& path) {
    const std::filesystem::path file = std::filesystem::path(root()) / "card" / path;
    std::filesystem::create_directories(file.parent_path());
    // Every file gets the same two bytes, readme.txt included, so only the name can decide what
    // counts as a program.
    std::ofstream(file) << "MZ";
  }
  void FolderOnCard(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(root()) / "card" / path);
  }

  static Paths Listed(int count) {
    Paths paths;
    // Each path is copied into its own string, so the result does not depend on what later
    // searches do to the list.
    for (int i = 0; i < count; ++i) paths.emplace_back(GetExeFileItem(i));
    return paths;
  }

  // A card with programs at the top, in folders, in folders of folders, and files that are not
  // programs.
  void SetUpCard() {
    // The ending counts in either case (iGO.EXE, Run.Exe) and only at the end of the name (not
    // notes.exe.txt). Names that start with a dot are left out, and a folder that does is not
    // entered. Folder.exe is a folder: it is searched, not listed.
    for (const char* path : {"Nav.exe", "Maps/iGO.EXE", "Maps/Data/tool.exe", "Maps/Data/readme.txt", "zeta/Run.Exe",
                             "notes.exe.txt", "Folder.exe/inner.exe", ".hidden.exe", "._Nav.exe", ".cache/x.exe"})
      OnCard(path);
    FolderOnCard("Empty");
    // An empty folder with a program's name must add nothing to the list.
    FolderOnCard("fake.exe");
  }
  // Files and folders are sorted together at each level, and a folder's programs stand at the
  // folder's place. So Maps\Data\tool.exe comes before Maps\iGO.EXE, and Nav.exe lies between Maps
  // and zeta at index 3.
  const Paths kCardPrograms = {
      u"\\Storage Card\\Folder.exe\\inner.exe", u"\\Storage Card\\Maps\\Data\\tool.exe",
      u"\\Storage Card\\Maps\\iGO.EXE",         u"\\Storage Card\\Nav.exe",
      u"\\Storage Card\\zeta\\Run.Exe",
  };
};

TEST_F(ExeSearchTest, FindsTheCardsProgramsInFoldersInSearchOrder) {
  SetUpCard();
  // Asked for in lower case on purpose: the paths that come back must carry the stored spelling,
  // "Storage Card".
  const int count = DirSearchExeFile(u"\\storage card");
  EXPECT_EQ(count, 5);
  EXPECT_EQ(Listed(count), kCardPrograms) << "full paths, as the card stores the names, sorted at each level";
}

TEST_F(ExeSearchTest, IndexOutsideTheListGivesAnEmptyPath) {
  SetUpCard();
  const int count = DirSearchExeFile(u"\\Storage Card");
  // The index equal to count is the first one past the end, so it catches a check that is off by
  // one.
  for (int index : {-1, count, count + 100}) EXPECT_EQ(std::u16string(GetExeFileItem(index)), u"") << index;
}

TEST_F(ExeSearchTest, FoldersThatDoNotResolveFindNothing) {
  SetUpCard();
  struct Case {
    const char* name;
    const char16_t* folder;
  };
  const Case cases[] = {
      {"no folder", nullptr},
      {"missing folder", u"\\Storage Card\\NoSuchFolder"},
      {"a program, not a folder", u"\\Storage Card\\Nav.exe"},
      {"not a unit path", u"Storage Card"},
      {"an empty folder", u"\\Storage Card\\Empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is filled again for every case; otherwise the empty path below could be left over
    // from the case before and would prove nothing.
    ASSERT_EQ(DirSearchExeFile(u"\\Storage Card"), 5);
    EXPECT_EQ(DirSearchExeFile(c.folder), 0);
    EXPECT_EQ(std::u16string(GetExeFileItem(0)), u"") << "the list is the latest search's";
  }
}

TEST_F(ExeSearchTest, RemovedCardGivesNoPrograms) {
  SetUpCard();
  ASSERT_EQ(DirSearchExeFile(u"\\storage card"), 5);
  // Keeps the returned pointer itself, not a copy, to check that it can still be read after the
  // list is emptied and searched again.
  const char16_t* kept = GetExeFileItem(3);

  ASSERT_TRUE(fs::SetCardInserted(false));
  InitDirSearchExeFile();  // what Setting does on the removal
  EXPECT_EQ(std::u16string(GetExeFileItem(0)), u"");
  EXPECT_EQ(DirSearchExeFile(u"\\storage card"), 0);
  EXPECT_EQ(std::u16string(kept), u"\\Storage Card\\Nav.exe") << "a path read earlier stays valid";

  ASSERT_TRUE(fs::SetCardInserted(true));
  EXPECT_EQ(DirSearchExeFile(u"\\storage card"), 5);
}

TEST_F(ExeSearchTest, SearchGoesAFixedNumberOfFoldersDeep) {
  std::string folders;
  // Goes one folder deeper than the search does, with one program in each folder: d1/at1.exe,
  // d1/d2/at2.exe and so on. The program in the last folder must not be found.
  for (int depth = 1; depth <= pixbase::kExeSearchDepth + 1; ++depth) {
    folders += "d" + std::to_string(depth) + "/";
    OnCard(folders + "at" + std::to_string(depth) + ".exe");
  }
  const int count = DirSearchExeFile(u"\\Storage Card");
  EXPECT_EQ(count, pixbase::kExeSearchDepth) << "programs in 1.." << pixbase::kExeSearchDepth << " folders below";
  // "at" sorts before "d", so a folder's program precedes its subfolder and the deepest one found
  // is last. Its number is written as a single digit, which needs a depth below 10.
  EXPECT_EQ(Listed(count).back().substr(Listed(count).back().rfind(u'\\') + 1),
            u"at" + std::u16string(1, char16_t(u'0' + pixbase::kExeSearchDepth)) + u".exe");
}

TEST_F(ExeSearchTest, CardWithManyProgramsListsTheFirstThousand) {
  FolderOnCard("many");
  for (size_t i = 0; i < pixbase::kMaxExeFiles + 10; ++i) {
    char name[32];
    // Four padded digits make the order of names the order of numbers, so the programs beyond the
    // limit are the last ones and p0000.exe stays first.
    std::snprintf(name, sizeof name, "many/p%04zu.exe", i);
    std::ofstream(std::filesystem::path(root()) / "card" / name) << "MZ";
  }
  EXPECT_EQ(DirSearchExeFile(u"\\Storage Card"), static_cast<int>(pixbase::kMaxExeFiles));
  EXPECT_EQ(std::u16string(GetExeFileItem(0)), u"\\Storage Card\\many\\p0000.exe");
}

// Setting's redraw and window threads read paths while its scan thread rebuilds the list: every
// path read is whole, one of the card's programs or empty.
TEST_F(ExeSearchTest, PathsReadWhileAnotherThreadRebuildsTheListAreWhole) {
  SetUpCard();
  const std::set<std::u16string> valid(kCardPrograms.begin(), kCardPrograms.end());
  std::atomic<bool> scanning{true};
  std::thread scan([&] {
    for (int round = 0; round < 200; ++round) {
      // Between this call and the end of the next the list may be empty, which is why the reader
      // accepts an empty path.
      InitDirSearchExeFile();
      DirSearchExeFile(u"\\Storage Card");
    }
    scanning = false;
  });
  int wrong = 0;
  int read = 0;
  // Reads on until the scan has ended and at least 1000 paths were read, so a quick scan cannot
  // leave the check with hardly any reads.
  while (scanning || read < 1000) {
    for (int i = 0; i < 5; ++i, ++read) {
      // The copy is made while the other thread may be rebuilding the list; a path changed
      // underneath it would give a string that is not in the set.
      const std::u16string path = GetExeFileItem(i);
      wrong += !path.empty() && !valid.contains(path);
    }
  }
  // Joined before the test ends, since destroying a thread that is still joinable ends the
  // program.
  scan.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace pixbase_test
