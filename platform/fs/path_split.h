#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fs {

enum class LastComponent {
  Name,     // every component is a plain name
  Pattern,  // the last component may hold the wildcards '*' and '?'
};

// The components of an absolute unit path ("\NandStore\VRN\Skin\Radio.inf" gives "NandStore",
// "VRN", "Skin", "Radio.inf"). '\' and '/' both separate, repeated separators count as one. Empty
// when the path does not begin with a separator, has no component, has a "." or ".." component, or
// holds a character no file name of the unit may hold (controls, < > : " | and, outside a pattern,
// * ?; unpaired surrogates).
std::optional<std::vector<std::u16string>> SplitUnitPath(std::u16string_view path, LastComponent last);

}  // namespace fs
