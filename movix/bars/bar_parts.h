#pragma once
// The pieces the control bars share: the top bar with its buttons and their pressed looks, the
// clock, the icon rows' repeat icon and the time line with its progress bar.
#include <cstdint>

#include <string>

#include "framework/skin_records.h"
#include "movix/movix_state.h"

namespace movix {

// The art of the mode-2 button (BUTTON1 17) and where TEXT 41 goes.
struct ModeButtonArt {
  int srcX;             // the button's atlas x in row 3429
  bool languageShift;   // 12 pixels left and a font 2 smaller for the UI languages but 0, 3 and 4
};

// The top bar (atlas row 0) of a source's frame bytes: button 4 by frame byte 0x23 bit 0 and the
// SystemConfig flag bit 0x10, the title button by 0x20 and 0x1E bit 1, BUTTON1 1 covered, and in
// mode 2 BUTTON1 17 with TEXT 41 in slot 6.
void DrawTopBar(const StatusBlock& block, const ModeButtonArt& mode2);

// The pressed looks of ids 1, 3 and 4 of the top bar.
void DrawTopBarPressed(const StatusBlock& block, std::uint32_t pressed);

// The pressed mode-2 button from its atlas x in row 3429, with slot 6 drawn again.
void DrawModeButtonPressed(int srcX, bool languageShift);

// Whether the title button shows: frame byte 0x20 is 1, or 2 with frame byte 0x1E bit 1.
bool TitleButtonShown(const StatusBlock& block);

// The clock in slot 0 at TEXT 0.
void DrawClock(const StatusBlock& block);

// TEXT 1 with `line` after it in slot 1, drawn at TEXT 1.
void DrawStatusText(const std::u16string& line);

// The atlas x of the repeat icon by frame byte 0x1C (1, 2, 3), -1 for another value.
int RepeatIconX(std::uint8_t repeat);

// The play-mode icons of frame byte 0x0A (bit 0 repeat by 0x1C, bits 2 and 3) from atlas row
// `rowY`, at the three buttons given.
void DrawPlayModeIcons(const StatusBlock& block, int rowY, const SkinIcon& repeat, const SkinIcon& bit2,
                       const SkinIcon& bit3);

// The time line at ICON 2's row: elapsed (TEXT 2, slot 2) and total (TEXT 3, slot 3), the progress
// bar and its knob, and with `balloon` the seek balloon while SeekDrag is set.
void DrawTimeLine(const StatusBlock& block, bool balloon);

// The picture slider at ICON 2's row for PictureItem, with the pressed look of id 20.
void DrawPictureSlider(const StatusBlock& block, std::uint32_t pressed);

// The no-signal block at ICON 13 with `text` in slot 2 under it (x - 36 for UI language 5).
void DrawNoSignalNotice(std::size_t text);

}  // namespace movix
