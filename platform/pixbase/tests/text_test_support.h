#pragma once
// Helpers shared by the text tests: fonts, buffers, ink measurements and a scratch unit root.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/unit_root.h"
#include "platform/pixbase/font_description.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/text_image.h"

namespace pixbase::test {

// The font CreateTextTexture makes for a FontSize: height x 1.4, width x 0.38, both truncated.
inline FontDescription SkinFont(int fontSize, std::u16string_view face = u"Tahoma", int weight = 400) {
  FontDescription font{};
  font.height = fontSize * 14 / 10;
  font.width = fontSize * 38 / 100;
  font.weight = weight;
  font.charSet = 1;
  font.quality = 5;
  font.pitchAndFamily = 0x20;
  SetFaceName(font, face);
  return font;
}

inline FontDescription PlainFont(int height, int width = 0, std::u16string_view face = u"Tahoma") {
  FontDescription font{};
  font.height = height;
  font.width = width;
  SetFaceName(font, face);
  return font;
}

// Where an image has ink: the box of the pixels whose coverage reaches `threshold`.
struct InkBox {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom outside
  long pixels = 0;
  bool empty() const { return pixels == 0; }
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

inline InkBox InkOf(const TextImage& image, int threshold = 1) {
  InkBox box{image.width, image.height, 0, 0, 0};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y) < threshold) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
      ++box.pixels;
    }
  }
  if (box.pixels == 0) box = InkBox{};
  return box;
}

inline long CoverageSum(const TextImage& image) {
  long sum = 0;
  for (std::uint8_t c : image.coverage) sum += c;
  return sum;
}

// An 800 x 480 drawing buffer of one colour.
inline std::vector<std::uint16_t> ScreenBuffer(std::uint16_t fill) {
  return std::vector<std::uint16_t>(kScreenPixels, fill);
}

// The box of the buffer's pixels that differ from `fill`.
inline InkBox ChangedPixels(const std::vector<std::uint16_t>& buffer, std::uint16_t fill) {
  InkBox box{kScreenWidth, kScreenHeight, 0, 0, 0};
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (buffer[static_cast<std::size_t>(y) * kScreenWidth + x] == fill) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
      ++box.pixels;
    }
  }
  if (box.pixels == 0) box = InkBox{};
  return box;
}

inline long CountPixels(const std::vector<std::uint16_t>& buffer, std::uint16_t colour) {
  return std::count(buffer.begin(), buffer.end(), colour);
}

inline const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Copies a TrueType font, giving it another family name (no longer than its own: 11 letters for
// DejaVu Sans) so that face
// lookup can only find it through the copy.
inline bool WriteRenamedFont(const std::string& source, const std::filesystem::path& target, std::string_view family) {
  std::ifstream in(source, std::ios::binary);
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (data.size() < 12) return false;
  auto u16 = [&](std::size_t at) { return static_cast<unsigned>(data[at] << 8 | data[at + 1]); };
  auto u32 = [&](std::size_t at) { return static_cast<std::size_t>(u16(at)) << 16 | u16(at + 2); };
  std::size_t name = 0;
  for (unsigned i = 0; i < u16(4); ++i) {
    const std::size_t record = 12 + 16 * i;
    if (std::string_view(reinterpret_cast<const char*>(&data[record]), 4) == "name") name = u32(record + 8);
  }
  if (name == 0) return false;
  const std::size_t strings = name + u16(name + 4);
  bool renamed = false;
  for (unsigned i = 0; i < u16(name + 2); ++i) {
    const std::size_t record = name + 6 + 12 * i;
    const unsigned platform = u16(record), id = u16(record + 6), length = u16(record + 8);
    if (id != 1 && id != 4 && id != 16) continue;
    const std::size_t at = strings + u16(record + 10);
    const std::size_t unit = platform == 1 ? 1 : 2;  // Macintosh names are bytes, the others UTF-16BE
    if (family.size() * unit > length) return false;
    for (std::size_t k = 0; k < family.size(); ++k) {
      if (unit == 2) data[at + 2 * k] = 0;
      data[at + unit * k + unit - 1] = static_cast<unsigned char>(family[k]);
    }
    const unsigned newLength = static_cast<unsigned>(family.size() * unit);
    data[record + 8] = static_cast<unsigned char>(newLength >> 8);
    data[record + 9] = static_cast<unsigned char>(newLength);
    renamed = true;
  }
  std::filesystem::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  return renamed && out.good();
}

// A fresh unit root for one test, with the volumes' folders; removed afterwards.
class ScratchUnit {
 public:
  ScratchUnit() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pixbase-text-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    for (const char* folder : {"NandStore/VRN/FONT", "windows", "run"}) std::filesystem::create_directories(root_ / std::filesystem::path(folder));
    fs::SetUnitRoot(root_.string());
  }
  ~ScratchUnit() {
    std::error_code error;
    std::filesystem::remove_all(root_, error);
  }
  ScratchUnit(const ScratchUnit&) = delete;
  ScratchUnit& operator=(const ScratchUnit&) = delete;

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace pixbase::test
