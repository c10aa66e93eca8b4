/*
 * Paints the version screen and handles its top buttons. The first paint after another screen
 * fills the texture slots with labels and values; later paints only place those slots again, so a
 * value that changes meanwhile shows up on the next entry. A press stores its id for both the
 * click rule and the highlight, and a matching release turns the id into a key code.
 */
#include "setting/version_card/version_info.h"

#include <string_view>

#include "framework/app_state.h"
#include "platform/pixbase/brush_rect.h"
#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/draw_modes.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/surfaces.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"
#include "setting/button_rects.h"
#include "setting/command_codes.h"
#include "setting/general_section_slots.h"
#include "setting/general_texts.h"
#include "setting/home_skin.h"
#include "setting/setting_state.h"

namespace setting {
namespace {

struct VersionRow {
  int labelSlot;
  std::u16string_view label;
  int valueSlot;
};
// Array order is the order on screen from top to bottom; the slot numbers only name textures and
// leave 3 free for the heading.
constexpr VersionRow ROWS[] = {
    {4, u"MCU Version :", 0}, {5, u"DVD Version :", 1}, {6, u"BT Version :", 2}, {8, u"ARM Version :", 7}};
inline constexpr int SLOT_HEADING = 3;

const GeneralSectionRecords& Section() { return Skin().GeneralSection; }

std::u16string ValueText(int slot) {
  const SystemConfig& config = Screens().ConfigCopy;
  switch (slot) {
    case 0: return OrSixSpaces(NarrowFieldText(Data().VersionTexts[0]));
    case 1: return OrSixSpaces(NarrowFieldText(Data().VersionTexts[1]));
    // The size goes along because a full field has no terminator to stop at.
    case 2: return OrSixSpaces(WideFieldText(config.BtModuleVersion, std::size(config.BtModuleVersion)));
    default: return OrSixSpaces(WideFieldText(config.SuiteVersionTag, std::size(config.SuiteVersionTag)));
  }
}

void BuildTextures() {
  DD_ReleaseAllTexture();
  MakeText(1, u"Version Info", SLOT_HEADING);
  for (const VersionRow& row : ROWS) {
    // A string_view promises no terminator, so the label is copied into a string that lives until
    // the call returns.
    MakeText(1, std::u16string(row.label).c_str(), row.labelSlot);
    MakeText(0, ValueText(row.valueSlot).c_str(), row.valueSlot);
  }
}

void DrawTextures(std::uint16_t* buffer) {
  const SkinText& title = Section().Text[1];
  DrawSlot(buffer, SLOT_HEADING, {title.x, title.y - 6, title.x + 100, title.y + 44}, pixbase::kPlaceAtCorner);
  const int x = Section().Flash[2].x, y = Section().Flash[2].y;
  for (int i = 0; i < 4; ++i) {
    // With the panel at y 100 the rows start at 144, 194, 244 and 294.
    const int top = y + 44 + 50 * i;
    DrawSlot(buffer, ROWS[i].labelSlot, {x + 20, top, x + 120, top + 50}, pixbase::kPlaceAtCorner);
    DrawSlot(buffer, ROWS[i].valueSlot, {x + 150, top, x + 250, top + 50}, pixbase::kPlaceAtCorner);
  }
}

// The top button under the point: 1 or 2; the third top button and the rest give 0.
std::uint32_t TopButtonAt(std::int32_t x, std::int32_t y) {
  const int found = FindRect(ButtonRects().GeneralRects, x, y);
  // Ids are the rectangle index plus one, which keeps 0 free for no button.
  return found == 0 || found == 1 ? static_cast<std::uint32_t>(found + 1) : 0;
}

}  // namespace

void DrawVersionInfo() {
  ScreenState& s = Screens();
  TouchState& t = Touch();
  if (s.LastDrawnScreen != SCREEN_VERSION_INFO) {
    s.LastDrawnScreen = SCREEN_VERSION_INFO;
    // Entering from another screen forces the textures to be rebuilt, as the slots may hold that
    // screen's texts.
    s.FirstPaintDone = 0;
  }
  std::uint16_t* buffer = DD_GetBufferAddr();
  DD_BrushRect(buffer, {0, 0, pixbase::kScreenWidth, pixbase::kScreenHeight}, 0);
  const GeneralSectionRecords& section = Section();
  DD_DrawUiObject(buffer, 0, section.Icon[0].Name, 0, 0, pixbase::kDrawBlend);
  for (std::uint32_t i = 0; i < 2; ++i) {
    const SkinIcon& button = section.Button1[i];
    const char16_t* image = t.HighlightId == i + 1 ? section.Flash[0].Name[i] : button.Name;
    DD_DrawUiObject(buffer, 0, image, button.x, button.y, pixbase::kDrawBlend);
  }
  // The order matters: a lit button asks for one more paint before the highlight is dropped, so
  // even a tap that ended before this paint is shown lit once and then plain.
  if (t.HighlightId != 0) s.RedrawFlag = 1;
  if (!t.PenIsDown) t.HighlightId = 0;
  const SkinFlash& panel = section.Flash[2];
  DD_DrawUiObject(buffer, 0, panel.Name[0], panel.x, panel.y, pixbase::kDrawBlend);
  if (s.FirstPaintDone == 0) BuildTextures();
  DrawTextures(buffer);
  s.FirstPaintDone = 1;
  DD_ReleaseBuffer();
  DD_Show();
}

void VersionPenDown() {
  const PenPoint point = App().LastPenPoint.load();
  if (const std::uint32_t id = TopButtonAt(point.x, point.y)) {
    Touch().PressedId = id;
    Touch().HighlightId = id;
  }
}

// Unlike the press test this gives 3 for the third top button. Its press left PressedId at 0, so
// the ids differ and no action runs.
std::uint32_t VersionRelease() {
  const PenPoint point = App().LastPenPoint.load();
  const int found = FindRect(ButtonRects().GeneralRects, point.x, point.y);
  return found >= 0 && found <= 2 ? static_cast<std::uint32_t>(found + 1) : 0;
}

void VersionButtonAction(std::uint32_t id) {
  if (id == 1) SendKeyCode(0x02);
  if (id == 2) SendKeyCode(0x01);
}

}  // namespace setting
