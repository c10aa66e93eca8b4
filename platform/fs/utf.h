#pragma once
#include <string>
#include <string_view>

namespace fs {

// UTF-16 (the programs' text) to and from UTF-8 (the host's). Unpaired surrogates and bad bytes
// become U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string ToUtf16(std::string_view text);

}  // namespace fs
