#pragma once
// How Tuner's renderers put skin records on a buffer: an image by name at a place, an ICON, FLAG
// or FLASH record at its own place or at another record's, and a texture slot in a rectangle. A
// name of "@" is no image. A test may watch every image drawn (the observer sees the calls in
// order, before they are drawn).

#include <cstdint>
#include <string_view>

#include "framework/skin_records.h"
#include "platform/pixbase/pix_rect.h"

namespace tuner {

inline constexpr std::uint32_t DRAW_PLAIN = 0;
inline constexpr std::uint32_t DRAW_BLENDED = 0x200;  // the radio screen's images

void DrawImageAt(std::uint16_t* buffer, const char16_t* name, int x, int y, std::uint32_t flags);

inline void DrawIcon(std::uint16_t* buffer, const SkinIcon& icon, std::uint32_t flags) {
  DrawImageAt(buffer, icon.Name, icon.x, icon.y, flags);
}
// Image 0 or 1 of a FLAG at (x, y).
inline void DrawFlagImage(std::uint16_t* buffer, const SkinFlag& flag, int image, int x, int y, std::uint32_t flags) {
  DrawImageAt(buffer, image == 0 ? flag.Name0 : flag.Name1, x, y, flags);
}
inline void DrawFlag(std::uint16_t* buffer, const SkinFlag& flag, int image, std::uint32_t flags) {
  DrawFlagImage(buffer, flag, image, flag.x, flag.y, flags);
}
// Image 0..5 of a FLASH at (x, y); another index draws nothing.
void DrawFlashImage(std::uint16_t* buffer, const SkinFlash& flash, int image, int x, int y, std::uint32_t flags);

// The rectangle {x, y - 6, x + 100, y - 6 + FontSize} of a text record, where the radio's small
// texts stand.
PixRect SmallTextRect(const SkinText& text);

using DrawObserver = void (*)(std::u16string_view name, int x, int y, std::uint32_t flags);
void SetDrawObserver(DrawObserver observer);

}  // namespace tuner
