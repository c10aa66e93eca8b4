/*
 * Tries the picture pack first and takes a null name or a zero result as failure; the fallback
 * then fills the whole screen, so nothing drawn earlier shows through.
 */
#include "demo/demo_picture.h"

#include <set>
#include <string>

#include "demo/demo_skin.h"
#include "demo/demo_state.h"
#include "framework/debug_out.h"
#include "platform/pixbase/brush_rect.h"
#include "platform/pixbase/picture_pack.h"
#include "platform/pixbase/screen_size.h"

namespace demo {
namespace {

std::set<std::u16string>& Reported() {
  static std::set<std::u16string> names;
  return names;
}

}  // namespace

void DrawPicture(std::uint16_t* buffer, std::uint32_t picture) {
  const char16_t* name = PictureName(picture);
  if (name != nullptr && Demo_DrawUiObject(buffer, name, Objects().DataFile, 0, 0, 0) != 0) return;
  DD_BrushRect(buffer, {0, 0, pixbase::kScreenWidth, pixbase::kScreenHeight}, 0);
  // Null and empty names share one text, so together they give a single debug line, with the
  // number of the first such picture.
  const std::u16string shown = name != nullptr && name[0] != 0 ? std::u16string(name) : u"(none)";
  if (Reported().insert(shown).second)
    DebugOut(u"[Demo] picture " + DebugNumber(picture) + u" " + shown + u" cannot be drawn: black in its place\r\n");
}

void ResetPictureReports() { Reported().clear(); }

}  // namespace demo
