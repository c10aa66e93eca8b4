// One later frame of BlueTooth's phone view with the paired list scrolling: the saved header
// restored, the top band kept and put back, five row textures, the selected row with its keys and
// the separators moved by the drag, set against a plain copy of one screen in the same run. The
// sample skin's pack and English texts; five paired phones, the first connected, the pen dragging
// 40 pixels down, which moves the five rows at the top by half of it.
// Run with --benchmark_repetitions=N --benchmark_report_aggregates_only=true for the medians.
#include <benchmark/benchmark.h>

#include "bench/bluetooth_screen_unit.h"
#include "bench/screen_copy_baseline.h"
#include "bluetooth/main_screen.h"
#include "platform/pixbase/text_texture.h"

namespace {

using namespace bluetooth;

struct ScrollingList : bench_bluetooth::BluetoothScreenUnit {
  ScrollingList() {
    BtState& bt = Bt();
    bt.Status.HfState = 3;
    bt.Status.ViewCode = 1;
    bt.Status.McuBytes[19] = 0xFF;
    bt.Status.McuBytes[MCU_CLOCK_HOUR] = 0x40 | 9;
    const char16_t* names[] = {u"Pixel of Mia", u"Work phone", u"Tablet", u"Car kit test", u"Old phone"};
    for (std::size_t i = 0; i < 5; ++i) bench_bluetooth::SetUtf16(bt.Links.PairedList[i].Name, names[i]);
    bt.Links.PairedCount = 5;
    bt.Links.PairedListShown = 5;
    bt.Links.ConnectedRow = 1;
    DrawMainScreen();  // the first paint renders the row textures
    DrawMainScreen();  // the header is drawn and saved
  }

  static void Drag() {
    BtState& bt = Bt();
    bt.PenIsDown = 1;
    bt.Pages.ListDragArmed = 1;
    bt.Pages.PenDownPoint = {300, 200};
    bt.Pages.PenPoint = {300, 240};
  }
};

void BM_PairedListScrollingFrame(benchmark::State& state) {
  static ScrollingList list;
  ScrollingList::Drag();
  DrawMainScreen();
  // Five rows rest at the top: they follow the drag at half.
  if (Bt().Pages.ListScrollOffset != 20) {
    state.SkipWithError("the paired list did not follow the drag");
    return;
  }
  if (!pixbase::SizeOfTexture(5) || Bt().Pages.HeaderSaved != 1) {
    state.SkipWithError("the row textures or the saved header are missing");
    return;
  }
  for (auto _ : state) {
    ScrollingList::Drag();
    DrawMainScreen();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixbase::kScreenBytes));
}
BENCHMARK(BM_PairedListScrollingFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_PlainScreenCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
