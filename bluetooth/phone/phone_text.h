#pragma once
// UTF-16 text of the fixed fields the module's replies fill (names as UTF-16LE bytes).
#include <cstddef>
#include <string>

namespace bluetooth {

// The UTF-16LE units of `bytes` (an even count of them) up to the first zero unit.
std::u16string Utf16Field(const void* bytes, std::size_t size);

// The last `count` characters of an ASCII field of `size` bytes up to its first zero byte, as UTF-16.
std::u16string LastCharacters(const char* field, std::size_t size, std::size_t count);

}  // namespace bluetooth
