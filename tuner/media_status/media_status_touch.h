#pragma once
// The media status screen's touch (screen 8): the top buttons with their rules, home, and the
// control bar's four areas (their places by whether the unit controls the iPod); the actions at
// release, the skips also starting the now-playing slide.

#include <cstdint>

namespace tuner {

void MediaStatusHitTest();
std::uint32_t MediaStatusReleaseHit();
void MediaStatusAction(std::uint32_t id);

}  // namespace tuner
