#pragma once
// The media browser painted by the test itself (media_board_fixture.h): the board's catalogues as
// the test lays them out, 0x31 frames with the tab request and the iPod's list kind, and the rows
// as the user sees them: the text in the texture slot a visible row draws, and a tap on its place.
#include <string>

#include "tuner/browser/browser_list_view.h"
#include "tuner/browser/browser_screen.h"
#include "tuner/browser/browser_views.h"
#include "tuner/browser_state.h"
#include "tuner/tests/media_board_fixture.h"

namespace tuner_testing {

namespace media = devices::media;

// A folder named `name` with `files` files "<name>-<i>".
inline media::Folder FolderOf(const std::string& name, int files) {
  media::Folder folder{MakeName(name), {}};
  for (int i = 0; i < files; ++i) folder.files.push_back({media::kKindFile, MakeName(name + "-" + std::to_string(i))});
  return folder;
}

// A medium whose music catalogue holds `folders` (folder 0 first), the play item at folder 0 item
// 0, its data ready.
inline media::State MusicOf(std::vector<media::Folder> folders) {
  media::State state;
  state.status = media::kStatusPlayItemReady;
  state.catalogues[media::kMusic] = std::move(folders);
  return state;
}
// An unnamed root ("-") with `folders` folders 1.. of one file each and `rootFiles` files.
inline media::State UnnamedRoot(int folders, int rootFiles) {
  std::vector<media::Folder> all = {FolderOf("-", rootFiles)};
  for (int f = 1; f < folders; ++f) all.push_back(FolderOf("F" + std::to_string(f), 1));
  return MusicOf(std::move(all));
}

struct Medium {
  std::uint8_t device = 2, kind = 4;  // USB, music
  std::uint16_t count = 0, number = 0;
  std::uint8_t flags = 0, tabRequest = 0, listKind = 0;
};
inline FrameBytes BrowserBytes(const Medium& m) {
  Playing p;
  p.device = m.device;
  p.kind = m.kind;
  p.count = m.count;
  p.number = m.number;
  p.flags = m.flags;
  FrameBytes bytes = PlayingBytes(p);
  bytes.push_back({83, m.listKind});
  bytes.push_back({100, m.tabRequest});
  return bytes;
}
inline Medium Disc(std::uint16_t tracks, std::uint16_t playing, std::uint8_t kind = 1) {
  return {.device = 1, .kind = kind, .count = tracks, .number = playing};
}

class BrowserTest : public MediaBoardTest {
 public:
  void SetUp() override {
    MediaBoardTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartWithBoard(UnnamedRoot(3, 2), 0x31, tuner::SCREEN_BROWSER));
  }

  void Frame(const Medium& m) { SendTunerFrame(0x31, BrowserBytes(m)); }
  // The browser entered afresh with the board's `state` and the medium `m`: its first paint.
  void Enter(const media::State& state, const Medium& m = {}) {
    Board(state);
    Frame(m);
    tuner::Screens().PaintedScreen = 0;
    Record().Clear();
    Paint();
  }
  static void Paint() { tuner::DrawBrowserList(); }
  // Paints until the entry wobble and any motion of the list ended.
  static void PaintAtRest() {
    for (int i = 0; i < 60; ++i) {
      Paint();
      const tuner::BrowserState& b = tuner::Browser();
      if (b.ListWobble == 0 && b.ScrollOffset == 0 && b.FlingSpeed == 0) return;
    }
  }
  static std::u16string Name(const std::string& text) { return std::u16string(text.begin(), text.end()); }
  // The text visible row k shows: the text rendered last into the slot the row draws.
  static std::u16string RowText(int k) {
    const int slot = tuner::SlotOfVisibleRow(k);
    return slot < 0 ? u"<no row>" : Record().TextOf(slot);
  }
  static const tuner::ButtonRect& Button(std::size_t i) { return tuner::ButtonRectsOf(3)[i]; }
  static std::pair<int, int> Centre(const tuner::ButtonRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  void TapButton(std::size_t i) {
    const auto [x, y] = Centre(Button(i));
    Tap(x, y);
  }
  // A tap on visible row k and the paint that takes it.
  void TapRow(int k) {
    TapButton(static_cast<std::size_t>(6 + k));
    Paint();
  }
};

}  // namespace tuner_testing
