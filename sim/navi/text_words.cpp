/*
 * Cuts a text into words, each copied into its own string; runs of blanks give no empty words.
 */
#include "sim/navi/text_words.h"

namespace sim::navi {

std::vector<std::string> SplitWords(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(kBlanks, at);
    if (start == std::string_view::npos) break;
    const std::size_t end = text.find_first_of(kBlanks, start);
    // For a last word end is npos, and substr cuts the oversized length to what is left.
    words.emplace_back(text.substr(start, end - start));
    at = end == std::string_view::npos ? text.size() : end;
  }
  return words;
}

}  // namespace sim::navi
