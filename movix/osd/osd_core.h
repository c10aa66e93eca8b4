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

// Fills the whole window with the theme's dark entry.
void FillDark();
// The video window on (1) or off (0).
void VideoWindow(int on);

// The blocked-video notice at ICON 13, its two texts in the slots given.
void BlockedNotice(int firstSlot, int secondSlot);

// The notice panel of NoticeIndex at ICON 14, its text in slot 1.
void NoticePanel();

// The message line of MediaStatus in slot 1 at TEXT 1's place.
void MessageLine();

}  // namespace movix
