#pragma once
#include <cstddef>
#include <cstdint>

// Narrow (multibyte) text of the unit's code pages to and from UTF-16, for this process.
//
// Pages: 936 (simplified Chinese), 950 (traditional Chinese), 1250 to 1258 (the Windows pages of
// Central Europe, Cyrillic, Western Europe, Greek, Turkish, Hebrew, Arabic, Baltic, Vietnamese) and
// 65001 (UTF-8); the page starts as 1252. Bytes the page does not map become U+FFFD; a character
// the page has no bytes for becomes '?'.
//
// The UTF-16 output is always zero-terminated and never written beyond its capacity: the short
// forms take the capacity from the array they are given, the long forms from their last argument.
// Output that does not fit is cut at a whole character.

// Sets the page the conversions use from now on. 1, or 0 (with a debug line, the page unchanged)
// for a page the unit does not know.
int CodePageSetting(std::uint32_t codePage);

// Converts narrow text: with `count` 0 up to its zero byte (reading no further than could fill the
// output, four bytes a unit); else at most `count` bytes, ending earlier at a zero byte. A character cut by the count is dropped; an incomplete one before a zero
// byte is unmapped (U+FFFD). Returns the UTF-16 units written before the terminator; 0 and an
// empty output (with a debug line) for a missing text or buffer or a negative count.
int MByteToWChar(const char* text, char16_t* out, int count, std::size_t outUnits);

template <std::size_t N>
int MByteToWChar(const char* text, char16_t (&out)[N], int count) {
  return MByteToWChar(text, out, count, N);
}

// Converts zero-terminated UTF-16 text into the page. Returns the bytes written before the
// terminator; 0 and an empty output (with a debug line) for a missing text or buffer.
int WCharToMByte(const char16_t* text, char* out, std::size_t outBytes);

template <std::size_t N>
int WCharToMByte(const char16_t* text, char (&out)[N]) {
  return WCharToMByte(text, out, N);
}

namespace pixbase {
// The page the conversions use now.
std::uint32_t CurrentCodePage();
}  // namespace pixbase
