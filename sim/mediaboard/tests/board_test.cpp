// The media board of a unit, read through "HSP1:" and the library as Tuner reads it: nothing
// before the launcher's first transfer request, then every change; the play item with its tags
// and cover; named roots; the iPod's pages; damaged control requests.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/devices/device.h"
#include "platform/devices/device_codes.h"
#include "platform/devices/endpoint.h"
#include "platform/devices/media_board_link.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/sorbel/sorbel.h"
#include "sim/mediaboard/board_simulator.h"
#include "sim/mediaboard/tests/media_fixture.h"

namespace sim::mediaboard::testing {
namespace {

using namespace std::chrono_literals;

// Runs a simulated board on two temporary media inside a test unit and reads it back through the
// library. Every test gets fresh media and a fresh board; none has asked for a transfer yet, so a
// test that needs the data calls StartTransfer first.
class BoardTest : public ::testing::Test {
 protected:
  // The media are written before the board starts. The expected counts and names in the tests come
  // from these files: music in the stick's root and in "Album", photos in "Photos" only, and one
  // song on the card.
  void SetUp() override {
    ASSERT_TRUE(unit_.ok());
    sorbel::Reset();
    usb_.Song("01 First.mp3", "First Title", "First Artist", MakePng(40, 30, 0x00FF00, 0x00FF00));
    usb_.Song("02 Second.mp3", "Second Title");
    // 28 letters and the 4 of ".mp3".
    usb_.Song("Album/" + std::string(28, 'n') + ".mp3", "Deep");  // a name of exactly 32 bytes
    usb_.Write("Photos/a.png", "x");
    sd_.Song("card.mp3", "Card Song");
    std::string problem;
    ASSERT_TRUE(board_.Start({usb_.path(), sd_.path()}, &problem)) << problem;
    SorbelInit();
  }
  // The board is stopped before the library is reset and before the members are destroyed, so it
  // no longer runs when its media folders are removed.
  void TearDown() override {
    board_.Stop();
    sorbel::Reset();
  }

  // The launcher's controls on "HSP1:".
  void Control(std::uint32_t code) {
    // The device is opened on the first control and kept for the rest of the test.
    if (!spi_) spi_ = devices::UniqueDevice(devices::OpenDevice(devices::kSpiDevice));
    // Only the start control carries a block, all zeros; the other codes send an empty one.
    std::vector<std::uint8_t> block(code == devices::kSpiStart ? devices::kSpiStartBlockBytes : 0);
    std::uint32_t returned = 0;
    ASSERT_TRUE(devices::DeviceControl(spi_.get(), code, block.data(), static_cast<std::uint32_t>(block.size()),
                                       nullptr, 0, &returned));
  }
  // The link's messages come on the board's own thread: waits until it has taken the transfer.
  void StartTransfer() {
    Control(devices::kSpiStart);
    Control(devices::kSpiSdmaRx);
    ASSERT_TRUE(board_.WaitForTransfer(5s)) << "the board never took the transfer request";
  }
  // For requests that must succeed; tests that expect a refusal call board_.Request themselves.
  void Ask(const std::string& request) {
    const BoardAnswer answer = board_.Request(request);
    ASSERT_TRUE(answer.ok) << request << ": " << answer.text;
  }

  MediaFolder usb_, sd_;
  BoardSimulator board_;

