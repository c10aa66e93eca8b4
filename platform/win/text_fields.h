#pragma once
// UTF-16 text in the table's fixed fields.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace win::detail {

// Copies as much of `text` as the field of `capacity` units holds and returns the length kept.
template <std::size_t capacity>
std::uint16_t StoreText(char16_t (&field)[capacity], std::u16string_view text) {
  const std::size_t length = std::min(text.size(), capacity);
  std::copy_n(text.data(), length, field);
  return static_cast<std::uint16_t>(length);
}

inline std::u16string_view TextOf(const char16_t* field, std::uint16_t length) { return {field, length}; }

}  // namespace win::detail
