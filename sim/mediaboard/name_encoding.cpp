/*
 * Turns UTF-8 text into the fixed-size name field the board sends. ASCII text goes in unchanged by
 * either route; other text passes through UTF-16 and is cut where no character is split, to code
 * page bytes for names and to marked UTF-16LE for tags.
 */
#include "sim/mediaboard/name_encoding.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/fs/utf.h"
#include "platform/pixbase/code_page.h"

namespace sim::mediaboard {

devices::media::Name EncodeName(std::string_view utf8, std::uint32_t codePage) {
  const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii || !CodePageSetting(codePage)) return devices::media::MakeName(utf8);
  const std::u16string wide = fs::ToUtf16(utf8);
  // The page's bytes of as many whole characters as fit in 32.
  std::string best;
  std::vector<char> out(4 * wide.size() + 4);
  // Converts longer and longer prefixes and keeps the last one that fits, so a cut cannot fall
  // inside a multi-byte character.
  for (std::size_t units = 1; units <= wide.size(); ++units) {
    // A prefix that ends in a high surrogate would split a pair, so it is passed over and the next
    // one takes both halves.
    if (units < wide.size() && wide[units - 1] >= 0xD800 && wide[units - 1] < 0xDC00) continue;
    const std::u16string cut = wide.substr(0, units);
    const int made = WCharToMByte(cut.c_str(), out.data(), out.size());
    if (made > static_cast<int>(devices::media::kNameBytes)) break;
    best.assign(out.data(), static_cast<std::size_t>(made));
  }
  return devices::media::MakeName(best);
}

devices::media::Name EncodeTag(std::string_view utf8) {
  const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return devices::media::MakeName(utf8);
  devices::media::Name name{};
  // These two bytes mark the text as UTF-16LE and leave 30 of the 32 for it, hence 15 units. The
  // field starts zeroed, so a shorter text is followed by zeros.
  name[0] = 0xFF;
  name[1] = 0xFE;
  const std::u16string wide = fs::ToUtf16(utf8);
  std::size_t at = 2;
  for (std::size_t i = 0; i < wide.size() && at + 2 <= name.size(); ++i) {
    // A surrogate pair is kept whole or left out.
    const bool high = wide[i] >= 0xD800 && wide[i] < 0xDC00;
    if (high && at + 4 > name.size()) break;
    // Low byte first: U+00DC goes out as 0xDC 0x00.
    name[at++] = static_cast<std::uint8_t>(wide[i]);
    name[at++] = static_cast<std::uint8_t>(wide[i] >> 8);
  }
  return name;
}

}  // namespace sim::mediaboard
