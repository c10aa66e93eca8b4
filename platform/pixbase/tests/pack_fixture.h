#pragma once
// A unit in a temporary folder with its skin folder, and small image packs built by hand: the
// index file in the skin folder and the image data in a region of an image map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kernel/scoped_test_unit.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/image_pack.h"
#include "platform/pixbase/pak_format.h"
#include "platform/pixbase/screen_size.h"

namespace pixbase_test {

// An image as the tests lay it out: RGB565 pixels and, unless empty, one alpha byte per pixel.
struct TestImage {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint16_t> colour;
  std::vector<uint8_t> alpha;
};

// Pixel values that differ at every place, so a pixel drawn at the wrong place is seen.
inline TestImage NumberedImage(std::string name, int width, int height, std::vector<uint8_t> alpha = {}) {
  TestImage image{std::move(name), width, height, {}, std::move(alpha)};
  for (int i = 0; i < width * height; ++i) image.colour.push_back(static_cast<uint16_t>(0x0841 * (i % 30) + i + 1));
  return image;
}

struct BuiltPack {
  pixbase::PakIndex index;
  std::vector<unsigned char> pak;
  std::vector<unsigned char> data;  // the image data the index describes
};

// The images back to back at 4-byte aligned offsets, as the pack writer lays them out.
inline BuiltPack BuildPack(const std::vector<TestImage>& images) {
  BuiltPack pack;
  size_t offset = 0;
  for (const auto& image : images) {
    pixbase::PakEntry entry{image.name, static_cast<uint32_t>(offset), static_cast<uint16_t>(image.width),
                            static_cast<uint16_t>(image.height),
                            image.alpha.empty() ? pixbase::PixelFormat::Rgb565 : pixbase::PixelFormat::Rgb565A8};
    pack.data.resize(offset);
    pack.data.insert(pack.data.end(), reinterpret_cast<const unsigned char*>(image.colour.data()),
                     reinterpret_cast<const unsigned char*>(image.colour.data() + image.colour.size()));
    pack.data.insert(pack.data.end(), image.alpha.begin(), image.alpha.end());
    offset = (pack.data.size() + 3) / 4 * 4;
    pack.index.entries.push_back(entry);
  }
  pack.index.dataLength = static_cast<uint32_t>(pack.data.size());
  pack.pak = pixbase::EncodePakIndex(pack.index);
  return pack;
}

// A test with a fresh unit (its own root, booted, as the launcher's processes share it) whose skin
// folder is \NandStore\VRN\Skin, and no packs loaded.
class UnitRootTest : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(unit_.ok());
    root_ = unit_.root();
    std::filesystem::create_directories(root_ / "NandStore" / "VRN" / "Skin");
    pixbase::UnloadImagePacks();
    pixbase::UnloadBackgroundIndex();
  }
  void TearDown() override {
    pixbase::UnloadImagePacks();
    pixbase::UnloadBackgroundIndex();
  }

  // Writes a file of the skin folder; returns its unit path.
  std::string WriteSkinFile(const std::string& name, const std::vector<unsigned char>& bytes) {
    std::ofstream(SkinHostPath(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return "\\NandStore\\VRN\\Skin\\" + name;
  }
  std::string SkinHostPath(const std::string& name) const { return (root_ / "NandStore" / "VRN" / "Skin" / name).string(); }
  const std::filesystem::path& Root() const { return root_; }

  // Writes the pack's index, copies its data into `region` and loads it into `slot`.
  bool LoadPack(const BuiltPack& pack, int slot, std::vector<uint16_t>& region, const std::string& name = "Test.pak") {
    std::string path = WriteSkinFile(name, pack.pak);
    region.assign(std::max<size_t>(region.size(), (pack.data.size() + 1) / 2), 0);
    std::memcpy(region.data(), pack.data.data(), pack.data.size());
    return pixbase::LoadImagePack(path, slot, region.data(), region.size() * 2);
  }

 private:
  kernel::ScopedTestUnit unit_;
  std::filesystem::path root_;
};

// A screen-sized buffer followed by guard pixels that no draw may touch.
class GuardedBuffer {
 public:
  static constexpr size_t kGuard = 64;
  static constexpr uint16_t kGuardValue = 0xDEAD;
  explicit GuardedBuffer(uint16_t fill = 0) : pixels_(pixbase::kScreenPixels + kGuard, kGuardValue) {
    std::fill_n(pixels_.begin(), pixbase::kScreenPixels, fill);
  }
  uint16_t* data() { return pixels_.data(); }
  uint16_t& At(int x, int y) { return pixels_[size_t(y) * pixbase::kScreenWidth + x]; }
  bool GuardIntact() const {
    return std::all_of(pixels_.begin() + pixbase::kScreenPixels, pixels_.end(), [](uint16_t p) { return p == kGuardValue; });
  }
  std::vector<uint16_t> Screen() const { return {pixels_.begin(), pixels_.begin() + pixbase::kScreenPixels}; }

 private:
  std::vector<uint16_t> pixels_;
};

// Channel by channel (source * a + target * (32 - a)) / 32 of two RGB565 pixels.
inline uint16_t ChannelMix(uint16_t source, uint16_t target, int a) {
  auto mix = [&](int shift, int mask) {
    int s = (source >> shift) & mask, t = (target >> shift) & mask;
    return ((s * a + t * (32 - a)) / 32) << shift;
  };
  return static_cast<uint16_t>(mix(11, 31) | mix(5, 63) | mix(0, 31));
}

}  // namespace pixbase_test
