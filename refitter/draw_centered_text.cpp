/*
 * Draws text in a rectangle with a font that is created for the call and deleted before it
 * returns.
 */
#include "platform/pixbase/font_description.h"
#include "refitter/ce_shell_dlg.h"

namespace refitter {

int DrawCenteredText(win::DeviceContext context, std::u16string_view text, std::uint32_t flags, PixRect rect) {
  pixbase::FontDescription description{};
  description.height = 40;
  description.width = 12;
  description.weight = 200;
  description.quality = 5;
  pixbase::SetFaceName(description, u"Tahoma");
  const win::Font font = win::CreateFontFrom(description);
  const win::Font before = win::SelectFont(context, font);
  win::SetBackgroundMode(context, win::TRANSPARENT);
  win::SetTextColour(context, flags & kTextRed ? win::RgbColour(245, 0, 0) : win::RgbColour(255, 255, 255));
  // The size stays and the position goes: {10, 20, 110, 60} becomes {0, 0, 100, 40}.
  if (flags & kTextAtOrigin) rect = {0, 0, rect.right - rect.left, rect.bottom - rect.top};
  win::DrawTextIn(context, text, rect, win::DT_CENTER | win::DT_VCENTER | win::DT_NOCLIP);
  // The earlier font goes back first, as a font must not be deleted while it is selected.
  win::SelectFont(context, before);
  win::DeleteFont(font);
  return 1;
}

}  // namespace refitter
