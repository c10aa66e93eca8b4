#pragma once
#include <string>
#include <string_view>

namespace fs {

// UTF-16 (the programs' text) to and from UTF-8 (the host's). Unpaired surrogates and bad bytes
// become U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string ToUtf16(std::string_view text);

// True when every byte of `text` belongs to a well-formed UTF-8 character, so that ToUtf16 keeps it.
bool IsValidUtf8(std::string_view text);

}  // namespace fs
