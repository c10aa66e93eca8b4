#pragma once
// What the sample skin of the unit holds, read independently of the launcher: the colour packs'
// bytes, the zip map they make back to back, and the pixels of a background picture as bg.pak and
// bg.dat give them.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "corvane/image_maps.h"
#include "corvane/tests/unit_fixture.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/pak_format.h"
#include "platform/pixbase/screen_size.h"

namespace corvane_testing {

inline stdfs::path SkinFile(const stdfs::path& root, const std::string& name) {
  return root / "NandStore" / "VRN" / "Skin" / name;
}

// The zip map holding these packs back to back, then zeros.
inline Bytes ZipMapOf(const stdfs::path& root, const std::vector<std::string>& packs) {
  Bytes map;
  for (const std::string& pack : packs) {
    const Bytes bytes = ReadHostFile(SkinFile(root, pack));
    EXPECT_FALSE(bytes.empty()) << pack;
    map.insert(map.end(), bytes.begin(), bytes.end());
  }
  map.resize(ZIP_MAP_BYTES, 0);
  return map;
}

// The background buffer after background `name` was drawn: its opaque pixels at the top left.
inline std::vector<std::uint16_t> BackgroundPicture(const stdfs::path& root, const std::string& name) {
  const Bytes pak = ReadHostFile(SkinFile(root, "bg.pak"));
  const auto index = pixbase::DecodePakIndex(pak, pixbase::kMaxBackgroundData);
  EXPECT_TRUE(index);
  std::vector<std::uint16_t> pixels(pixbase::kScreenPixels, 0);
  if (!index) return pixels;
  const auto entry = std::find_if(index->entries.begin(), index->entries.end(),
                                  [&](const pixbase::PakEntry& e) { return e.name == name; });
  EXPECT_NE(entry, index->entries.end()) << name;
  EXPECT_EQ(entry->format, pixbase::PixelFormat::Rgb565) << "the backgrounds are opaque";
  EXPECT_EQ(entry->width, pixbase::kScreenWidth);
  EXPECT_EQ(entry->height, pixbase::kScreenHeight);
  const Bytes data = ReadHostFile(SkinFile(root, "bg.dat"));
  EXPECT_GE(data.size(), entry->offset + pixbase::kScreenBytes);
  std::copy_n(data.begin() + entry->offset, pixbase::kScreenBytes, reinterpret_cast<std::uint8_t*>(pixels.data()));
  return pixels;
}

// The unit's background buffer as a program copies it.
inline std::vector<std::uint16_t> BackgroundBuffer() {
  std::vector<std::uint16_t> pixels(pixbase::kScreenPixels, 0);
  EXPECT_EQ(Bg_DrawUiObject(pixels.data(), Bg_ImageCreateBuffer()), 1);
  return pixels;
}

// The background records of the sample skin's bg.inf, in order.
inline const std::vector<std::string> kSampleBackgrounds = {"bg_midnight", "bg_carbon",   "bg_aurora",
                                                            "bg_ember",    "bg_graphite", "bg_nebula"};

}  // namespace corvane_testing
