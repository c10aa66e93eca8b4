// Decompression of a full program skin: 12 MB of image data drawn like a skin's (backgrounds with
// grain, soft-edged panels and icons), compressed as the pack writer does, decompressed by
// lzip.dll's DeCompress. Target: at most 10 ms per skin.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "platform/lzip/tests/lzip_dll.h"
#include "platform/lzip/writer/lzip_writer.h"
#include "platform/pixbase/image_pack.h"
#include "skin/drawn_images.h"
#include "skin/pack_layout.h"

namespace {

struct Skin {
  std::vector<unsigned char> data;
  std::vector<unsigned char> stream;
};

const Skin& TwelveMegabyteSkin() {
  static const Skin skin = [] {
    constexpr size_t kRegion = pixbase::kSlotRegionBytes[0];
    skin::ImageSet images = skin::TypicalSkin(kRegion - 256 * 1024, 42);
    const skin::ImageSet* sets[] = {&images};
    auto layout = skin::LayOutPack(sets, kRegion, nullptr);
    Skin made;
    made.data = skin::EncodeImageData(*layout, images, nullptr).value();
    made.stream = lzip::CompressStream(made.data).value();
    return made;
  }();
  return skin;
}

void Report(benchmark::State& state, const Skin& skin) {
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(skin.data.size()));
  state.counters["skin_MB"] = double(skin.data.size()) / 1e6;
  state.counters["pack_MB"] = double(skin.stream.size()) / 1e6;
}

void BM_DecompressSkin(benchmark::State& state) {
  const Skin& skin = TwelveMegabyteSkin();
  LzipDll dll;
  std::vector<unsigned char> map(skin.data.size());
  for (auto _ : state) {
    uint32_t length = 0;
    if (!dll.DeCompress(skin.stream.data(), uint32_t(skin.stream.size()), map.data(), &length)) state.SkipWithError("DeCompress failed");
    benchmark::DoNotOptimize(map.data());
  }
  if (map != skin.data) state.SkipWithError("wrong output");
  Report(state, skin);
}
BENCHMARK(BM_DecompressSkin)->Unit(benchmark::kMillisecond);

// As the launcher does it on every switch: load lzip.dll, decompress, free it.
void BM_LoadDecompressFree(benchmark::State& state) {
  const Skin& skin = TwelveMegabyteSkin();
  std::vector<unsigned char> map(skin.data.size());
  for (auto _ : state) {
    LzipDll dll;
    uint32_t length = 0;
    if (!dll.Loaded() || !dll.DeCompress(skin.stream.data(), uint32_t(skin.stream.size()), map.data(), &length))
      state.SkipWithError("DeCompress failed");
    benchmark::DoNotOptimize(map.data());
  }
  Report(state, skin);
}
BENCHMARK(BM_LoadDecompressFree)->Unit(benchmark::kMillisecond);

// The plain copy of the same bytes, for scale.
void BM_CopySkin(benchmark::State& state) {
  const Skin& skin = TwelveMegabyteSkin();
  std::vector<unsigned char> map(skin.data.size());
  for (auto _ : state) {
    std::copy(skin.data.begin(), skin.data.end(), map.begin());
    benchmark::DoNotOptimize(map.data());
  }
  Report(state, skin);
}
BENCHMARK(BM_CopySkin)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
