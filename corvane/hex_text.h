#pragma once
// A number as "%x" writes it: lower-case hexadecimal digits, no prefix, no leading zeros.

#include <cstdint>
#include <string>

std::u16string HexText(std::uint32_t value);
