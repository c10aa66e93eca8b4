#pragma once
// The checks a package passes before the copier writes anything. The copier joins each name to a
// program folder and copies size bytes from offset: a name that climbs out of the folder, a size or
// offset beyond the file, or counts that wrap would write outside the program folders or copy
// garbage, so the whole directory is checked first and a package that fails installs nothing.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "refitter/package/package_format.h"

namespace refitter {

// Why a header is refused, or nothing: the counts each and their sum at most kMaxPackageFiles
// (summed without overflow) and the whole directory within a file of `fileLength` bytes.
std::optional<std::string> CheckHeader(std::span<const std::uint8_t> header, std::uint64_t fileLength);

// Why a name field (32 bytes, unscrambled) is refused, or nothing: one plain file name, not empty,
// ending within its 32 bytes, no "\" or "/", not "." or "..", only characters a file name of the
// unit may hold (no control characters, none of < > : " | ? *).
std::optional<std::string> CheckEntryName(std::span<const std::uint8_t, kNameBytes> name);

// Why an unscrambled entry is refused, or nothing: its name as above and offset + size within the
// package.
std::optional<std::string> CheckEntry(std::span<const std::uint8_t, kEntrySize> entry, std::uint64_t fileLength);

// The name of an unscrambled entry up to its zero byte (at most 31 bytes).
std::string_view EntryName(std::span<const std::uint8_t, kEntrySize> entry);

}  // namespace refitter
