// The library's calls over a receive area that the test writes as the board would: every call
// against a fixture medium, an empty and a damaged area, and calls from two threads while the
// state changes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "platform/devices/media_area.h"
#include "platform/devices/media_state.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/kernel/section.h"
#include "platform/sorbel/sorbel.h"

namespace {

using namespace devices::media;

// The test plays the board: it creates the section and writes through its own view, while the
// library opens the same section by name. MakeArea is not part of SetUp, so a test can begin
// without an area.
class SorbelCallsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(unit_.ok());
    // The library's state is static and outlives each test, so a view mapped earlier has to be
    // dropped before this unit is used.
    sorbel::Reset();
  }
  void TearDown() override {
    // The library lets go of its view first, then the test unmaps its own and closes the section.
    sorbel::Reset();
    if (view_) kernel::UnmapSection(view_);
    if (section_ != kernel::kNoHandle) kernel::CloseHandle(section_);
  }

  // The board makes the area.
  void MakeArea() {
    section_ = kernel::CreateSection(devices::kMediaAreaName, devices::kMediaAreaBytes);
    ASSERT_NE(section_, kernel::kNoHandle);
    view_ = kernel::MapSection(section_);
    ASSERT_NE(view_, nullptr);
  }
  // A failed assertion here leaves only this helper; the test that called it goes on.
  void Publish(const State& state) { ASSERT_TRUE(devices::PublishMediaArea(view_, EncodeState(state))); }
  void* view() { return view_; }

 private:
  kernel::ScopedTestUnit unit_;
  kernel::Handle section_ = kernel::kNoHandle;
  void* view_ = nullptr;
};


// A medium with an unnamed root of two songs, a folder whose name and file name are 32 bytes
// long, a UTF-16 title, a 3 x 2 cover and an iPod on its second page.
State FixtureState() {
  State state;
  state.status = kStatusPlayItemReady | kStatusCoverReady;
  // Folder 0 has two files and folder 1 has one, so 2 is the first folder number that does not
  // exist.
  state.catalogues[kMusic] = {{MakeName("-"), {{kKindFile, MakeName("a.mp3")}, {kKindFile, MakeName("b.mp3")}}},
                              {MakeName(std::string(32, 'F')), {{kKindFile, MakeName(std::string(32, 'f'))}}}};
  state.catalogues[kPhoto] = {{MakeName("-"), {{kKindFile, MakeName("p.png")}}}};
  state.catalogues[kVideo] = {{MakeName("-"), {}}, {MakeName("Videos"), {{kKindFile, MakeName("v.mp4")}}}};
  state.playFolder = 1;
  state.playItem = 0;
  state.playNamesKnown = true;
  state.playFolderName = MakeName(std::string(32, 'F'));
  state.playFileName = MakeName(std::string(32, 'f'));
  state.tagsPresent = kTagTitle | kTagArtist;
  state.artist = MakeName("Artist");
  // Written as bytes because the zero after 'T' would end a C string.
  state.title = {0xFF, 0xFE, 'T', 0, 0xE9, 0};  // "Té" in UTF-16LE
  // Filled by position. The test below reads back control status 1, audiobook 2, cursor 9, page
  // status 5, page kind 12 and total 20.
  state.ipod = {1, 1, 2, 9, 5, 12, 20, MakeName("Music>Songs"), {}};
  state.ipod.items[0] = MakeName("Song 09");
  // 3 x 2 needs six pixels; the last one, at index 5, is 6.
  state.cover = {3, 2, {1, 2, 3, 4, 5, 6}};
  return state;
}

