#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sim::navi {

// The words of a text, separated by blanks, tabs and line ends.
std::vector<std::string> SplitWords(std::string_view text);

}  // namespace sim::navi
