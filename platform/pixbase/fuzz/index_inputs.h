#pragma once
// The display library's two pack indexes read from any bytes: the image pack index (.pak) and the
// demonstration's picture index. An index that the decoder lets through holds what its format
// promises, and writes and reads back the same; anything else aborts. Shared by the fuzz targets
// and the test that replays their seeds and the inputs they found.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/lzip/lzip_format.h"
#include "platform/pixbase/pak_format.h"
#include "platform/pixbase/picture_pack_format.h"

namespace pixbase {

// The image data of the larger slot of the image map.
inline constexpr size_t kFuzzPakDataLimit = 0xC00000;

inline void ReadPakIndexInput(std::span<const std::uint8_t> bytes) {
  const std::optional<PakIndex> index = DecodePakIndex(bytes, kFuzzPakDataLimit);
  if (!index) return;
  if (!FindPakIndexFault(*index, kFuzzPakDataLimit).empty() || index->dataLength > kFuzzPakDataLimit) std::abort();
  for (const PakEntry& entry : index->entries) {
    if (entry.width == 0 || entry.height == 0 || entry.offset % 2 != 0 || entry.name.empty() ||
        entry.name.size() > kPakMaxNameBytes) {
      std::abort();
    }
    if (std::uint64_t{entry.offset} + ImageDataBytes(entry.format, entry.width, entry.height) > index->dataLength) {
      std::abort();
    }
  }
  const std::vector<unsigned char> again = EncodePakIndex(*index);
  const std::optional<PakIndex> back = DecodePakIndex(again, kFuzzPakDataLimit);
  if (!back || back->entries.size() != index->entries.size() || back->dataLength != index->dataLength) std::abort();
}

inline void ReadPictureIndexInput(std::span<const std::uint8_t> bytes) {
  const std::optional<std::vector<PictureEntry>> entries = DecodePictureIndex(bytes);
  if (!entries) return;
  if (!FindPictureIndexFault(*entries).empty() || entries->size() > kPictureMaxEntries) std::abort();
  for (const PictureEntry& entry : *entries) {
    if (entry.width == 0 || entry.height == 0 || entry.name.empty() || entry.name.size() > kPictureMaxNameBytes ||
        entry.length < lzip::kHeaderSize) {
      std::abort();
    }
  }
  const std::vector<unsigned char> again = EncodePictureIndex(*entries);
  const std::optional<std::vector<PictureEntry>> back = DecodePictureIndex(again);
  if (!back || back->size() != entries->size()) std::abort();
}

}  // namespace pixbase
