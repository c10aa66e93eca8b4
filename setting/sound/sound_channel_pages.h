#pragma once
// Screens 64 and 12: the channel level and delay pages, and the listening-position page with its
// grid or its presets. Both repaint continuously while shown.

#include <cstdint>

namespace setting {

void DrawSoundDelayPage();     // screen 64
void DrawSoundPositionPage();  // screen 12

// The channel buttons 40..48 (SoundSection BUTTON1 20..28) with their captions (slot 4) and
// values (slots 6..9), and button 48's caption (slot 5), shifted by the slide offset.
void DrawChannelButtons(std::uint16_t* buffer, int slide);
// FLAG 3..5 and ICON 1..4 of the SoundSection behind the channel buttons, shifted by the slide offset.
void DrawChannelBackdrop(std::uint16_t* buffer, int slide);

// The start of a paint of either page. The first paint enters the page (state, clock and the title
// from `titleText`) and has every drawn value rendered again; a later one has the static layer
// saved again, refreshes the clock and renders the title again when the page variant changed.
// The slide offset of this paint.
int OpenChannelPagePaint(bool firstPaint, int (*titleText)());

}  // namespace setting
