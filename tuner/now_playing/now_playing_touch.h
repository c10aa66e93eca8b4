#pragma once
// The now-playing screen's touch (screen 6): the keys of skin section 2 with the rules that keep
// a key from being pressed, the home button, the disc row, the drawer's item, the seek bar, the
// swipe over the track information, the iPod audiobook cells and the wide button at pen down;
// the held keys, the knob's drag and the swipe on the moves; the swipe's decision at pen up; and
// the actions at release.

#include <cstdint>

#include "framework/program_shell.h"

namespace tuner {

inline constexpr std::uint32_t NP_HOLD_MS = 800;          // ids 12 and 14
inline constexpr std::uint32_t NP_LONG_HOLD_MS = 1000;    // the disc row and the audiobook
inline constexpr std::int32_t NP_SWIPE_MIN_PIXELS = 100;  // a swipe travels further than this

void NowPlayingHitTest();
std::uint32_t NowPlayingReleaseHit();
void NowPlayingAction(std::uint32_t id);

// The screen's steps of the pen hooks.
void NowPlayingPenMove(PenPoint point);
// The swipe decision, the release (DispatchButtonUp) and the controls hidden again.
void NowPlayingPenUp(PenPoint point);

}  // namespace tuner
