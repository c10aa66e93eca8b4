#pragma once
// The media browser's touch (screen 11): the buttons, tabs and rows at pen down with the locks of
// the media board's state, the list drag and the scroll-bar strip; the speed samples of a drag;
// the release, which acts only while the list is at rest, and the actions: back, the tabs, the
// rows (left for the next paint as ListAction), the iPod's rows and page keys, home.

#include <cstdint>

#include "framework/program_shell.h"

namespace tuner {

inline constexpr std::uint32_t BROWSER_SAMPLE_MS = 150;  // speed samples at least this far apart
inline constexpr std::uint32_t BROWSER_ID_IPOD_PAGE = 99;

void BrowserHitTest();
std::uint32_t BrowserReleaseHit();
void BrowserAction(std::uint32_t id);

// The screen's steps of the pen hooks.
void BrowserPenDown(PenPoint point);
void BrowserPenMove(PenPoint point);
void BrowserPenUp(PenPoint point);

}  // namespace tuner
