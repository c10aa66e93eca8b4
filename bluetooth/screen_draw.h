#pragma once
// The drawing steps BlueTooth's main-screen renderer is built of: skin images at their places or at
// another record's, texture slots in rectangles, the TextBox rule and the language texts. Every draw
// goes to the display library; a test may also have the draws listed (RecordScreenDraws).
#include <cstdint>
#include <string>
#include <vector>

#include "framework/skin_records.h"
#include "platform/pixbase/pix_rect.h"

namespace bluetooth {

inline constexpr std::uint32_t DRAW_BLEND = 0x200;

// One draw as the renderer made it: an image (its name, place and flag) or a texture slot (its
// rectangle and mode; image empty).
struct ScreenDraw {
  std::u16string image;
  std::int32_t x = 0, y = 0;
  std::uint32_t flag = 0;
  std::int32_t slot = -1;
  PixRect rect{};
  std::int32_t mode = 0;
};

// Lists every later draw in `log` as well (null stops the listing). For tests.
void RecordScreenDraws(std::vector<ScreenDraw>* log);

void DrawImage(std::uint16_t* buffer, const char16_t* name, std::int32_t x, std::int32_t y, std::uint32_t flag = DRAW_BLEND);
void DrawIcon(std::uint16_t* buffer, const SkinIcon& icon, std::uint32_t flag = DRAW_BLEND);
void DrawIconAt(std::uint16_t* buffer, const SkinIcon& icon, std::int32_t x, std::int32_t y);
void DrawFlag(std::uint16_t* buffer, const SkinFlag& flag, int image);
void DrawFlagAt(std::uint16_t* buffer, const SkinFlag& flag, int image, std::int32_t x, std::int32_t y);
void DrawFlash(std::uint16_t* buffer, const SkinFlash& flash, int image);
void DrawFlashAt(std::uint16_t* buffer, const SkinFlash& flash, int image, std::int32_t x, std::int32_t y);
void DrawSlot(std::uint16_t* buffer, const PixRect& rect, std::int32_t mode, int slot);

// True for an image name "@" (no image).
bool IsNoImage(const char16_t* name);

// {x, y, x + w, bottom}, bottom = FontSize of section 1 TEXT t x 1.4 + y + 8, cut toward zero.
PixRect TextBox(std::int32_t x, std::int32_t y, std::int32_t w, int t);

// Entry n of the TextTable with every "_" as a space; empty for an entry out of range.
std::u16string LanguageText(int n);

// Releases `slot` and renders `text` (null: the record's own text) into it with the record's font,
// TextColor1 when flags bit 0 is set.
void RenderSlot(int slot, const SkinText& record, const char16_t* text, int flags = 1);
inline void RenderSlot(int slot, const SkinText& record, const std::u16string& text, int flags = 1) {
  RenderSlot(slot, record, text.c_str(), flags);
}

}  // namespace bluetooth
