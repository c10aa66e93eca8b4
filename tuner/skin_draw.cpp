/*
 * Draws skin images by name through DrawImageAt, the one place where empty names are dropped and
 * the observer is told.
 */
#include "tuner/skin_draw.h"

#include <atomic>

#include "platform/pixbase/draw_image.h"

namespace tuner {
namespace {

std::atomic<DrawObserver> observer{nullptr};

}  // namespace

void DrawImageAt(std::uint16_t* buffer, const char16_t* name, int x, int y, std::uint32_t flags) {
  const std::u16string_view view(name);
  if (view.empty() || view == u"@") return;
  // Loaded once, so that an observer removed by another thread can't turn null between the test
  // and the call.
  if (const DrawObserver watch = observer.load()) watch(view, x, y, flags);
  DD_DrawUiObject(buffer, 0, name, x, y, flags);
}

void DrawFlashImage(std::uint16_t* buffer, const SkinFlash& flash, int image, int x, int y, std::uint32_t flags) {
  // Keeps the index inside the record's Name array.
  if (image < 0 || image >= static_cast<int>(SKIN_FLASH_IMAGES)) return;
  DrawImageAt(buffer, flash.Name[image], x, y, flags);
}

PixRect SmallTextRect(const SkinText& text) { return {text.x, text.y - 6, text.x + 100, text.y - 6 + text.FontSize}; }

void SetDrawObserver(DrawObserver watch) { observer.store(watch); }

}  // namespace tuner
