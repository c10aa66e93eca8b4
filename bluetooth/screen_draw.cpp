/*
 * Sends the main screen's images and texture slots to the display library. Icon, flag and flash
 * helpers pick a name and a place from a skin record and end in DrawImage, so a draw is listed
 * once however it was asked for. DrawImage and DrawSlot append to the list, if one is set, and
 * then draw in either case. Text takes two steps: RenderSlot fills a slot, and DrawSlot puts that
 * slot on the screen.
 */
#include "bluetooth/screen_draw.h"

#include <algorithm>
#include <cmath>

#include "bluetooth/bt_skin.h"
#include "bluetooth/bt_texts.h"
#include "framework/skin_text_texture.h"
#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/text_texture.h"

namespace bluetooth {
namespace {

std::vector<ScreenDraw>* drawLog = nullptr;  // set by tests before the renderer runs

}  // namespace

// The vector stays the caller's and must outlive the listing, which ends when null is passed.
void RecordScreenDraws(std::vector<ScreenDraw>* log) { drawLog = log; }

void DrawImage(std::uint16_t* buffer, const char16_t* name, std::int32_t x, std::int32_t y, std::uint32_t flag) {
  if (drawLog) {
    ScreenDraw draw;
    draw.image = name;
    draw.x = x;
    draw.y = y;
    draw.flag = flag;
    drawLog->push_back(draw);
  }
  DD_DrawUiObject(buffer, 0, name, x, y, flag);
}

void DrawIcon(std::uint16_t* buffer, const SkinIcon& icon, std::uint32_t flag) {
  DrawImage(buffer, icon.Name, icon.x, icon.y, flag);
}

void DrawIconAt(std::uint16_t* buffer, const SkinIcon& icon, std::int32_t x, std::int32_t y) {
  DrawImage(buffer, icon.Name, x, y);
}

void DrawFlag(std::uint16_t* buffer, const SkinFlag& flag, int image) { DrawFlagAt(buffer, flag, image, flag.x, flag.y); }

void DrawFlagAt(std::uint16_t* buffer, const SkinFlag& flag, int image, std::int32_t x, std::int32_t y) {
  DrawImage(buffer, image == 0 ? flag.Name0 : flag.Name1, x, y);
}

void DrawFlash(std::uint16_t* buffer, const SkinFlash& flash, int image) {
  DrawFlashAt(buffer, flash, image, flash.x, flash.y);
}

void DrawFlashAt(std::uint16_t* buffer, const SkinFlash& flash, int image, std::int32_t x, std::int32_t y) {
  // The remainder keeps the index inside Name, so a counter that keeps rising cycles through the
  // images.
  DrawImage(buffer, flash.Name[static_cast<std::size_t>(image) % SKIN_FLASH_IMAGES], x, y);
}

void DrawSlot(std::uint16_t* buffer, const PixRect& rect, std::int32_t mode, int slot) {
  if (drawLog) {
    ScreenDraw draw;
    draw.slot = slot;
    draw.rect = rect;
    draw.mode = mode;
    drawLog->push_back(draw);
  }
  DD_DrawTexture(buffer, rect, mode, slot);
}

bool IsNoImage(const char16_t* name) { return std::u16string_view(name) == u"@"; }

PixRect TextBox(std::int32_t x, std::int32_t y, std::int32_t w, int t) {
  // FontSize 24 at y 100 gives 33.6 + 100 + 8 = 141.6, so the bottom is 141.
  const double bottom = Skin().Texts[static_cast<std::size_t>(t)].FontSize * 1.4 + y + 8.0;
  return {x, y, x + w, static_cast<std::int32_t>(std::trunc(bottom))};
}

std::u16string LanguageText(int n) {
  if (n < 0 || static_cast<std::size_t>(n) >= BT_TEXT_ENTRIES) return {};
  std::u16string text(FieldText(BtTextTable()[static_cast<std::size_t>(n)].Text));
  std::replace(text.begin(), text.end(), u'_', u' ');
  return text;
}

void RenderSlot(int slot, const SkinText& record, const char16_t* text, int flags) {
  // The slot's old texture goes first, as the new one takes the same slot number.
  DD_ReleaseTexture(slot);
  CreateTextTexture(record, text, flags, slot);
}

}  // namespace bluetooth
