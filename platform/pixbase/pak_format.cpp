/*
 * Converts an image pack index between its .pak bytes and a PakIndex, and checks it.
 * EncodePakIndex trusts its caller to pass an index in which FindPakIndexFault finds nothing,
 * while DecodePakIndex runs that check itself. Decoding first settles the header and the exact
 * length, then reads the entries, and last checks their contents as a whole, so a caller gets a
 * complete index or none.
 */
#include "platform/pixbase/pak_format.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace pixbase {
namespace {

// Built byte by byte, so neither the host's byte order nor the alignment of p matters.
uint16_t ReadLe16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t ReadLe32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void WriteLe16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
void WriteLe32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Expects index.dataLength to be checked against the limit already. The format is tested before
// the size is computed, because ImageDataBytes counts an unknown format as two bytes a pixel.
std::string EntryFault(const PakEntry& entry, const PakIndex& index) {
  if (entry.name.empty()) return "an image without a name";
  if (entry.name.size() > kPakMaxNameBytes) return "image name longer than 63 bytes: " + entry.name;
  if (entry.name.find('\0') != std::string::npos) return "image name with a zero byte";
  if (entry.width == 0 || entry.height == 0) return "image of no pixels: " + entry.name;
  if (entry.format != PixelFormat::Rgb565 && entry.format != PixelFormat::Rgb565A8 &&
      entry.format != PixelFormat::Index8)
    return "unknown pixel format of image " + entry.name;
  if (entry.offset % 2 != 0) return "odd offset of image " + entry.name;
  // Added in 64 bits: an offset near 4 GiB plus the image's size would wrap in 32 bits and seem to
  // fit.
  uint64_t end = uint64_t(entry.offset) + ImageDataBytes(entry.format, entry.width, entry.height);
  if (end > index.dataLength) return "image past the end of the image data: " + entry.name;
  return {};
}

}  // namespace

// A 10 x 4 image takes 40 bytes as Index8, 80 as Rgb565 and 120 as Rgb565A8, whose alpha plane
// adds one byte a pixel.
size_t ImageDataBytes(PixelFormat format, uint32_t width, uint32_t height) {
  size_t pixels = size_t(width) * height;
  if (format == PixelFormat::Index8) return pixels;
  return format == PixelFormat::Rgb565A8 ? pixels * 3 : pixels * 2;
}

// Compares plain byte ranges, so the locale plays no part and the bytes of multi-byte UTF-8
// characters pass unchanged.
std::string FoldImageName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

std::string FindPakIndexFault(const PakIndex& index, size_t dataLimit) {
  // Comes first: the entries are held to dataLength, so this also keeps them within dataLimit.
  if (index.dataLength > dataLimit)
    return "image data of " + std::to_string(index.dataLength) + " bytes, more than the " +
           std::to_string(dataLimit) + " its region holds";
  if (index.entries.size() > kPakMaxImages) return "more than 65535 images";
  std::unordered_set<std::string> names;
  for (const auto& entry : index.entries) {
    if (auto fault = EntryFault(entry, index); !fault.empty()) return fault;
    // Names are compared folded, so "Bg" and "BG" clash.
    if (!names.insert(FoldImageName(entry.name)).second) return "two images named " + entry.name;
  }
  return {};
}

std::vector<unsigned char> EncodePakIndex(const PakIndex& index) {
  // The zero fill supplies the reserved fields and the padding that ends each name. Two images
  // make 32 + 2 * 80 = 192 bytes.
  std::vector<unsigned char> bytes(kPakHeaderSize + index.entries.size() * kPakEntrySize, 0);
  std::memcpy(bytes.data(), kPakMagic, sizeof kPakMagic);
  WriteLe16(bytes.data() + 4, kPakVersion);
  WriteLe16(bytes.data() + 6, kPakEntrySize);
  WriteLe32(bytes.data() + 8, static_cast<uint32_t>(index.entries.size()));
  WriteLe32(bytes.data() + 12, index.dataLength);
  unsigned char* p = bytes.data() + kPakHeaderSize;
  for (const auto& entry : index.entries) {
    std::memcpy(p, entry.name.data(), std::min(entry.name.size(), kPakMaxNameBytes));
    WriteLe32(p + 64, entry.offset);
    WriteLe16(p + 68, entry.width);
    WriteLe16(p + 70, entry.height);
    p[72] = static_cast<unsigned char>(entry.format);
    p += kPakEntrySize;
  }
  return bytes;
}

std::optional<PakIndex> DecodePakIndex(std::span<const unsigned char> bytes, size_t dataLimit, std::string* fault) {
  auto refuse = [fault](std::string why) -> std::optional<PakIndex> {
    if (fault != nullptr) *fault = std::move(why);
    return std::nullopt;
  };
  if (bytes.size() < kPakHeaderSize) return refuse("shorter than a pack header");
  const unsigned char* p = bytes.data();
  if (std::memcmp(p, kPakMagic, sizeof kPakMagic) != 0) return refuse("not an image pack (bad magic)");
  if (ReadLe16(p + 4) != kPakVersion) return refuse("unknown pack version");
  if (ReadLe16(p + 6) != kPakEntrySize) return refuse("unknown entry size");
  uint32_t count = ReadLe32(p + 8);
  // Bounds the count before it is used for the expected length and the reserve.
  if (count > kPakMaxImages) return refuse("more than 65535 images");
  // Must match exactly, so the loop below stays inside the bytes and trailing data is refused.
  if (bytes.size() != kPakHeaderSize + size_t(count) * kPakEntrySize)
    return refuse("length does not match its " + std::to_string(count) + " images");

  PakIndex index;
  index.dataLength = ReadLe32(p + 12);
  index.entries.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    const unsigned char* e = p + kPakHeaderSize + size_t(i) * kPakEntrySize;
    const auto* name = reinterpret_cast<const char*>(e);
    // The search stops at the field's end; a full 64 means there is no ending zero.
    size_t nameLength = strnlen(name, kPakNameField);
    if (nameLength == kPakNameField) return refuse("image name without its ending zero");
    PakEntry entry;
    entry.name.assign(name, nameLength);
    entry.offset = ReadLe32(e + 64);
    entry.width = ReadLe16(e + 68);
    entry.height = ReadLe16(e + 70);
    // Any byte value can be held here; an unknown one is refused by FindPakIndexFault below.
    entry.format = static_cast<PixelFormat>(e[72]);
    index.entries.push_back(std::move(entry));
  }
  if (auto why = FindPakIndexFault(index, dataLimit); !why.empty()) return refuse(std::move(why));
  return index;
}

}  // namespace pixbase
