#pragma once
// The value texts of the general screen's system tab and of the version screen: the
// microcontroller's narrow version fields, the UTF-16 fields of the configuration, the Bluetooth
// address, and the six spaces an empty text shows.

#include <cstddef>
#include <cstdint>
#include <string>

#include "setting/setting_state.h"

namespace setting {

inline constexpr std::u16string_view EMPTY_VALUE_TEXT = u"      ";

// A 20-byte field of narrow text, up to its first zero byte or its end, in UTF-16 (the display
// library's conversion). The field is copied into a terminated buffer first: a full field has no
// zero byte of its own.
std::u16string NarrowFieldText(const SharedBytes<VERSION_TEXT_BYTES>& field);

// A UTF-16 field of `units` units, up to its first zero unit or its end.
std::u16string WideFieldText(const char16_t* field, std::size_t units);

// The text, or six spaces when it is empty.
std::u16string OrSixSpaces(std::u16string text);

// Six address bytes as lower-case pairs joined by colons: "00:1a:7d:da:71:13".
std::u16string BtAddressText(const std::uint8_t* address);

}  // namespace setting
