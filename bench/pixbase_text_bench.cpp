// Text textures: making one 20-character texture (face lookup, shaping, rasterising) and drawing
// ten made textures into a drawing buffer, as a screen's first paint and later paints do.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/skin_font.h"
#include "platform/pixbase/font_handle.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/text_texture.h"

namespace {

// The scoped font is constructed and destroyed inside the loop, so its cost counts in each timing
// along with the texture's. Every pass uses slot 0 again, and the release after the loop stays out
// of the measurement.
void CreateTexture(benchmark::State& state, const char16_t* text) {
  for (auto _ : state) {
    pixbase::ScopedTextFont font(bench::SkinLabelFont());
    benchmark::DoNotOptimize(DD_CreateTexture(text, font.get(), 33, 0x00FFFFFF, 0));
  }
  DD_ReleaseAllTexture();
}

void BM_CreateLatinTexture(benchmark::State& state) { CreateTexture(state, u"Bluetooth Music Play"); }
void BM_CreateChineseTexture(benchmark::State& state) { CreateTexture(state, u"蓝牙音乐播放设置收音机蓝牙音乐播放设置收音机蓝牙音"); }
void BM_CreateArabicTexture(benchmark::State& state) { CreateTexture(state, u"تشغيل الموسيقى بلوتوث"); }

void BM_DrawTenTextures(benchmark::State& state) {
  pixbase::ScopedTextFont font(bench::SkinLabelFont());
  // The ten slots are filled before the timed loop, so only drawing is measured.
  for (int slot = 0; slot < 10; ++slot) DD_CreateTexture(u"Bluetooth Music Play", font.get(), 33, 0x00FFFFFF, slot);
  std::vector<std::uint16_t> buffer(pixbase::kScreenPixels, 0x4208);
  for (auto _ : state) {
    for (int slot = 0; slot < 10; ++slot) {
      // Each rectangle is 400 x 40, 44 rows below the one before: slot 0 covers rows 20 to 60,
      // slot 9 rows 416 to 456.
      DD_DrawTexture(buffer.data(), PixRect{40, 20 + 44 * slot, 440, 60 + 44 * slot}, pixbase::kPlaceCentred, slot);
    }
    // Makes the compiler treat the pixels as read, so the writes are kept.
    benchmark::ClobberMemory();
  }
  DD_ReleaseAllTexture();
}

BENCHMARK(BM_CreateLatinTexture);
BENCHMARK(BM_CreateChineseTexture);
BENCHMARK(BM_CreateArabicTexture);
BENCHMARK(BM_DrawTenTextures);

}  // namespace

BENCHMARK_MAIN();
