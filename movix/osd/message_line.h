#pragma once
// The message line under the video: a text built from MediaStatus by its message kind (frame byte
// 0x55), at most 47 UTF-16 units.
#include <cstddef>
#include <string>

#include "movix/movix_state.h"

namespace movix {

inline constexpr std::size_t MESSAGE_LINE_UNITS = 47;

inline constexpr const char16_t* FormatLabels[8] = {u"DOLBY", u" ", u"MP1", u"MP2", u"PCM", u" ", u"DTS", u"SDS"};
inline constexpr const char16_t* ChannelLabels[6] = {u" ", u"2.0CH", u"2.1CH", u" ", u"5.0CH", u"5.1CH"};

// The line of a MediaStatus; empty for the kinds that show none (and whether it shows any in
// *shown). Skin texts are taken by their TEXT entry number.
std::u16string BuildMessageLine(const StatusBlock& media, bool* shown);

// The text of TEXT entry n of section 1, as the TextTable holds it.
std::u16string SkinTextString(std::size_t n);

// The DVD language name of a code in the current language.
std::u16string DvdLanguageName(std::uint32_t code);

}  // namespace movix
