#pragma once
// The list inside the media browser: the five 80-pixel rows of a disc, music, photo or video list
// with their icons and texts, moved by the finger (half distance at the ends, a row per 80 pixels),
// flung with a decaying speed, overshooting past the last row and settling; the ring of seven row
// textures that a row step turns by two textures; the entry wobble; the scroll thumb; and the
// iPod's page of eight 48-pixel rows with its page-turn pulls ([40 24] and [40 25]). Runs inside
// the browser's renderer on the redraw thread, once per paint.

#include <cstdint>

namespace tuner {

inline constexpr std::int32_t BROWSER_ROW_PIXELS = 80;
inline constexpr std::int32_t IPOD_ROW_PIXELS = 48;
inline constexpr std::int32_t THUMB_TRACK_PIXELS = 300;

// Whether the list scrolls, and its last first entry.
bool ListScrolls();
std::int32_t MaxFirst();

// The motion of one paint: the drag while the pen is down on the list, the dead zone, the fling
// or the settling after the release; the ring turned when ListTop moved.
void StepListMotion();
// Turns the texture ring to ListTop: two row textures per row step.
void TurnRing();
// The next value of the entry wobble (20, 40, 16, -10, -20, -12, -6, 0).
void StepWobble();
// The held scroll thumb moves the page; the thumb's y offset on its track.
void StepThumb();

void DrawBrowserRows(std::uint16_t* buffer);

// The iPod page: the pull and its page command, the turn, the reload on a new page status.
void StepIpodPage();
void DrawIpodRows(std::uint16_t* buffer);

}  // namespace tuner
