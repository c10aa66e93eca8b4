// One paint of Tuner's radio screen while the dial is dragged (the scale, the texts that change
// with it, the images and the overlay), set against a plain copy of one screen in the same run.
// Run with --benchmark_repetitions=N --benchmark_report_aggregates_only=true for the medians.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/screen_copy_baseline.h"
#include "corvane/image_maps.h"
#include "corvane/skin/call_decompress.h"
#include "framework/app_state.h"
#include "framework/skin_text_texture.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/kernel/section.h"
#include "platform/pixbase/image_pack.h"
#include "platform/pixbase/screen_size.h"
#include "sim/unit/layout.h"
#include "tuner/pen_state.h"
#include "tuner/radio/radio_screen.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_state.h"
#include "tuner/radio_texts.h"
#include "tuner/status_block.h"
#include "tuner/tuner_screens.h"
#include "tuner/tuner_start.h"

namespace {

std::string BuildDir() {
  if (const char* build = std::getenv("UNIT_BUILD_DIR")) return build;
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

// A unit laid out from this build with Tuner's skin in its image map, its tables loaded as its
// start-up loads them, and the radio on FM at 98.10 MHz with the dial open.
struct RadioScreen {
  RadioScreen() {
    std::string error;
    unitsim::LayOutUnitRoot({unit.root(), BuildDir(), false}, &error);
    const kernel::Handle section = kernel::CreateSection(IMG_MAP_NAME, IMG_MAP_BYTES);
    map = static_cast<std::uint8_t*>(kernel::MapSection(section));
    Decompress("Tuner_Red.dat", 0);
    Decompress("Dynamic_Red.dat", DYNAMIC_IMAGES_OFFSET);
    Mem_ImageResLoad(tuner::TUNER_PACK_PATH, 0, map);
    Mem_ImageResLoad(tuner::DYNAMIC_PACK_PATH, 1, map + DYNAMIC_IMAGES_OFFSET);
    tuner::LoadRadioSkin(0);
    tuner::BuildRadioButtonRects();
    tuner::LoadRadioTexts(0, tuner::TextTable());
    UseTextTable(tuner::TextTable());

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
  void Decompress(const char* file, std::size_t offset) {
    std::ifstream in(std::filesystem::path(unit.root()) / "NandStore" / "VRN" / "Skin" / file, std::ios::binary);
    const std::vector<char> packed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::uint32_t length = 0;
    CallDecompress(packed.data(), static_cast<std::uint32_t>(packed.size()), map + offset, &length);
  }

  kernel::ScopedTestUnit unit;
  std::uint8_t* map = nullptr;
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