 private:
  kernel::ScopedTestUnit unit_;
  devices::UniqueDevice spi_;
};

// Reads a 32-byte field that has no terminator when the name fills it, so the length is bounded
// rather than left to a plain C string.
std::string Text32(const char* bytes) { return std::string(bytes, strnlen(bytes, 32)); }

// The same selection is made before the transfer and read again after it, so the counts change
// because of the transfer alone. Two music folders are the root and "Album"; two photo folders are
// the root, listed although it holds no photo, and "Photos".
TEST_F(BoardTest, TheAreaIsEmptyUntilTheFirstTransferRequestAndCurrentAfterIt) {
  Ask("select usb");
  EXPECT_EQ(GetMusicDirTotal(), 0);
  StartTransfer();
  EXPECT_EQ(GetMusicDirTotal(), 2);
  EXPECT_EQ(GetPhotoDirTotal(), 2);
  Ask("select sd");
  // The card has no folders, which leaves the root alone.
  EXPECT_EQ(GetMusicDirTotal(), 1);
  char name[32] = {};
  ASSERT_EQ(GetMusicDirItem(0, 0, nullptr, name), 1);
  EXPECT_EQ(Text32(name), "card.mp3");
}

// Follows a song from the play request to its ready data, then steps through the folder with next
// and prev. The status is read right after the request, while the item's data must still be
// pending.
TEST_F(BoardTest, APlayGivesTheItemItsTagsAndCoverAndTheReadyStatus300MsLater) {
  StartTransfer();
  Ask("select usb");
  Ask("play 1 0 0");
  EXPECT_EQ(GetSorbelStatus() & 2, 0);
  ASSERT_TRUE(board_.WaitForItemReady(5s)) << "the play item's data never became ready";
  // Bit 2 comes with the ready item, and bit 8 with its cover: the second song, which has none,
  // gives 2 alone below.
  EXPECT_EQ(GetSorbelStatus(), 2 | 8);
  std::int32_t folder = -1, item = -1;
  GetPlayItemSn(&folder, &item);
  EXPECT_EQ(folder, 0);
  EXPECT_EQ(item, 0);
  char folderName[32] = {}, fileName[32] = {}, title[32] = {}, artist[32] = {};
  ASSERT_NE(GetPlayItemName(folderName, fileName), 0);
  // The root has no name of its own and is shown as "-".
  EXPECT_EQ(Text32(folderName), "-");
  EXPECT_EQ(Text32(fileName), "01 First.mp3");
  ASSERT_NE(GetCurID3Title(title), 0);
  ASSERT_NE(GetCurID3Artist(artist), 0);
  EXPECT_EQ(Text32(title), "First Title");
  EXPECT_EQ(Text32(artist), "First Artist");
  std::int32_t w = 0, h = 0, spare = 0;
  const std::uint16_t* pixels = nullptr;
  ASSERT_EQ(GetIPODId3PhotoInfo(&w, &h, &spare, &pixels), 1);
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 30);
  // Pure green in RGB565: (0xFF >> 2) << 5 = 63 * 32 = 0x07E0.
  EXPECT_EQ(pixels[0], 0x07E0);