TEST_F(SorbelCallsTest, EveryCallReadsTheBoardsState) {
  MakeArea();
  Publish(FixtureState());
  SorbelInit();
  // Both flags together: 2 | 8 = 10.
  EXPECT_EQ(GetSorbelStatus(), 10);
  std::int32_t folder = -1, item = -1;
  EXPECT_EQ(GetPlayItemSn(&folder, &item), 1);
  EXPECT_EQ(folder, 1);
  EXPECT_EQ(item, 0);
  char folderName[32] = {}, fileName[32] = {};
  EXPECT_NE(GetPlayItemName(folderName, fileName), 0);
  // The length is given explicitly because reading up to a terminator would run past the buffer.
  EXPECT_EQ(std::string(folderName, 32), std::string(32, 'F'));  // all 32 bytes, no terminator
  EXPECT_EQ(std::string(fileName, 32), std::string(32, 'f'));

  EXPECT_EQ(GetMusicDirTotal(), 2);
  EXPECT_EQ(GetPhotoDirTotal(), 1);
  EXPECT_EQ(GetVideoDirTotal(), 2);
  EXPECT_EQ(GetMusicDirTotalFile(0), 2);
  EXPECT_EQ(GetVideoDirTotalFile(1), 1);
  EXPECT_EQ(GetMusicDirTotalFile(2), 0);
  char name[32] = {};
  EXPECT_EQ(GetMusicDirName(0, name), 1);
  EXPECT_STREQ(name, "-");
  EXPECT_EQ(GetVideoDirName(1, name), 1);
  EXPECT_STREQ(name, "Videos");
  int kind = -1;
  std::memset(name, 0, sizeof name);
  EXPECT_EQ(GetMusicDirItem(0, 1, &kind, name), 1);
  EXPECT_EQ(kind, static_cast<int>(kKindFile));
  EXPECT_STREQ(name, "b.mp3");
  EXPECT_EQ(GetPhotoDirItem(0, 0, &kind, name), 1);
  EXPECT_STREQ(name, "p.png");
  // Folder 0 has files 0 and 1, so index 2 is the first one past the end.
  EXPECT_EQ(GetMusicDirItem(0, 2, &kind, name), 0);
  EXPECT_EQ(GetMusicDirItem(-1, 0, &kind, name), 0);

  char tag[32] = {};
  // The fixture sets only the title and artist bits, so the album call gives 0 and must leave the
  // buffer as it was.
  EXPECT_EQ(GetCurID3Album(tag), 0);
  EXPECT_EQ(tag[0], 0);
  EXPECT_NE(GetCurID3Artist(tag), 0);
  EXPECT_STREQ(tag, "Artist");
  std::memset(tag, 0, sizeof tag);
  EXPECT_NE(GetCurID3Title(tag), 0);
  // Compared by length, since the UTF-16 text has zero bytes inside it.
  EXPECT_EQ(std::string(tag, 6), std::string("\xFF\xFET\0\xE9\0", 6));

  std::memset(name, 0, sizeof name);
  GetIPODPlayMode();
  GetIPODTitle(name);
  EXPECT_STREQ(name, "Music>Songs");
  EXPECT_EQ(GetIPODControlStatus(), 1);
  EXPECT_EQ(GetIPODAudioBook(), 2);
  EXPECT_EQ(GetIPODCursor(), 9);
  EXPECT_EQ(GetIPODPageStatus(), 5);
  EXPECT_EQ(GetIPODCurPage(), 12);
  EXPECT_EQ(GetIPODTotal(), 20);
  std::memset(name, 0, sizeof name);
  EXPECT_EQ(GetIPODItem(name, 0), 1);
  EXPECT_STREQ(name, "Song 09");
  EXPECT_EQ(GetIPODItem(name, 8), 0);

  // `spare` starts at 7 so that the 0 expected below shows the call wrote it.
  std::int32_t w = 0, h = 0, spare = 7;
  const std::uint16_t* pixels = nullptr;
  EXPECT_EQ(GetIPODId3PhotoInfo(&w, &h, &spare, &pixels), 1);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(spare, 0);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels[5], 6);
}

// What a board without media, an empty area and a damaged one all read as.
void ExpectNothing() {
  EXPECT_EQ(GetSorbelStatus(), 0);
  EXPECT_EQ(GetMusicDirTotal(), 0);
  EXPECT_EQ(GetVideoDirTotalFile(0), 0);
  char name[32] = {};
  EXPECT_EQ(GetMusicDirName(0, name), 0);
  // One buffer can serve for both names, as neither may be written; the check of name[0] below
  // confirms it.
  EXPECT_EQ(GetPlayItemName(name, name), 0);
  EXPECT_EQ(GetCurID3Title(name), 0);
  EXPECT_EQ(name[0], 0);
  // The outputs start non-zero and non-null, so the values expected below must come from the call
  // itself.
  std::int32_t w = 1, h = 1, spare = 1;
  const std::uint16_t* pixels = reinterpret_cast<const std::uint16_t*>(name);
  EXPECT_EQ(GetIPODId3PhotoInfo(&w, &h, &spare, &pixels), 0);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(pixels, nullptr);
}

