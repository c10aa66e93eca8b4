#pragma once
// What the four sound screens' renderers share: the entry (state, clock and title textures), the
// clock's refresh, the title textures' drawing, the caption textures by colour theme, the value
// texts, the title buttons' pressed looks and a few drawing helpers with the slide offset.

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/skin_records.h"

namespace setting {

inline constexpr int SOUND_CLOCK_SLOT = 0;
inline constexpr int SOUND_TITLE_SLOT = 1;
inline constexpr int SOUND_CAPTION_SLOT = 4;       // and 5
inline constexpr int SOUND_FIRST_VALUE_SLOT = 6;   // 6..11

// The entry of a page: its state reset, the slide-in from the start, the clock (slot 0) and the
// title (slot 1, from the SoundSection text record `titleText`).
void BeginSoundPage(int titleText);
// Renders the clock again when hour or minute changed.
void RefreshSoundClock();
void RenderSoundTitle(int titleText);
// Slots 0 and 1 at the places of TEXT 0 and TEXT 1.
void DrawSoundTitleTexts(std::uint16_t* buffer);
// The pressed looks of title buttons 1 and 2 (HighlightId); true when one was drawn.
bool DrawTitlePressedLook(std::uint16_t* buffer, std::uint32_t id);
// Title buttons 1 and 2 (SoundSection BUTTON1 0 and 1), the one `id` names in its pressed look.
void DrawTitleButtons(std::uint16_t* buffer, std::uint32_t id);

// Slots 4 and 5 from the colour theme's text records; slot 4 carries language text 194 on the
// level page. A theme outside 0..5 leaves them empty. Restarts the slide-in.
void RenderSoundCaptions(bool levelPage);

// "%d dB" with value - 10, "%d.0 ms" with the value.
std::u16string LevelText(int value);
std::u16string DelayText(int value);
// Renders `text` into `slot` with the record's font.
void RenderSoundText(const SkinText& record, const std::u16string& text, int slot);
// Renders `slot` again with `text` when the value differs from DrawnValueCache byte `cacheByte`.
void RenderWhenChanged(std::size_t cacheByte, std::uint8_t value, const SkinText& record, const std::u16string& text,
                       int slot);

void DrawImage(std::uint16_t* buffer, const char16_t* name, int x, int y);
void DrawIconAt(std::uint16_t* buffer, const SkinIcon& icon, int dx = 0, int dy = 0);
void DrawStaticBackground(std::uint16_t* buffer);

}  // namespace setting
