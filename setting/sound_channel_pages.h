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

}  // namespace setting
