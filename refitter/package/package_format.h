#pragma once
// The update package "app.vrk" (little-endian):
//
//   offset 0    12 bytes   not read by the copier (the builder writes zeros)
//          12    4         root count: files for "\NandStore\VRN\"
//          16    4         skin count: files for "\NandStore\VRN\Skin\"
//          20    4         font count: files for "\NandStore\VRN\Font\"
//          24   44         not read (zeros)
//          68   44 x N     the directory, N = root + skin + font entries, every byte scrambled
//          ...             the files' data, stored as they are, at the offsets the entries give
//
// An entry (unscrambled): the name (32 bytes, an ANSI file name of code page 1252 ending in a zero
// byte, no folder), the size at 32, the absolute offset of the data at 36, 4 unused bytes (zeros).
//
// The copier extracts from the last directory entry to the first: the first `root` files it takes
// go to "\NandStore\VRN\", the next `skin` to "Skin\", the rest to "Font\". A package therefore
// lists the font entries first, then skin, then root.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace refitter {

inline constexpr std::size_t kHeaderSize = 68;
inline constexpr std::size_t kRootCountOffset = 12;
inline constexpr std::size_t kSkinCountOffset = 16;
inline constexpr std::size_t kFontCountOffset = 20;
inline constexpr std::size_t kEntrySize = 44;
inline constexpr std::size_t kNameBytes = 32;
inline constexpr std::size_t kEntrySizeOffset = 32;
inline constexpr std::size_t kEntryDataOffset = 36;

// The most files a package may hold, each count and their sum.
inline constexpr std::uint32_t kMaxPackageFiles = 4096;

// Every directory byte is stored as (NOT plain) XOR this constant; reading is the same operation.
inline constexpr std::uint8_t kScrambleConstant = 0x6C;
inline constexpr std::uint8_t ScrambleByte(std::uint8_t byte) {
  return static_cast<std::uint8_t>(~byte ^ kScrambleConstant);
}

inline std::uint32_t ReadLe32(const std::uint8_t* bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}
inline void WriteLe32(std::uint8_t* bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The three counts of a header.
struct PackageCounts {
  std::uint32_t root = 0;
  std::uint32_t skin = 0;
  std::uint32_t font = 0;
};
inline PackageCounts CountsOf(std::span<const std::uint8_t, kHeaderSize> header) {
  return {ReadLe32(&header[kRootCountOffset]), ReadLe32(&header[kSkinCountOffset]), ReadLe32(&header[kFontCountOffset])};
}

// The folder of the k-th file extracted (k from 0), by the counts.
enum class PackageFolder { Root, Skin, Font };
PackageFolder FolderForExtracted(const PackageCounts& counts, std::uint32_t k);

}  // namespace refitter
