// The media board's state on the wire: what is encoded decodes the same, and bytes that are no
// whole state are refused before anything is read outside them.
#include <gtest/gtest.h>

#include "platform/devices/media_state.h"

namespace devices::media {
namespace {

// Holds the awkward shapes on purpose: a name that fills its 32-byte field, a folder with no
// files, and a cover whose six pixels match 3 by 2. The refusal test patches the encoded form by
// offset, so another cover size here means new offsets there.
State SampleState() {
  State state;
  state.status = kStatusPlayItemReady | kStatusCoverReady;
  state.catalogues[kMusic] = {{MakeName("-"), {{kKindFile, MakeName("a.mp3")}, {kKindFile, MakeName("b.mp3")}}},
                              {MakeName("Album One"), {{kKindFile, MakeName(std::string(32, 'x'))}}}};
  state.catalogues[kPhoto] = {{MakeName("-"), {}}};
  // Folder 1, item 0 is the 32-byte name in "Album One", so the play names below agree with the
  // catalogue.
  state.playFolder = 1;
  state.playItem = 0;
  state.playNamesKnown = true;
  state.playFolderName = MakeName("Album One");
  state.playFileName = MakeName(std::string(32, 'x'));
  state.tagsPresent = kTagTitle | kTagArtist;
  state.title = MakeName("Title");
  state.artist = MakeName("Artist");
  state.ipod.total = 20;
  state.ipod.cursor = 9;
  state.ipod.items[7] = MakeName("Song 16");
  state.cover = {3, 2, {1, 2, 3, 4, 5, 0xF800}};
  return state;
}

TEST(MediaStateTest, AnEncodedStateDecodesTheSame) {
  const State state = SampleState();
  const auto decoded = DecodeState(EncodeState(state));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, state);
  // The default state takes the path where the lists are empty.
  EXPECT_EQ(DecodeState(EncodeState(State{})), State{});
}

TEST(MediaStateTest, NamesAreCutToThirtyTwoBytesAndReadWithinThem) {
  const Name name = MakeName(std::string(40, 'n'));
  EXPECT_EQ(NameText(name), std::string(32, 'n'));  // no terminator: 32 bytes and no more
  EXPECT_EQ(NameText(MakeName("ab")), "ab");
}

// Stores the low byte first, so 0x7FFFFFFF becomes FF FF FF 7F. It overwrites and never grows the
// vector: at + 3 must lie inside it.
void PutWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(MediaStateTest, BytesThatAreNoWholeStateAreRefusedWithAReason) {
  const std::vector<std::uint8_t> good = EncodeState(SampleState());
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* problem;
  };
  std::vector<Case> cases;
  cases.push_back({"nothing", {}, "the status"});
  // Six bytes are the four of the status and half of the first folder count.
  cases.push_back({"cut inside a count", {good.begin(), good.begin() + 6}, "ends inside"});
  cases.push_back({"cut inside the folders", {good.begin(), good.begin() + 60}, "do not fit"});
  auto folders = good;
  PutWord(folders, 4, 0x7FFFFFFF);  // the music catalogue's folder count
  cases.push_back({"a folder count beyond the bytes", folders, "folders"});
  auto files = good;
  // Offset 40 is the status (4), the folder count (4) and the first folder's name (32).
  PutWord(files, 8 + 32, 0x10000000);  // the root's file count
  cases.push_back({"a file count beyond the bytes", files, "files"});
  auto extra = good;
  extra.push_back(0);
  cases.push_back({"a byte after the cover", extra, "cover"});
  auto cover = good;
  // The cover comes last: six pixels of two bytes make 12, and the width and height before them
  // take 8.
  PutWord(cover, good.size() - 12 - 8, 0xFFFFFFFF);  // the cover's width
  cases.push_back({"a cover larger than the bytes", cover, "cover"});
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_FALSE(DecodeState(c.bytes, &problem)) << c.what;
    // The reason is checked as well, so a case refused for some other fault still fails the test.
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
  }
}

}  // namespace
}  // namespace devices::media
