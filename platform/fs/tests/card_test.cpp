/*
 * Checks that taking the card out hides the Storage Card volume from existence checks, searches
 * and path resolution, while the files below card/ stay where they are. The tests switch the state
 * with SetCardInserted and then ask the lookups, in the same process or across a fork, so the
 * state has to live outside the memory of one process.
 */
#include "platform/fs/card.h"

#include <gtest/gtest.h>

#include "platform/fs/file_ops.h"
#include "platform/fs/folder_search.h"
#include "platform/fs/path.h"
#include "platform/fs/tests/child_process.h"
#include "platform/fs/tests/temp_unit_root.h"

namespace fs {
namespace {

using testing::InChildProcess;

// A search pattern directly below the top lists volumes, sorted without regard to case, so
// "windows" comes after "Storage Card".
std::vector<std::u16string> VolumeNames() {
  std::vector<std::u16string> names;
  for (FolderSearch search(u"\\*"); search.HasMatch(); search.Next()) names.push_back(search.Current().name);
  return names;
}

TEST(Card, RemovedCardHidesEverythingOnItUntilInsertedAgain) {
  testing::TempUnitRoot root;
  root.MakeFile("card/604@@ARM/app.vrk", "x");
  ASSERT_TRUE(CardInserted());  // a fresh unit has its card in
  ASSERT_TRUE(Exists(u"\\Storage card\\*.*"));

  ASSERT_TRUE(SetCardInserted(false));
  EXPECT_FALSE(CardInserted());
  EXPECT_FALSE(Exists(u"\\Storage card\\*.*"));
  EXPECT_FALSE(Exists(u"\\Storage Card\\604@@ARM\\*.*"));
  EXPECT_FALSE(FolderSearch(u"\\Storage Card").HasMatch());
  EXPECT_EQ(ToHostPath(u"\\Storage Card\\604@@ARM\\app.vrk"), std::nullopt);
  // Creating must be refused as well, or a new file would land in the card's host folder while the
  // card is out.
  EXPECT_EQ(ToHostPath(u"\\Storage Card\\new.txt", Resolve::ForCreate), std::nullopt);
  EXPECT_EQ(VolumeNames(), (std::vector<std::u16string>{u"NandStore", u"windows"}));
  EXPECT_TRUE(root.Has("card/604@@ARM/app.vrk"));  // the card's content is only out of reach

  ASSERT_TRUE(SetCardInserted(true));
  EXPECT_TRUE(CardInserted());
  EXPECT_TRUE(Exists(u"\\storage card\\*.*"));
  EXPECT_EQ(ToHostPath(u"\\Storage Card\\604@@ARM\\app.vrk"), root.Host("card/604@@ARM/app.vrk"));
  EXPECT_EQ(VolumeNames(), (std::vector<std::u16string>{u"NandStore", u"Storage Card", u"windows"}));
}

TEST(Card, EveryProcessOfTheUnitSeesTheSameCard) {
  testing::TempUnitRoot root;
  root.MakeFile("card/firmware.bin");
  // The child turns success into exit code 0; a child that crashes gives -1, so it cannot pass for
  // a success.
  EXPECT_EQ(InChildProcess([] { return SetCardInserted(false) ? 0 : 1; }), 0);
  EXPECT_FALSE(CardInserted());
  EXPECT_FALSE(Exists(u"\\Storage Card\\*.*"));
  EXPECT_EQ(InChildProcess([] { return CardInserted() ? 1 : 0; }), 0);
  EXPECT_EQ(InChildProcess([] { return SetCardInserted(true) ? 0 : 1; }), 0);
  EXPECT_TRUE(Exists(u"\\Storage Card\\*.*"));
}

TEST(Card, EmptyCardFindsNothingButIsThere) {
  testing::TempUnitRoot root;
  // A pattern needs an entry to match, while the plain name matches the volume itself.
  EXPECT_FALSE(Exists(u"\\Storage Card\\*.*"));
  EXPECT_TRUE(Exists(u"\\Storage Card"));
}

}  // namespace
}  // namespace fs
