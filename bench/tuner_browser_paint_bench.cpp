// One later paint of Tuner's media browser while a fling moves its list by one row at every
// paint: the static layer restored, the tabs, the texts, the ring turned by two row textures, the
// rows with their icons, the top band and the thumb, the overlay; set against a plain copy of one
// screen in the same run. The row textures made per row step are counted. Run with
// --benchmark_repetitions=N --benchmark_report_aggregates_only=true for the medians.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/screen_copy_baseline.h"
#include "bench/tuner_skin_unit.h"
#include "platform/devices/media_area.h"
#include "platform/devices/media_state.h"
#include "platform/pixbase/screen_size.h"
#include "tuner/browser/browser_list_view.h"
#include "tuner/browser/browser_screen.h"
#include "tuner/browser_state.h"
#include "tuner/pen_state.h"
#include "tuner/status_block.h"
#include "tuner/tuner_screens.h"

namespace {

constexpr int kFolders = 60;

// A USB stick whose unnamed root holds 60 folders, the browser entered at its top.
struct BrowserScreen {
  BrowserScreen() {
    using namespace devices::media;
    const kernel::Handle section = kernel::CreateSection(devices::kMediaAreaName, devices::kMediaAreaBytes);
    void* view = kernel::MapSection(section);
    State board;
    board.status = kStatusPlayItemReady;
    board.catalogues[kMusic].push_back({MakeName("-"), {}});
    for (int f = 1; f < kFolders; ++f) board.catalogues[kMusic].push_back({MakeName("Folder " + std::to_string(f)), {{kKindFile, MakeName("a.mp3")}}});
    devices::PublishMediaArea(view, EncodeState(board));

    tuner::StatusBlock& status = tuner::Status();
    status.MediaState[0] = 2;  // USB
    status.MediaState[1] = 4;  // music
    status.MediaState[19] = 1;  // the music tab asked for
    status.ClockHour = 0x40 | 12;
    status.SourceBannerCode = 0xFF;
    tuner::Screens().CurrentScreen = tuner::SCREEN_BROWSER;
    tuner::DrawBrowserList();  // the first paint
    for (int i = 0; i < 12; ++i) tuner::DrawBrowserList();  // the entry wobble ends
  }
  tuner_bench::TunerSkinUnit unit;
};

void BM_BrowserPaintWhileAFlingMovesARowAPaint(benchmark::State& state) {
  static BrowserScreen screen;
  tuner::BrowserState& b = tuner::Browser();
  std::int32_t direction = -1;
  std::int64_t rows = 0;
  const std::uint32_t texturesBefore = b.RingTextures;
  for (auto _ : state) {
    if (b.ListTop >= tuner::MaxFirst() - 1) direction = 1;
    if (b.ListTop <= 2) direction = -1;
    const std::int32_t top = b.ListTop;
    b.FlingSpeed = direction * tuner::BROWSER_ROW_PIXELS;  // exactly a row at this paint
    b.ScrollOffset = 0;
    b.TapSettle = 8;
    tuner::DrawBrowserList();
    rows += std::abs(b.ListTop - top);
  }
  state.counters["textures_per_row"] =
      rows == 0 ? 0.0 : static_cast<double>(b.RingTextures - texturesBefore) / static_cast<double>(rows);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixbase::kScreenBytes));
}
BENCHMARK(BM_BrowserPaintWhileAFlingMovesARowAPaint)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_PlainScreenCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