// Goes through three stages: no section, a section with nothing published, and a first state. Each
// call tries the mapping again while there is none, so SorbelInit need not be repeated.
TEST_F(SorbelCallsTest, WithoutAnAreaTheCallsReadNothingAndFindItWhenItComes) {
  SorbelInit();  // no board yet
  ExpectNothing();
  MakeArea();  // before the first transfer: empty
  ExpectNothing();
  Publish(FixtureState());
  EXPECT_EQ(GetMusicDirTotal(), 2);  // looked again at this call
}

TEST_F(SorbelCallsTest, ADamagedAreaReadsAsEmptyAndNeverOutsideIt) {
  MakeArea();
  Publish(FixtureState());
  SorbelInit();
  // Shows that a good state was read first, so the empty answers below come from the damage and
  // not from a library that never read anything.
  ASSERT_EQ(GetMusicDirTotal(), 2);
  // A state whose folder count is beyond its bytes.
  std::vector<std::uint8_t> bytes = EncodeState(FixtureState());
  // In little-endian order these four bytes make 0x7FFFFFFF. The area's header stays sound, so
  // publishing succeeds and it is the decoding that refuses the state.
  bytes[4] = 0xFF, bytes[5] = 0xFF, bytes[6] = 0xFF, bytes[7] = 0x7F;
  ASSERT_TRUE(devices::PublishMediaArea(view(), bytes));
  ExpectNothing();
  // A header whose length runs past the area.
  Publish(FixtureState());
  // The library recovers once a good state follows a damaged one, and the header case starts from
  // known contents.
  ASSERT_EQ(GetMusicDirTotal(), 2);
  auto* header = static_cast<std::uint32_t*>(view());
  // Without a moved counter the library would keep its copy and not look at the new length. Adding
  // 2 keeps the counter even; an odd one would mean a write under way.
  header[1] += 2;  // a new, even sequence
  // The area's full size given as the length leaves no room for the header in front of it.
  header[2] = static_cast<std::uint32_t>(devices::kMediaAreaBytes);
  ExpectNothing();
}

// The board alternates between two states while two threads read. Each answer must fit one of them
// or the empty state; a mixture fails.
TEST_F(SorbelCallsTest, TwoThreadsCallWhileTheBoardChangesItsState) {
  MakeArea();
  SorbelInit();
  State small = FixtureState();
  State large = FixtureState();
  // resize keeps the fixture's two folders and adds 38 new ones, which gives the total of 40
  // accepted below.
  large.catalogues[kMusic].resize(40, {MakeName("Folder"), std::vector<File>(30, {kKindFile, MakeName("x.mp3")})});
  // 100 x 100 needs 10000 pixels, all alike, so the last one identifies this cover.
  large.cover = {100, 100, std::vector<std::uint16_t>(10000, 0x07E0)};
  // Its destructor asks it to stop and joins it at the end of the test. Being declared after
  // `small` and `large`, it is gone before they are.
  std::jthread board([&](std::stop_token stop) {
    for (int n = 0; !stop.stop_requested(); ++n) {
      devices::PublishMediaArea(view(), EncodeState(n % 2 ? large : small));
    }
  });
  auto caller = [&] {
    for (int i = 0; i < 300; ++i) {
      const int total = GetMusicDirTotal();
      // 0 is allowed because a caller may run before the first state is published.
      ASSERT_TRUE(total == 0 || total == 2 || total == 40) << total;
      char name[32] = {};
      GetMusicDirName(1, name);
      // The name comes from a later call than the total and may belong to another state, so each
      // is checked by itself.
      ASSERT_TRUE(std::string(name, 32) == std::string(32, 'F') || std::string(name) == "Folder" || name[0] == 0);
      std::int32_t w = 0, h = 0, spare = 0;
      const std::uint16_t* pixels = nullptr;
      if (GetIPODId3PhotoInfo(&w, &h, &spare, &pixels)) {
        ASSERT_TRUE((w == 3 && h == 2) || (w == 100 && h == 100));
        // Size and pixels must be of the same cover: index 5 holds 6 in the small one, index 9999
        // holds 0x07E0 in the large one. The read happens after the call has returned, while the
        // other thread may be fetching a cover too.
        ASSERT_EQ(pixels[w * h - 1], w == 3 ? 6 : 0x07E0);
      }
    }
  };
  std::thread window(caller);
  std::thread redraw(caller);
  window.join();
  redraw.join();
}

}  // namespace
