#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fs {

// The whole content of a regular file. Empty optional when it does not open, is no regular file, or
// holds more than maxBytes (checked before anything is allocated and again while reading, so a file
// that grows meanwhile is caught as well).
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& hostPath, std::size_t maxBytes);
std::optional<std::vector<std::uint8_t>> ReadWholeFile(std::u16string_view unitPath, std::size_t maxBytes);

// The same for a file already open (read from its current offset).
std::optional<std::vector<std::uint8_t>> ReadWholeOpenFile(int fd, std::size_t maxBytes);

}  // namespace fs
