// One paint of Tuner's radio screen while the dial is dragged (the scale, the texts that change
// with it, the images and the overlay), set against a plain copy of one screen in the same run.
// Run with --benchmark_repetitions=N --benchmark_report_aggregates_only=true for the medians.
#include <benchmark/benchmark.h>

#include "bench/screen_copy_baseline.h"
#include "bench/tuner_skin_unit.h"
#include "framework/app_state.h"
#include "platform/pixbase/screen_size.h"
#include "tuner/pen_state.h"
#include "tuner/radio/radio_screen.h"
#include "tuner/radio_state.h"
#include "tuner/status_block.h"
#include "tuner/tuner_screens.h"

namespace {

// The radio on FM at 98.10 MHz with the dial open.
struct RadioScreen {
  RadioScreen() {
    tuner::StatusBlock& status = tuner::Status();
    status.RadioBand = 1;
    status.RadioRegion = 3;
    status.RadioFrequency = 9810;
    status.ClockHour = 0x40 | 12;
    status.SourceBannerCode = 0xFF;
    tuner::Screens().CurrentScreen = tuner::SCREEN_RADIO;
    tuner::Screens().RadioFadeDone = 1;
    // Entered, the sweep and the opening over.
    for (int i = 0; i < 30; ++i) tuner::DrawRadioScreen();
    // The pen on the dial strip.
    tuner::Pen().DialTouched = 1;
    tuner::Pen().PenIsDown = 1;
    tuner::Screens().TuneState = 1;
  }
  tuner_bench::TunerSkinUnit unit;
};

void BM_RadioPaintWhileTheDialMoves(benchmark::State& state) {
  static RadioScreen screen;
  int step = 0;
  for (auto _ : state) {
    // Five pixels left, then right: every paint moves the dial by one 50 kHz step, up and down.
    const int x = step++ % 2 ? 405 : 395;
    tuner::Pen().DragOrigin.x = 400;
    App().LastPenPoint.store({x, 250});
    tuner::Radio().Dial.DragDelta = 0;
    tuner::DrawRadioScreen();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixbase::kScreenBytes));
}
BENCHMARK(BM_RadioPaintWhileTheDialMoves)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_PlainScreenCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
