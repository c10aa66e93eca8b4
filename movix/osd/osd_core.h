#pragma once
// The OSD's shared pieces: its window set-up with the theme's palette, atlas blocks at skin places,
// the blocked notice, the notice panel and the message line.
#include <cstdint>

#include "framework/skin_records.h"
#include "movix/osd/osd_palette_source.h"

namespace movix {

inline constexpr const char* OSD_ATLAS_NAME = "osd24_1_256";

// The theme of a SystemConfig colour index: 0-5, any other value 0.
int OsdTheme(std::uint32_t colour);
const OsdPaletteTable& OsdPalette(int theme);

// Sets the OSD window up once per show (OsdWindowReady) with the palette of the colour, and keeps
// the theme's dark and bar entries.
void InitOsdWindow(std::uint32_t colour);
// The colour index of Movix's SystemConfig copy.
std::uint32_t CurrentColour();

// Copies the atlas block at (srcX, srcY) to the entry's place and size.
void ShowAtlasBlock(int srcX, int srcY, const SkinIcon& at);
// The same at a place and size given.
void ShowAtlasAt(int srcX, int srcY, int x, int y, int width, int height);
// An entry's own look from another atlas row: the block at (its x, srcY).
void ShowButtonFromRow(int srcY, const SkinIcon& button);

// Fills the whole window with the theme's dark entry.
void FillDark();
// The video window on (1) or off (0).
void VideoWindow(int on);

// The blocked-video notice at ICON 13, its two texts in the slots given.
void BlockedNotice(int firstSlot, int secondSlot);

// The notice panel of NoticeIndex at ICON 14, its text in `slot`.
void NoticePanel(int slot);
// Whether NoticeIndex has an entry of its own in the panel's table (0-7 and 11).
bool NoticeHasPanelEntry(std::uint32_t notice);

// Whether VideoBlockByte blocks the video (bit 7).
bool VideoBlocked();

// The first step of the video painters: the redraw is taken, and the preview runs while the video
// shows.
void BeginVideoPaint();
// Nothing over the video: the OSD comes down (and is closed when the screen before was
// `closingScreen`), then the video shows. It comes last: a touch that comes once it is there finds
// the screen ready to open its bar.
void NothingToShow(std::uint32_t closingScreen);
// Presents the OSD window and releases the text slots.
void PresentAndRelease();

// The message line of MediaStatus in slot 1 at TEXT 1's place.
void MessageLine();

}  // namespace movix
