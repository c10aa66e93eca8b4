// A full-screen paint of a typical screen: the background, 20 images with alpha, 10 text textures
// and DD_Show, set against a plain copy of one screen (800 x 480 x 2 bytes) in the same run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/screen_copy_baseline.h"
#include "bench/skin_font.h"
#include "platform/fs/unit_root.h"
#include "platform/fs/utf.h"
#include "platform/pixbase/alpha_blend.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/font_handle.h"
#include "platform/pixbase/screen_image.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/surfaces.h"
#include "platform/pixbase/text_texture.h"
#include "skin/drawn_images.h"
#include "skin/pack_layout.h"
#include "skin/pack_writer.h"

namespace {

constexpr int kImages = 20;
constexpr int kTextures = 10;

// A unit root with a program pack of 20 buttons and icons and a background, loaded as a program
// loads them; the image data copied into the map as the launcher would decompress it.
struct TypicalScreen {
  TypicalScreen() {
    root = std::filesystem::temp_directory_path() / ("pixbase_paint_bench_" + std::to_string(::getpid()));
    auto skinFolder = root / "NandStore" / "VRN" / "Skin";
    std::filesystem::create_directories(skinFolder);
    fs::SetUnitRoot(root.string());

    skin::ImageSet images;
    for (int i = 0; i < kImages; ++i) {
      std::string name = "image_" + std::to_string(i);
      skin::Rgba colour{uint8_t(40 + 9 * i), uint8_t(200 - 7 * i), 120};
      images.push_back(i % 4 == 3 ? skin::RingIcon(name, 64, 8, colour) : skin::RoundedPanel(name, 150, 70, 14, colour));
      names.push_back(fs::ToUtf16(name));
    }
    const skin::ImageSet* sets[] = {&images};
    auto layout = skin::LayOutPack(sets, pixbase::kSlotRegionBytes[0], nullptr);
    auto data = skin::EncodeImageData(*layout, images, nullptr);
    map.assign(data->size() / 2 + 1, 0);
    std::memcpy(map.data(), data->data(), data->size());
    skin::PackJob job;
    job.pakPath = (skinFolder / "Bench.pak").string();
    job.colours.push_back({(skinFolder / "Bench.dat").string(), images});
    skin::WritePack(job, nullptr);
    Mem_ImageResLoad("\\NandStore\\VRN\\Skin\\Bench.pak", 0, map.data());

    skin::PackJob background;
    background.pakPath = (skinFolder / "bg.pak").string();
    background.compress = false;
    background.colours.push_back({(skinFolder / "bg.dat").string(), {skin::Backdrop("bg_0", 800, 480, {20, 40, 90}, {0, 0, 10}, 5)}});
    skin::WritePack(background, nullptr);
    Bg_ImageResLoad("\\NandStore\\VRN\\Skin\\bg.pak");
    int bgData = ::open((skinFolder / "bg.dat").c_str(), O_RDONLY);
    backgroundBuffer = Bg_ImageCreateBuffer();
    Bg_ReleaseObject(backgroundBuffer, u"bg_0", bgData);
    ::close(bgData);

    // The labels of the buttons, in a skin's font.
    pixbase::ScopedTextFont labelFont(bench::SkinLabelFont());
    for (int slot = 0; slot < kTextures; ++slot) {
      DD_CreateTexture((u"Source " + fs::ToUtf16(std::to_string(slot))).c_str(), labelFont.get(), 33, 0x00FFFFFF, slot);
    }
  }
  ~TypicalScreen() { std::filesystem::remove_all(root); }

  // Buttons in rows over the screen, icons between them, as on a menu page, and the labels last.
  void Paint(uint16_t* buffer) const {
    Bg_DrawUiObject(buffer, backgroundBuffer);
    for (int i = 0; i < kImages; ++i)
      DD_DrawUiObject(buffer, 0, names[i].c_str(), 20 + (i % 5) * 155, 40 + (i / 5) * 105, 0x200);
    for (int slot = 0; slot < kTextures; ++slot) {
      const int x = 20 + (slot % 5) * 155, y = 40 + (slot / 5) * 105;
      DD_DrawTexture(buffer, PixRect{x, y + 70, x + 150, y + 100}, pixbase::kPlaceCentred, slot);
    }
  }

  std::filesystem::path root;
  std::vector<uint16_t> map;
  std::vector<std::u16string> names;
  uint32_t backgroundBuffer = 0;
};

const TypicalScreen& Screen() {
  static const TypicalScreen screen;
  return screen;
}

void BM_PaintTypicalScreen(benchmark::State& state) {
  const TypicalScreen& screen = Screen();
  for (auto _ : state) {
    uint16_t* buffer = DD_GetBufferAddr();
    screen.Paint(buffer);
    DD_ReleaseBuffer();
    DD_Show();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixbase::kScreenBytes));
}
BENCHMARK(BM_PaintTypicalScreen)->Unit(benchmark::kMicrosecond);

// One step of a first paint's fade-in: the old screen restored, the new one blended over it.
void BM_FadeStep(benchmark::State& state) {
  const TypicalScreen& screen = Screen();
  DD_SaveScreenImage(nullptr);
  screen.Paint(DD_GetGuiBuffer());
  for (auto _ : state) {
    uint16_t* buffer = DD_GetBufferAddr();
    DD_RestoreScreenImage(buffer);
    SW_Mem_AlphaBlend(buffer, DD_GetGuiBuffer(), pixbase::kScreenWidth, pixbase::kScreenHeight, 18, 0);
    DD_ReleaseBufferAndShow();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixbase::kScreenBytes));
}
BENCHMARK(BM_FadeStep)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_PlainScreenCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
