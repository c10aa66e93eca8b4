#pragma once
// The payload conventions the reply handlers share. Positions count from the reply's first letter;
// a line as the parser hands it over ends with its CR LF.
#include <cstddef>
#include <cstdint>
#include <span>

namespace bluetooth {

using ReplyBytes = std::span<const std::uint8_t>;

// The byte at `at` minus '0' (a state digit); -1 when the line ends before it.
int ReplyDigit(ReplyBytes line, std::size_t at);

// The line without its ending CR LF.
ReplyBytes ReplyPayload(ReplyBytes line);

// The 12 characters at `at` into `address` when they are all hexadecimal digits; otherwise false
// with a debug line naming the reply, and `address` is left as it was. An address is echoed into
// command lines ("df", "dm", "pp", "de"), so nothing else may stand in it.
bool TakeAddress(ReplyBytes line, std::size_t at, char (&address)[12], const char16_t* reply);

// Clears `field` and copies the payload bytes from `from` up to the line's end, at most `size`.
void CopyText(void* field, std::size_t size, ReplyBytes line, std::size_t from);

// Clears `field` and copies bytes from `from` until one of `stops` or the line's end, at most `size`;
// returns the index of the byte that ended the copy (the line's end when none did).
std::size_t CopyUntil(void* field, std::size_t size, ReplyBytes line, std::size_t from, std::span<const std::uint8_t> stops);

// A decimal number from `from` up to the first byte that is not a digit; saturates.
std::uint32_t ReplyNumber(ReplyBytes line, std::size_t from);

// The same number as a byte: values above 255 give 255.
std::uint8_t ReplyByteNumber(ReplyBytes line, std::size_t from);

}  // namespace bluetooth
