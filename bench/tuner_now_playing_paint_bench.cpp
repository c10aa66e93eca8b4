// One later paint of Tuner's now-playing screen while its content slides: the controls, the
// sliding icons, a 293 x 293 cover, the seek bar, the texts with the three tags read and rendered
// again at every paint (as on the iPod) and the overlay; set against a plain copy of one screen in
// the same run. Run with --benchmark_repetitions=N --benchmark_report_aggregates_only=true for the
// medians.
#include <benchmark/benchmark.h>

#include "bench/screen_copy_baseline.h"
#include "bench/tuner_skin_unit.h"
#include "platform/devices/media_area.h"
#include "platform/devices/media_state.h"
#include "platform/pixbase/screen_size.h"
#include "tuner/now_playing/now_playing_screen.h"
#include "tuner/now_playing/now_playing_state.h"
#include "tuner/status_block.h"
#include "tuner/tuner_screens.h"

namespace {

constexpr std::uint32_t kCoverSide = 293;

// An iPod playing a track with its three tags and a cover, the screen entered.
struct NowPlayingScreen {
  NowPlayingScreen() {
    using namespace devices::media;
    const kernel::Handle section = kernel::CreateSection(devices::kMediaAreaName, devices::kMediaAreaBytes);
    void* view = kernel::MapSection(section);
    State board;
    board.status = kStatusPlayItemReady | kStatusCoverReady;
    board.tagsPresent = kTagAlbum | kTagArtist | kTagTitle;
    board.album = MakeName("Open Road");
    board.artist = MakeName("The Corvane Band");
    board.title = MakeName("Morning Drive");
    board.ipod.controlStatus = 2;
    board.ipod.title = MakeName("Music>Songs");
    board.cover = {kCoverSide, kCoverSide, std::vector<std::uint16_t>(kCoverSide * kCoverSide, 0x1E5A)};
    devices::PublishMediaArea(view, EncodeState(board));

    tuner::StatusBlock& status = tuner::Status();
    const std::uint8_t media[] = {4, 5, 0, 3, 0, 0, 1, 30, 0, 0, 0, 12, 0, 3, 1};
    for (std::size_t i = 0; i < sizeof media; ++i) status.MediaState[i] = media[i];
    status.ClockHour = 0x40 | 12;
    status.SourceBannerCode = 0xFF;
    tuner::Screens().CurrentScreen = tuner::SCREEN_NOW_PLAYING;
    tuner::DrawNowPlaying();  // the first paint
  }
  tuner_bench::TunerSkinUnit unit;
};

void BM_NowPlayingPaintWhileTheContentSlides(benchmark::State& state) {
  static NowPlayingScreen screen;
  for (auto _ : state) {
    tuner::NowPlaying().SlideOffset = 300;  // every paint a step of the slide-in
    tuner::NowPlaying().SlideAway = 0;
    tuner::DrawNowPlaying();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixbase::kScreenBytes));
}
BENCHMARK(BM_NowPlayingPaintWhileTheContentSlides)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_PlainScreenCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
