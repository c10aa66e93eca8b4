/*
 * Draws a popup panel of adjustable height by moving two end images apart and filling the gap
 * between them with plain rectangles.
 */
#include "setting/popup_panel.h"

#include "platform/pixbase/brush_rect.h"
#include "setting/sound_page_frame.h"

namespace setting {
namespace {

constexpr std::uint16_t WHITE = 0xFFFF, BLACK = 0;

}  // namespace

void DrawPopupPanel(std::uint16_t* buffer, const SkinIcon& top, const SkinIcon& bottom, std::int32_t e) {
  DrawImage(buffer, top.Name, top.x, top.y - e);
  DrawImage(buffer, bottom.Name, bottom.x, bottom.y + e);
  // With top.y 100, bottom.y 300 and e 20, the images go to 80 and 320 and the body fills 131 to
  // 320.
  const std::int32_t from = top.y - e + 51, to = bottom.y + e;
  DD_BrushRect(buffer, {top.x, from, top.x + 2, to}, WHITE);
  DD_BrushRect(buffer, {top.x + 2, from, top.x + 228, to}, BLACK);
  DD_BrushRect(buffer, {bottom.x + 228, from, bottom.x + 230, to}, WHITE);
}

}  // namespace setting
