#pragma once
// The demonstration's picture pack from any bytes, loaded and drawn as Demo draws it: the input is
// the index's length (2 bytes, little-endian), the index, then the data file. Every picture of an
// index that loads is drawn at a few places, in every mode, into a buffer of the screen's size,
// which the address sanitizer guards. The unit root must hold the decompression library in its
// "\windows\" folder. Shared by the fuzz target and the test that replays the inputs it found.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "platform/fs/unit_root.h"
#include "platform/fs/utf.h"
#include "platform/pixbase/draw_modes.h"
#include "platform/pixbase/picture_pack.h"
#include "platform/pixbase/picture_pack_format.h"
#include "platform/pixbase/screen_size.h"

namespace pixbase {

inline void WriteHostBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void DrawPicturePackInput(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 2) return;
  const size_t indexBytes = std::min<size_t>(bytes[0] | bytes[1] << 8, bytes.size() - 2);
  const std::span<const std::uint8_t> index = bytes.subspan(2, indexBytes);
  const std::string folder = fs::UnitRoot() + "/NandStore/";
  WriteHostBytes(folder + "2600_Demo.pak", index);
  WriteHostBytes(folder + "2600_Demo.dat", bytes.subspan(2 + indexBytes));
  if (!Demo_ImageResLoad("\\NandStore\\2600_Demo.pak")) return;
  const std::optional<std::vector<PictureEntry>> entries = DecodePictureIndex(index);
  std::FILE* data = std::fopen((folder + "2600_Demo.dat").c_str(), "rb");
  static std::vector<uint16_t> buffer(size_t(kScreenWidth) * kScreenHeight);
  for (size_t i = 0; entries && i < entries->size() && i < 8; ++i) {
    const PictureEntry& entry = (*entries)[i];
    const std::u16string name = fs::ToUtf16(entry.name);
    const int places[][2] = {{0, 0}, {kScreenWidth - entry.width / 2, kScreenHeight - 1}, {-entry.width / 2, -3}};
    for (const auto& place : places) {
      for (const uint32_t mode : {kDrawCopy, kDrawMasked, kDrawBlend}) {
        Demo_DrawUiObject(buffer.data(), name.c_str(), data, place[0], place[1], mode);
      }
    }
  }
  if (data) std::fclose(data);
  Demo_ImageResUnLoad();
}

}  // namespace pixbase
