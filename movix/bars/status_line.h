#pragma once
// The texts of the control bars' top lines: the clock, the source line of the disc, USB and SD
// bar with the playing item's names, and the iPod's line with its title.
#include <array>
#include <cstdint>
#include <string>

#include "movix/movix_state.h"

namespace movix {

// A name as the media-board library gives it: 32 bytes, not always ended.
using BoardName = std::array<char, 32>;

// The clock of frame bytes 7 and 8: "hh:mm P" in the afternoon (bits 5-6 = 0x20), "hh:mm A" in
// the morning (0x00), else "hh:mm".
std::u16string ClockText(std::uint8_t hourByte, std::uint8_t minute);

// The playing item's names, read from the media-board library: false without them.
struct PlayItemNames {
  BoardName folder{};
  BoardName file{};
};
bool ReadPlayItemNames(PlayItemNames* names);

// The source line of a MediaStatus after "TEXT 1" (empty: no line), with the names when given,
// cut for the UI language.
std::u16string SourceLine(const StatusBlock& media, const PlayItemNames* names, std::uint32_t language);

// The iPod's line of message kinds other than 6 and 7: "IPod|" and the title, each ">" as "|".
std::u16string IpodTitleLine(const BoardName& title);

// A board name converted with the current language's code page, at most 30 units; empty when it
// converts to nothing. The name is copied with its terminator first, so a name of 32 bytes
// without one ends at its 32nd byte.
std::u16string ConvertBoardName(const BoardName& name);

}  // namespace movix
