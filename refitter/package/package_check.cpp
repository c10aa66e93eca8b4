/*
 * Decides from bytes already in memory whether a package's header and entries may be used, and
 * which folder each extracted file belongs to. A check returns the reason for a refusal as text
 * and nothing when the input passes, so a result that holds a value means "stop". The header check
 * bounds the counts, and with them the number of entries a caller then reads and checks one by
 * one.
 */
#include "refitter/package/package_check.h"

#include <algorithm>

namespace refitter {

// k follows the order of extraction, not of the directory. With root 2, skin 1 and font 1, k = 0
// and 1 give Root, 2 gives Skin and 3 gives Font.
PackageFolder FolderForExtracted(const PackageCounts& counts, std::uint32_t k) {
  if (k < counts.root) return PackageFolder::Root;
  // Widened: the counts are checked, but the rule holds for any.
  if (static_cast<std::uint64_t>(k) < static_cast<std::uint64_t>(counts.root) + counts.skin) return PackageFolder::Skin;
  return PackageFolder::Font;
}

std::optional<std::string> CheckHeader(std::span<const std::uint8_t> header, std::uint64_t fileLength) {
  // This has to come before first<kHeaderSize>(), which is undefined on a shorter span.
  if (header.size() < kHeaderSize) {
    return "the header has " + std::to_string(header.size()) + " of its " + std::to_string(kHeaderSize) + " bytes";
  }
  const PackageCounts counts = CountsOf(header.first<kHeaderSize>());
  const std::uint64_t sum = std::uint64_t{counts.root} + counts.skin + counts.font;
  for (const std::uint32_t count : {counts.root, counts.skin, counts.font}) {
    if (count > kMaxPackageFiles) return "a count of " + std::to_string(count) + " is above " + std::to_string(kMaxPackageFiles);
  }
  if (sum > kMaxPackageFiles) return "the counts add up to " + std::to_string(sum) + ", above " + std::to_string(kMaxPackageFiles);
  // Four entries end at 68 + 44 * 4 = 244: a file of 243 bytes is refused, one of 244 passes.
  const std::uint64_t directoryEnd = kHeaderSize + kEntrySize * sum;
  if (directoryEnd > fileLength) {
    return "the directory of " + std::to_string(sum) + " entries ends at " + std::to_string(directoryEnd) +
           ", past the package's " + std::to_string(fileLength) + " bytes";
  }
  return std::nullopt;
}

std::optional<std::string> CheckEntryName(std::span<const std::uint8_t, kNameBytes> name) {
  const auto end = std::find(name.begin(), name.end(), 0);
  if (end == name.end()) return "the name has no end within its 32 bytes";
  const std::string_view text(reinterpret_cast<const char*>(name.data()), static_cast<std::size_t>(end - name.begin()));
  if (text.empty()) return "the name is empty";
  if (text == "." || text == "..") return "the name \"" + std::string(text) + "\" is no file name";
  for (const char c : text) {
    // Where char is signed, a byte from 0x80 up would be negative and fail the test against 0x20.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '/') return "the name \"" + std::string(text) + "\" holds a folder separator";
    if (byte < 0x20 || byte == 0x7F || std::string_view("<>:\"|?*").find(c) != std::string_view::npos) {
      return "the name holds the character " + std::to_string(byte) + ", which no file name may hold";
    }
  }
  return std::nullopt;
}

// The view points into the entry's own bytes, so it must not outlive them.
std::string_view EntryName(std::span<const std::uint8_t, kEntrySize> entry) {
  const auto name = entry.first<kNameBytes>();
  const auto end = std::find(name.begin(), name.end(), 0);
  return {reinterpret_cast<const char*>(name.data()), static_cast<std::size_t>(end - name.begin())};
}

std::optional<std::string> CheckEntry(std::span<const std::uint8_t, kEntrySize> entry, std::uint64_t fileLength) {
  if (auto refusal = CheckEntryName(entry.first<kNameBytes>())) return refusal;
  const std::uint64_t size = ReadLe32(&entry[kEntrySizeOffset]);
  const std::uint64_t offset = ReadLe32(&entry[kEntryDataOffset]);
  // Both values are widened to 64 bits, so offset 0xFFFFFFFF with size 2 does not wrap round to 1
  // and pass.
  if (offset + size > fileLength) {
    return "its data (" + std::to_string(size) + " bytes at " + std::to_string(offset) + ") end past the package's " +
           std::to_string(fileLength) + " bytes";
  }
  return std::nullopt;
}

}  // namespace refitter
