#pragma once
// The radio screen's touches beyond its button table: the preset recall and store, the frequency
// text, the dial strip that the renderer drags, the two dial arrows (a tap steps, a hold seeks),
// the horizontal swipe that seeks, and the rows of the PTY list. HandleDialGesture runs at pen up
// with the release point and once when the long press fires with the pen's point.

#include <cstdint>

#include "framework/program_shell.h"
#include "tuner/radio_skin.h"

namespace tuner {

inline constexpr ButtonRect LEFT_ARROW = {100, 247, 208, 387};
inline constexpr ButtonRect RIGHT_ARROW = {707, 247, 800, 387};
inline constexpr ButtonRect SWIPE_BAND = {0, 183, 800, 332};
inline constexpr std::int32_t SWIPE_MIN_PIXELS = 150;
inline constexpr std::int32_t TAP_MAX_PIXELS = 60;

inline constexpr std::uint32_t BUTTON_FREQUENCY_TEXT = 80;
inline constexpr std::uint32_t FIRST_PTY_ROW_BUTTON = 25;  // 25..29 the five visible rows

// [02 0F + preset] recalls preset 1..6, [02 15 + preset] stores the station in it (a long press).
void SendPresetCommand(std::uint32_t longPress, std::uint32_t preset);

// The pen-down areas after the button table: the frequency text, the PTY list, the dial strip and
// the arrows.
void RadioGesturesPenDown();
// The PTY row ids at release, after the button table; none when no row is under the point.
std::uint32_t PtyRowReleaseHit(PenPoint point);

void HandleDialGesture(std::int32_t x, std::int32_t y);

// The renderer's part of a held arrow: [02 0E] or [02 0D] once, while the pen stays near its start.
void ServeArrowLongPress();

// The dial strip: {FLASH 4's x, ICON 5's y, that x + 530, that y + 89} of section 1.
ButtonRect DialStripRect();

}  // namespace tuner
