#pragma once
// The unit's video sources as the microcontroller shows them: `video SOURCE [CONTENT]` switches to
// a source's ModeCode and sends its frame every 100 ms of the unit clock, with the clock, the type
// byte, no notice and the source's fields (media, content, counts, total and elapsed time that
// advances while it plays, sub-input; a DVD's titles, languages and sound); `video
// off` goes back to the screen before it, as when the reverse gear is left. USB and SD play the
// first video file of the media board's medium, the iPod a song of the board's iPod.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sim/mcu/clock_model.h"
#include "sim/mcu/frame_record.h"

namespace sim::mcu {

inline constexpr std::uint32_t kVideoFramePeriodMs = 100;

struct VideoSourceFrame {
  std::uint8_t modeCode = 0;
  std::uint8_t type = 0;      // frame byte 0x19
  std::uint8_t media = 0;     // frame byte 0x40: 1 disc, 2 USB, 3 SD; the sub-input of an AV input
  std::uint8_t content = 0;   // frame byte 0x41
  bool plays = false;         // the elapsed time advances
  // What plays: the item's number (1-based) of the count, and its length.
  std::uint16_t current = 1;
  std::uint16_t count = 12;
  std::uint32_t totalSeconds = 2 * 3600 + 5 * 60 + 30;
};

// The source of `video NAME [CONTENT]`: camera, av1, av2, disc [vcd|dvd|pictures|files], usb, sd,
// ipod, touch, mirror. Empty, with the problem told, for anything else.
std::optional<VideoSourceFrame> ParseVideoSource(std::string_view name, std::string_view content, std::string* problem);

// Readies the media board for a source that plays from it: USB and SD select the medium and play
// its first video file (its number, count and length then come from the board), the iPod is
// connected and plays its first song. A board that is not there or refuses leaves the source's own
// numbers; the answer says what the board plays.
std::string PlayFromBoard(VideoSourceFrame& source, std::string_view name,
                          const std::function<std::optional<std::string>(const std::string&)>& board);

// The frame of a source `elapsedMs` after it started (from the ModeCode on).
Record VideoFrame(const VideoSourceFrame& source, const ClockValues& clock, std::uint64_t elapsedMs);

}  // namespace sim::mcu
