// One later frame of BlueTooth's phone view with the paired list scrolling: the saved header
// restored, the top band kept and put back, five row textures, the selected row with its keys and
// the separators moved by the drag, set against a plain copy of one screen in the same run. The
// sample skin's pack and English texts; five paired phones, the first connected, the pen dragging
// 40 pixels down, which moves the five rows at the top by half of it.
// Run with --benchmark_repetitions=N --benchmark_report_aggregates_only=true for the medians.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/screen_copy_baseline.h"
#include "bluetooth/bt_skin.h"
#include "bluetooth/bt_state.h"
#include "bluetooth/bt_texts.h"
#include "bluetooth/init_app.h"
#include "bluetooth/main_screen.h"
#include "corvane/image_maps.h"
#include "corvane/skin/call_decompress.h"
#include "framework/skin_text_texture.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/kernel/section.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/image_pack.h"
#include "platform/pixbase/surfaces.h"
#include "platform/pixbase/text_texture.h"
#include "sim/unit/layout.h"

namespace {

using namespace bluetooth;

std::string BuildDir() {
  if (const char* build = std::getenv("UNIT_BUILD_DIR")) return build;
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

struct ScrollingList {
  ScrollingList() {
    std::string error;
    unitsim::LayOutUnitRoot({unit.root(), BuildDir(), false}, &error);
    const kernel::Handle section = kernel::CreateSection(IMG_MAP_NAME, IMG_MAP_BYTES);
    map = static_cast<std::uint8_t*>(kernel::MapSection(section));
    std::ifstream in(std::filesystem::path(unit.root()) / "NandStore" / "VRN" / "Skin" / "BlueTooth_Red.dat",
                     std::ios::binary);
    const std::vector<char> packed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::uint32_t length = 0;
    CallDecompress(packed.data(), static_cast<std::uint32_t>(packed.size()), map, &length);
    Mem_ImageResLoad(BT_PACK_PATH, 0, map);
    ResetBtState();
    LoadBluetoothTexts(0, BtTextTable());
    UseTextTable(BtTextTable());
    LoadBlueToothSkin();
    DisplayObjects().BackgroundBuffer = Bg_ImageCreateBuffer();
    DD_Init(1);

    BtState& bt = Bt();
    bt.Status.HfState = 3;
    bt.Status.ViewCode = 1;
    bt.Status.McuBytes[19] = 0xFF;
    bt.Status.McuBytes[MCU_CLOCK_HOUR] = 0x40 | 9;
    const char16_t* names[] = {u"Pixel of Mia", u"Work phone", u"Tablet", u"Car kit test", u"Old phone"};
    for (std::size_t i = 0; i < 5; ++i) {
      for (std::size_t k = 0; names[i][k] != 0; ++k) {
        bt.Links.PairedList[i].Name[2 * k] = static_cast<char>(names[i][k] & 0xFF);
        bt.Links.PairedList[i].Name[2 * k + 1] = static_cast<char>(names[i][k] >> 8);
      }
    }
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

  kernel::ScopedTestUnit unit;
  std::uint8_t* map = nullptr;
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
