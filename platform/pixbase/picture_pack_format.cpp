/*
 * Converts a picture index between its byte form and a list of PictureEntry, and holds the rules a
 * valid index keeps. Decoding checks the header and the total length first, then copies out each
 * entry, and last runs the list through FindPictureIndexFault, so a caller gets the whole index or
 * nothing. Encoding does no checking of its own and relies on entries that already passed.
 */
#include "platform/pixbase/picture_pack_format.h"

#include <cstring>
#include <unordered_set>

#include "platform/lzip/lzip_format.h"

namespace pixbase {
namespace {

// Built from single bytes, so neither alignment nor the machine's byte order matters: 0x34, 0x12
// reads as 0x1234.
uint16_t ReadLe16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
void WriteLe16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

// Returns the first fault found, or an empty string. The name is tested first because the later
// messages quote it.
std::string EntryFault(const PictureEntry& entry) {
  if (entry.name.empty()) return "a picture without a name";
  if (entry.name.size() > kPictureMaxNameBytes) return "picture name longer than 31 bytes: " + entry.name;
  // Decoding stops a name at its first zero byte, so one inside would cut the name short when read
  // back.
  if (entry.name.find('\0') != std::string::npos) return "picture name with a zero byte";
  if (entry.width == 0 || entry.height == 0) return "picture of no pixels: " + entry.name;
  if (entry.format != PixelFormat::Rgb565 && entry.format != PixelFormat::Rgb565A8)
    return "unknown pixel format of picture " + entry.name;
  if (ImageDataBytes(entry.format, entry.width, entry.height) > kPictureMaxDataBytes)
    return "picture larger than three screens: " + entry.name;
  if (entry.length < lzip::kHeaderSize) return "stream shorter than its header: " + entry.name;
  // Added in 64 bits, as a 32-bit sum could wrap and look small.
  if (uint64_t(entry.offset) + entry.length > UINT32_MAX) return "stream past 4 GB: " + entry.name;
  return {};
}

}  // namespace

std::string FindPictureIndexFault(std::span<const PictureEntry> entries) {
  if (entries.size() > kPictureMaxEntries) return "more than " + std::to_string(kPictureMaxEntries) + " pictures";
  std::unordered_set<std::string> names;
  for (const auto& entry : entries) {
    if (auto fault = EntryFault(entry); !fault.empty()) return fault;
    // Compares folded names, the same form the draw looks up, so names differing only in ASCII
    // case count as duplicates.
    if (!names.insert(FoldImageName(entry.name)).second) return "two pictures named " + entry.name;
  }
  return {};
}

std::vector<unsigned char> EncodePictureIndex(std::span<const PictureEntry> entries) {
  // The zero fill supplies the name padding and the reserved bytes, which are not written below.
  std::vector<unsigned char> bytes(kPicturePackHeaderSize + entries.size() * kPictureEntrySize, 0);
  std::memcpy(bytes.data(), kPicturePackMagic, sizeof kPicturePackMagic);
  WriteLe16(bytes.data() + 4, kPicturePackVersion);
  WriteLe16(bytes.data() + 6, kPictureEntrySize);
  lzip::WriteLe32(bytes.data() + 8, static_cast<uint32_t>(entries.size()));
  unsigned char* p = bytes.data() + kPicturePackHeaderSize;
  for (const auto& entry : entries) {
    // At most 31 of the 32 bytes are copied, so the last stays zero and ends the name.
    std::memcpy(p, entry.name.data(), std::min(entry.name.size(), kPictureMaxNameBytes));
    lzip::WriteLe32(p + 32, entry.offset);
    lzip::WriteLe32(p + 36, entry.length);
    WriteLe16(p + 40, entry.width);
    WriteLe16(p + 42, entry.height);
    p[44] = static_cast<unsigned char>(entry.format);
    p += kPictureEntrySize;
  }
  return bytes;
}

std::optional<std::vector<PictureEntry>> DecodePictureIndex(std::span<const unsigned char> bytes, std::string* fault) {
  auto refuse = [fault](std::string why) -> std::optional<std::vector<PictureEntry>> {
    if (fault) *fault = std::move(why);
    return std::nullopt;
  };
  if (bytes.size() < kPicturePackHeaderSize) return refuse("shorter than its header");
  const unsigned char* p = bytes.data();
  if (std::memcmp(p, kPicturePackMagic, sizeof kPicturePackMagic) != 0) return refuse("not a picture index (magic)");
  if (ReadLe16(p + 4) != kPicturePackVersion) return refuse("unknown version " + std::to_string(ReadLe16(p + 4)));
  if (ReadLe16(p + 6) != kPictureEntrySize) return refuse("entry size is not 48");
  const uint32_t count = lzip::ReadLe32(p + 8);
  if (count > kPictureMaxEntries) return refuse("more than " + std::to_string(kPictureMaxEntries) + " pictures");
  // Two entries need exactly 16 + 2 * 48 = 112 bytes. Equality keeps the loop below inside the
  // bytes and also refuses trailing data.
  if (bytes.size() != kPicturePackHeaderSize + size_t(count) * kPictureEntrySize)
    return refuse("its length does not hold exactly its " + std::to_string(count) + " entries");
  std::vector<PictureEntry> entries;
  entries.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    const unsigned char* e = p + kPicturePackHeaderSize + size_t(i) * kPictureEntrySize;
    // A 31-byte name fills bytes 0 to 30, so byte 31 must be zero in any valid entry.
    if (e[kPictureMaxNameBytes] != 0) return refuse("entry " + std::to_string(i) + ": name without its ending zero");
    PictureEntry entry;
    entry.name.assign(reinterpret_cast<const char*>(e), ::strnlen(reinterpret_cast<const char*>(e), kPictureNameField));
    entry.offset = lzip::ReadLe32(e + 32);
    entry.length = lzip::ReadLe32(e + 36);
    entry.width = ReadLe16(e + 40);
    entry.height = ReadLe16(e + 42);
    // The cast accepts any byte value; EntryFault refuses unknown formats before the entries are
    // returned.
    entry.format = static_cast<PixelFormat>(e[44]);
    entries.push_back(std::move(entry));
  }
  if (std::string why = FindPictureIndexFault(entries); !why.empty()) return refuse(why);
  return entries;
}

}  // namespace pixbase
