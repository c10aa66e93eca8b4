// One paint of Movix's disc, USB and SD bar (screen 3) with its texts, and the composition of the
// main screen, the video window and the OSD layer that its presentation brings, set against a plain
// copy of one screen in the same run. The sample skin's pack and texts, the camera simulator's
// moving test picture of the media board in the video window, a USB video playing at half its
// length with its seek balloon up.
// Run with --benchmark_repetitions=N --benchmark_report_aggregates_only=true for the medians.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/screen_copy_baseline.h"
#include "corvane/image_maps.h"
#include "corvane/skin/call_decompress.h"
#include "framework/app_state.h"
#include "framework/comm_link.h"
#include "framework/program_shell.h"
#include "movix/camera_ops.h"
#include "movix/frame_rules.h"
#include "movix/movix_shell.h"
#include "movix/movix_skin.h"
#include "movix/movix_start.h"
#include "movix/movix_state.h"
#include "movix/movix_texts.h"
#include "movix/osd/paint_dispatch.h"
#include "movix/source_state.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/kernel/section.h"
#include "platform/pixbase/comm_map.h"
#include "platform/pixbase/image_pack.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/shared_objects.h"
#include "platform/pixbase/surfaces.h"
#include "sim/camera/camera_simulator.h"
#include "sim/unit/layout.h"

namespace {

std::string BuildDir() {
  if (const char* build = std::getenv("UNIT_BUILD_DIR")) return build;
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

constexpr std::uint8_t MODE_MEDIA = 0xE0;

struct DiscBar {
  DiscBar() {
    std::string error;
    unitsim::LayOutUnitRoot({unit.root(), BuildDir(), false}, &error);
    const kernel::Handle section = kernel::CreateSection(IMG_MAP_NAME, IMG_MAP_BYTES);
    map = static_cast<std::uint8_t*>(kernel::MapSection(section));
    std::ifstream in(std::filesystem::path(unit.root()) / "NandStore" / "VRN" / "Skin" / "Movix_Red.dat",
                     std::ios::binary);
    const std::vector<char> packed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::uint32_t length = 0;
    CallDecompress(packed.data(), static_cast<std::uint32_t>(packed.size()), map, &length);
    Mem_ImageResLoad(movix::MOVIX_PACK_PATH, 0, map);
    camera.Start(&error);

    UseProgramShell(movix::MOVIX_SHELL);
    CommLinkState& link = CommLink();
    link.CommMap = reinterpret_cast<CommMapFile*>(pixbase::CommMap());
    link.SyncEvent = DD_CreateSynEvent();
    movix::Handles().SysSaveEvent = SysSave_CreateEvent();
    movix::SetInitialState();
    movix::OpenCamera();
    movix::LoadMovixSkin();
    movix::BuildMovixRects();
    DD_Init(1);
    std::uint8_t* notice = pixbase::CommMap() + pixbase::kModeNoticeOffset;
    notice[0] = MODE_MEDIA;
    notice[1] = PROGRAM_MOVIX;

    // The show, then frames until the video shows; then the bar over it.
    PutFrame();
    movix::OnShow(SystemConfig{});
    movix::LoadMovixTexts(0);
    for (int i = 0; i < 10 && movix::Movix().VideoShown == 0; ++i) {
      Frame();
      movix::PaintCurrentScreen();
    }
    movix::SetScreen(movix::SCREEN_DISC_BAR, 1);
    movix::Movix().SeekDrag = 1;
    movix::Movix().SeekX = 400;
    movix::Movix().SeekSeconds = 3600;
  }
  void PutFrame() {
    auto* record = reinterpret_cast<std::uint8_t*>(&CommLink().CommMap->McuState);
    std::memset(record, 0, MCU_STATE_RECORD_BYTES);
    record[0] = MCU_STATE_RECORD_BYTES - 1;
    record[1] = MODE_MEDIA;
    record[7] = 0x20 | 4;  // 04:35 P
    record[8] = 35;
    record[0x16] = 255;
    record[0x40] = 2;  // USB files
    record[0x41] = 7;
    record[0x42] = 2;  // 2:00:00, 1:00:00 in
    record[0x45] = 1;
    record[0x4B] = 12;
    record[0x4D] = 3;
    record[0x50] = 1;
  }
  void Frame() {
    PutFrame();
    McuStateRecord copy{};
    std::memcpy(&copy, &CommLink().CommMap->McuState, MCU_STATE_RECORD_BYTES);
    movix::OnFrame(copy);
  }

  kernel::ScopedTestUnit unit;
  sim::camera::CameraSimulator camera;
  std::uint8_t* map = nullptr;
};

void BM_DiscBarPaintAndComposition(benchmark::State& state) {
  static DiscBar bar;
  if (movix::Movix().ScreenKind != movix::SCREEN_DISC_BAR || movix::Movix().VideoShown == 0) {
    state.SkipWithError("the bar over the video did not come up");
    return;
  }
  for (auto _ : state) {
    movix::Movix().NeedRedraw = 1;
    movix::PaintCurrentScreen();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixbase::kScreenBytes));
}
BENCHMARK(BM_DiscBarPaintAndComposition)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_PlainScreenCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
