#pragma once
// The media browser's two texts: the clock (slot 0) and the title (slot 1): the device's caption,
// then the folder shown (its name, or the root's label), or on the iPod "iPod | " and the iPod's
// menu path with each ">" shown as " | ".

namespace tuner {

inline constexpr int BROWSER_SLOT_CLOCK = 0, BROWSER_SLOT_TITLE = 1;
inline constexpr int ENTRY_BROWSER_ROOT = 95, ENTRY_BROWSER_IPOD = 96;

void BuildBrowserClock();
// The clock again when its hour or minute changed.
void UpdateBrowserClock();
// The title; at the first paint the iPod's is "iPod" alone, its menu path follows with the page.
void BuildBrowserTitle(bool firstPaint);

}  // namespace tuner
