#pragma once
// The now-playing screen's texts in their texture slots: the clock, the title line (device
// caption, iPod title, track number or the music folder and file names), the track count, the two
// times and the three tags, with the rules of the first paint, of the rebuild after the
// QuickSettingsPanel or the FunctionDrawer, and of every later paint, which builds only what
// changed. Runs on the redraw thread inside the renderer.

#include <cstdint>

#include "platform/pixbase/pix_rect.h"

namespace tuner {

// Texture slots of the screen.
inline constexpr int NP_SLOT_CLOCK = 0, NP_SLOT_TITLE_LINE = 1, NP_SLOT_ALBUM = 2, NP_SLOT_ARTIST = 3,
                     NP_SLOT_TITLE = 4, NP_SLOT_ELAPSED = 5, NP_SLOT_TOTAL = 6, NP_SLOT_PREVIEW = 7,
                     NP_SLOT_OWN_TEXT_A = 8, NP_SLOT_OWN_TEXT_B = 9, NP_SLOT_POPUP = 20, NP_SLOT_WIDE_BUTTON = 24,
                     NP_SLOT_IPOD_NOTICE = 32, NP_SLOT_TRACK_COUNT = 33;

// Skin section 2 texts of the screen.
inline constexpr int NP_TEXT_SMALL = 0, NP_TEXT_TITLE_LINE = 1, NP_TEXT_TIMES = 4, NP_TEXT_TITLE = 5,
                     NP_TEXT_ARTIST = 6, NP_TEXT_ALBUM = 7, NP_TEXT_BLACK_POPUP = 24, NP_TEXT_WAIT_POPUP = 28,
                     NP_TEXT_OWN_A = 30, NP_TEXT_OWN_B = 31, NP_TEXT_IPOD_NOTICE = 32;

// Language texts of the screen.
inline constexpr int ENTRY_ROOT_LABEL = 95, ENTRY_IPOD_TITLE = 96, ENTRY_NO_ALBUM = 97, ENTRY_IPOD_NOTICE = 106,
                     ENTRY_NOTICE_POPUP = 107, ENTRY_WIDE_BUTTON = 131;

// First paint: every text of the screen, after the text state was reset.
void BuildFirstPaintTexts();
// The rebuild after the panel or the drawer: every text again, the tags read at once.
void RebuildNowPlayingTexts();
// A later paint: the texts whose values changed, and the tags when they are due.
void UpdateNowPlayingTexts();

// Where a slot is drawn with the content slid by `slideOffset`; its mode is the slot's own.
PixRect NowPlayingTextRect(int slot, std::int32_t slideOffset);

}  // namespace tuner
