#pragma once
// The unit's software name: the registry value HKLM "\Ident" "Path" ("604@@ARM"), which also names
// the update folders on the storage card.

#include <cstddef>
#include <string_view>

inline constexpr std::u16string_view IDENT_KEY = u"\\Ident";
inline constexpr std::u16string_view IDENT_PATH_VALUE = u"Path";
// The most bytes of the value read, its terminating zero included.
inline constexpr std::size_t IDENT_PATH_MAX_BYTES = 64;

// Reads the value into the caller's buffer of `capacity` units: at most capacity - 1 units, always
// followed by a zero. A missing key leaves the buffer as it was, silently; a failed read leaves it
// too, with a debug line. Callers zero the buffer first.
void GetOSVersion(char16_t* buffer, std::size_t capacity);