  Ask("next");  // the second file: no cover
  ASSERT_TRUE(board_.WaitForItemReady(5s));
  EXPECT_EQ(GetSorbelStatus(), 2);
  GetPlayItemSn(&folder, &item);
  EXPECT_EQ(item, 1);
  // The root holds two songs, so next from item 1 returns to item 0, and prev from item 0 goes to
  // item 1.
  Ask("next");  // wraps in the folder
  GetPlayItemSn(&folder, &item);
  EXPECT_EQ(item, 0);
  Ask("prev");
  GetPlayItemSn(&folder, &item);
  EXPECT_EQ(item, 1);
}

// Covers both outcomes: a refusal while the stick has no video, and the right folder and file once
// it has one.
TEST_F(BoardTest, PlayFirstVideoPlaysTheMediumsFirstVideoFileWithItsFolderAndName) {
  StartTransfer();
  Ask("select usb");
  EXPECT_FALSE(board_.Request("play first video").ok) << "no video file yet";
  usb_.Write("Films/clip.mp4", "x");
  // The file was added while the stick was in, so the stick is removed, inserted and selected
  // again before the request is repeated.
  Ask("usb remove");
  Ask("usb insert");
  Ask("select usb");
  const BoardAnswer answer = board_.Request("play first video");
  ASSERT_TRUE(answer.ok) << answer.text;
  // Compares just the ten characters of the expected start; the rest of the answer is left open.
  EXPECT_EQ(answer.text.substr(0, 10), "playing 3 ");
  char folderName[32] = {}, fileName[32] = {};
  ASSERT_NE(GetPlayItemName(folderName, fileName), 0);
  EXPECT_EQ(Text32(folderName), "Films");
  EXPECT_EQ(Text32(fileName), "clip.mp4");
}

TEST_F(BoardTest, TheRootIsUnnamedUnlessARequestNamesItAndLongNamesKeep32Bytes) {
  StartTransfer();
  Ask("select usb");
  char name[32] = {};
  GetMusicDirName(0, name);
  EXPECT_EQ(Text32(name), "-");
  Ask("root USB DISK");
  GetMusicDirName(0, name);
  EXPECT_EQ(Text32(name), "USB DISK");
  // Clears the longer earlier name so that its remaining bytes cannot pass for part of the next
  // one.
  std::memset(name, 0, sizeof name);
  GetMusicDirName(1, name);
  EXPECT_EQ(Text32(name), "Album");
  std::memset(name, 0, sizeof name);
  int kind = -1;
  ASSERT_EQ(GetMusicDirItem(1, 0, &kind, name), 1);
  EXPECT_EQ(kind, 1);
  // Compares all 32 bytes, since this name leaves no room for a terminator.
  EXPECT_EQ(std::string(name, 32), std::string(28, 'n') + ".mp3");
}

// Twenty songs in pages of eight start at 1, 9 and 17, the cursor values expected here. The last
// page holds songs 17 to 20 in rows 0 to 3, so row 4 must be empty and a further page must be
// refused.
TEST_F(BoardTest, TheIpodListsPagesOfEightWithItsCursorAndPageStatus) {
  StartTransfer();
  Ask("ipod on");
  Ask("select ipod");
  EXPECT_EQ(GetIPODTotal(), 5);
  EXPECT_EQ(GetIPODCurPage(), 11);
  Ask("ipod enter 3");  // Songs
  char title[32] = {}, row[32] = {};
  GetIPODTitle(title);
  EXPECT_EQ(Text32(title), "Music>Songs");
  EXPECT_EQ(GetIPODTotal(), 20);
  EXPECT_EQ(GetIPODCursor(), 1);
  // The test relies only on this value changing with the page, not on what it is.
  const int status = GetIPODPageStatus();
  Ask("ipod page next");
  EXPECT_EQ(GetIPODCursor(), 9);
  EXPECT_NE(GetIPODPageStatus(), status);
  GetIPODItem(row, 0);
  EXPECT_EQ(Text32(row), "Song 09");
  Ask("ipod page next");
  EXPECT_EQ(GetIPODCursor(), 17);
  // Cleared so that the first byte does not keep the "S" of "Song 09".
  std::memset(row, 0, sizeof row);
  GetIPODItem(row, 4);  // beyond the 20th: empty
  EXPECT_EQ(row[0], 0);
  EXPECT_FALSE(board_.Request("ipod page next").ok);
  Ask("ipod control 2");
  Ask("ipod audiobook 1");
  EXPECT_EQ(GetIPODControlStatus(), 2);
  EXPECT_EQ(GetIPODAudioBook(), 1);
}

// Goes to the control endpoint directly, so the answers are checked as a separate process would
// receive them. One connection carries every request, so an error must also leave it usable for
// the next.
TEST_F(BoardTest, DamagedControlRequestsGetAnErrorAnswerOverTheEndpoint) {
  fs::UniqueFd control = devices::ConnectEndpoint(devices::MediaBoardControlPath());
  ASSERT_TRUE(control);
  // Each entry fails in its own way: an unknown action, a catalogue and a file index out of range,
  // an unknown source, a blank request, a code page that is not a number, and 600 bytes of text.
  for (const std::string& request : std::vector<std::string>{"usb sideways", "play 9 0 0", "play 1 0 99", "select mars", " ", "codepage x",
                                    std::string(600, 'x')}) {
    ASSERT_TRUE(devices::SendMessage(control.get(), std::span(reinterpret_cast<const std::uint8_t*>(request.data()),
                                                              request.size())));
    // Ten seconds at most, so a request left unanswered fails the test instead of hanging it.
    ASSERT_TRUE(devices::WaitReadable(control.get(), 10000)) << "no answer to " << request.substr(0, 20);
    std::uint8_t buffer[512];
    const devices::Received got = devices::ReceiveMessage(control.get(), buffer, false);
    ASSERT_EQ(got.receipt, devices::Receipt::Message);
    // Only the six leading characters count; the wording after "error " is free.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 6), "error ") << request.substr(0, 20);
  }
}

// Plays the second root song and then pulls the stick: the counts, the play item and the selection
// must all go. Inserting it again must bring the same two folders back.
TEST_F(BoardTest, RemovingTheMediumThatPlaysStopsIt) {
  StartTransfer();
  Ask("select usb");
  Ask("play 1 0 1");
  Ask("usb remove");
  EXPECT_EQ(GetMusicDirTotal(), 0);
  char name[32] = {};
  // The result alone matters, so one buffer serves for both names.
  EXPECT_EQ(GetPlayItemName(name, name), 0);
  EXPECT_FALSE(board_.Request("select usb").ok);
  Ask("usb insert");
  Ask("select usb");
  EXPECT_EQ(GetMusicDirTotal(), 2);
}

}  // namespace
}  // namespace sim::mediaboard::testing
