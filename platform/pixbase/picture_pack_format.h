#pragma once
// The picture pack of the demonstration (2600_Demo.pak and 2600_Demo.dat): an index that names
// each picture and says where its data lies in the data file, and a data file that holds every
// picture as one stream of the decompression library (lzip_format.h), so that hundreds of
// full-screen pictures take a few megabytes. All fields little-endian.
//
//   index header, 16 bytes
//     0   4   magic "PXDM"
//     4   2   version 1
//     6   2   entry size 48
//     8   4   picture count, at most kPictureMaxEntries
//     12  4   zero
//   one entry of 48 bytes per picture
//     0   32  name, UTF-8, ended and padded by zero bytes (at most 31 bytes)
//     32  4   offset of the picture's stream in the data file
//     36  4   length of the stream, at least a stream header
//     40  2   width, at least 1
//     42  2   height, at least 1
//     44  1   pixel format (pak_format.h PixelFormat)
//     45  3   zero
//
// A stream decompresses to the picture's pixels as pak_format.h lays out an image's data: width x
// height RGB565 pixels, then for Rgb565A8 the alpha bytes. Names are unique ignoring the case of
// ASCII letters. The index is checked whole when it is loaded; each stream's place is checked
// against the data file, and its stated length against the picture's size, when it is drawn.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/pixbase/pak_format.h"

namespace pixbase {

inline constexpr unsigned char kPicturePackMagic[4] = {'P', 'X', 'D', 'M'};
inline constexpr uint16_t kPicturePackVersion = 1;
inline constexpr size_t kPicturePackHeaderSize = 16;
inline constexpr size_t kPictureEntrySize = 48;
inline constexpr size_t kPictureNameField = 32;
inline constexpr size_t kPictureMaxNameBytes = kPictureNameField - 1;
inline constexpr size_t kPictureMaxEntries = 4096;
inline constexpr size_t kPicturePackMaxBytes = kPicturePackHeaderSize + kPictureMaxEntries * kPictureEntrySize;
// The most pixel data one picture may decompress to: three screens.
inline constexpr size_t kPictureMaxDataBytes = 3 * 800 * 480 * 2;

struct PictureEntry {
  std::string name;
  uint32_t offset = 0;
  uint32_t length = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  PixelFormat format = PixelFormat::Rgb565;
};

// What is wrong with an index; empty when nothing is. The writer and the reader hold it to this.
std::string FindPictureIndexFault(std::span<const PictureEntry> entries);

// The index bytes of entries that have no fault.
std::vector<unsigned char> EncodePictureIndex(std::span<const PictureEntry> entries);

// The entries of index bytes, or nothing with the fault in *fault (when given) for bytes that are
// not one whole well-formed index.
std::optional<std::vector<PictureEntry>> DecodePictureIndex(std::span<const unsigned char> bytes,
                                                            std::string* fault = nullptr);

}  // namespace pixbase
