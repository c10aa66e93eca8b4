#pragma once
// The image pack index (.pak): the names, sizes, pixel formats and places of every image of one
// skin layout. The images themselves lie in the layout's image data: the colour packs (.dat)
// decompress to it in the image map, and bg.dat holds it as it is. All fields little-endian.
//
//   header, 32 bytes
//     0   4   magic "PXPK"
//     4   2   version 1
//     6   2   entry size 80
//     8   4   image count
//     12  4   data length: the bytes of image data the layout occupies
//     16  16  zero
//   one entry of 80 bytes per image
//     0   64  name, UTF-8, ended and padded by zero bytes (at most 63 bytes)
//     64  4   offset of the image in the image data, even
//     68  2   width, at least 1
//     70  2   height, at least 1
//     72  1   pixel format (PixelFormat)
//     73  7   zero
//
// An image's data: width x height RGB565 pixels (2 bytes each, rows top first, no padding), and
// for PixelFormat::Rgb565A8 then width x height alpha bytes in the same order (0 transparent,
// 255 opaque). For PixelFormat::Index8 the data is width x height palette index bytes instead,
// drawn only on the OSD layer with the palette it is opened with. Names are unique ignoring the case of ASCII letters.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pixbase {

enum class PixelFormat : uint8_t {
  Rgb565 = 0,    // opaque
  Rgb565A8 = 1,  // with an alpha plane after the colour plane
  Index8 = 2,    // one palette index a pixel (the OSD layer's images), no RGB565 plane
};

inline constexpr unsigned char kPakMagic[4] = {'P', 'X', 'P', 'K'};
inline constexpr uint16_t kPakVersion = 1;
inline constexpr size_t kPakHeaderSize = 32;
inline constexpr size_t kPakEntrySize = 80;
inline constexpr size_t kPakNameField = 64;
inline constexpr size_t kPakMaxNameBytes = kPakNameField - 1;
inline constexpr size_t kPakMaxImages = 65535;
inline constexpr size_t kPakMaxFileBytes = kPakHeaderSize + kPakMaxImages * kPakEntrySize;

struct PakEntry {
  std::string name;
  uint32_t offset = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  PixelFormat format = PixelFormat::Rgb565;
};

struct PakIndex {
  uint32_t dataLength = 0;
  std::vector<PakEntry> entries;
};

// The bytes of one image's data.
size_t ImageDataBytes(PixelFormat format, uint32_t width, uint32_t height);

// A name as images are looked up by: ASCII letters in lower case, every other byte kept.
std::string FoldImageName(std::string_view name);

// What is wrong with an index whose image data may be at most dataLimit bytes; empty when nothing
// is. Both the writer and the reader hold an index to it.
std::string FindPakIndexFault(const PakIndex& index, size_t dataLimit);

// The .pak bytes of an index that has no fault.
std::vector<unsigned char> EncodePakIndex(const PakIndex& index);

// The index of .pak bytes, or nothing with the fault in *fault (when given) for bytes that are not
// one whole well-formed index, or whose images do not fit dataLimit bytes of image data.
std::optional<PakIndex> DecodePakIndex(std::span<const unsigned char> bytes, size_t dataLimit,
                                       std::string* fault = nullptr);

}  // namespace pixbase
