#pragma once
// The rules for names in the sample skin: image names, text ids and font names go into the reader's
// 32-unit fields and into file names, so they are short and plain.
#include <cstddef>
#include <string>
#include <string_view>

namespace skingen {

// The length of UTF-8 text in UTF-16 units, the unit the reader's buffers count in.
size_t Utf16Length(std::string_view utf8);

// Why `value` cannot be a name (of the kind `what`, for the message: "image name", "TextId"):
// empty, longer than 31 units, or holding other than ASCII letters, digits, "_", "-" and ".".
// Empty when it can.
std::string NameFault(std::string_view what, std::string_view value);

}  // namespace skingen
