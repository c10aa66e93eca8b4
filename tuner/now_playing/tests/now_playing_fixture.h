#pragma once
// The now-playing screen painted by the test itself (media_board_fixture.h).
#include "tuner/now_playing/now_playing_screen.h"
#include "tuner/now_playing/now_playing_state.h"
#include "tuner/now_playing/now_playing_texts.h"
#include "tuner/radio_texts.h"
#include "tuner/tests/media_board_fixture.h"
#include "tuner/tuner_start.h"

namespace tuner_testing {

// A USB medium playing folder 1 item 0 with its names and tags, the play item's data ready.
inline devices::media::State UsbState() {
  using namespace devices::media;
  State state;
  state.status = kStatusPlayItemReady;
  state.catalogues[kMusic] = {{MakeName("-"), {{kKindFile, MakeName("a.mp3")}}},
                              {MakeName("Travel"), {{kKindFile, MakeName("b.mp3")}}}};
  state.playFolder = 1;
  state.playNamesKnown = true;
  state.playFolderName = MakeName("Travel");
  state.playFileName = MakeName("b.mp3");
  state.tagsPresent = kTagAlbum | kTagArtist | kTagTitle;
  state.album = MakeName("Album");
  state.artist = MakeName("Artist");
  state.title = MakeName("Title");
  return state;
}

class NowPlayingTest : public MediaBoardTest {
 public:
  void SetUp() override {
    MediaBoardTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartWithBoard(UsbState(), 0x30, tuner::SCREEN_NOW_PLAYING));
  }

  void Play(const Playing& p) { SendTunerFrame(0x30, PlayingBytes(p)); }
  // The screen entered afresh with `p`: its first paint.
  void Enter(const Playing& p) {
    Play(p);
    tuner::Screens().PaintedScreen = 0;
    Paint();
  }
  // Entered and painted until the content came to rest and the knob's sweep ended.
  void EnterAtRest(const Playing& p) {
    Enter(p);
    for (int i = 0; i < 40 && (tuner::NowPlaying().SlideOffset != 0 || tuner::NowPlaying().SeekGrowPending); ++i) Paint();
  }
  static void Paint() { tuner::DrawNowPlaying(); }
  static const SkinIcon& Icon(int i) { return tuner::SkinSectionOf(2).Icons[static_cast<std::size_t>(i)]; }
  static const tuner::ButtonRect& Key(std::size_t i) { return tuner::ButtonRectsOf(2)[i]; }
};

}  // namespace tuner_testing
