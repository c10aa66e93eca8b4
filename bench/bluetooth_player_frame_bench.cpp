// One later frame of BlueTooth's music player with the animation option on and all three lines too
// long to fit, so that the title, artist and album are rendered again on every frame: the black
// screen and the animation's next image, the header, the panel, keys and time bar, the three line
// textures; set against a plain copy of one screen in the same run (target: at most 100 times it).
// The sample skin's pack and English texts; a profile of version 1.04 playing a track half through.
// Run with --benchmark_repetitions=N --benchmark_report_aggregates_only=true for the medians.
#include <benchmark/benchmark.h>

#include "bench/bluetooth_screen_unit.h"
#include "bench/screen_copy_baseline.h"
#include "bluetooth/main_screen.h"
#include "bluetooth/music/music_rules.h"
#include "platform/pixbase/text_texture.h"

namespace {

using namespace bluetooth;

struct ScrollingPlayer : bench_bluetooth::BluetoothScreenUnit {
  ScrollingPlayer() {
    BtState& bt = Bt();
    bt.Status.McuBytes[19] = 0xFF;
    bt.Status.McuBytes[MCU_CLOCK_HOUR] = 0x40 | 9;
    bt.Status.ViewCode = 2;
    bt.MainView = MusicView;
    bt.MusicLinkState = 1;
    bt.MusicPlayState = 1;
    bt.Config.FlagWord |= CONFIG_MUSIC_ANIMATION;
    MusicInfo& music = bt.Music;
    music.ProfileVersion = 104;
    bench_bluetooth::SetUtf16(music.DeviceName, u"Pixel of Mia");
    bench_bluetooth::SetUtf16(music.Title, u"A title far too long to stand on the line whole");
    bench_bluetooth::SetUtf16(music.Artist, u"An artist whose name runs on past the line end");
    bench_bluetooth::SetUtf16(music.Album, u"An album with a name that also needs scrolling");
    music.ProgressValid = 1;
    music.PlayPosition = 90000;
    music.TrackLength = 180000;
    DrawMainScreen();  // the first paint
    for (int i = 0; i < 12; ++i) DrawMainScreen();  // past the lines' rest
  }
};

void BM_PlayerFrameWithAnimationAndThreeScrollingLines(benchmark::State& state) {
  static ScrollingPlayer player;
  const ViewResets& v = Bt().Views;
  const std::uint32_t titleStart = v.TitleScrollStart;
  for (int i = 0; i < 3; ++i) DrawMainScreen();
  if (v.TitleScrollStart == titleStart || !pixbase::SizeOfTexture(2) || !pixbase::SizeOfTexture(3) ||
      !pixbase::SizeOfTexture(4)) {
    state.SkipWithError("the three lines are not rendered or the title does not move");
    return;
  }
  for (auto _ : state) {
    Bt().RedrawFlag = 0;
    DrawMainScreen();
  }
  if (Bt().RedrawFlag != 1) state.SkipWithError("the animation does not ask for the next frame");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixbase::kScreenBytes));
}
BENCHMARK(BM_PlayerFrameWithAnimationAndThreeScrollingLines)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_PlainScreenCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
