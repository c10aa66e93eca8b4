/*
 * Paints popup 1 and popup 3 as a state machine that advances while the screen is repainted.
 * DrawGeneralPopup picks the popup. A paint that finds PopupTexturesPending set makes the textures
 * and goes back to the moving list; the growing box, popup 3's sliding column and the open popup
 * follow. The state is kept in General() and the place in a step table in Tab1(), so the two
 * popups share them. Within a paint the list is drawn first and the boxes over it.
 */
#include "setting/general/general_popups.h"

#include <array>

#include "platform/pixbase/brush_rect.h"
#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/draw_modes.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"
#include "setting/general/general_tab1.h"
#include "setting/general/general_tab1_state.h"
#include "setting/general/general_tabs.h"
#include "setting/general_section_slots.h"
#include "setting/general_state.h"
#include "setting/home_skin.h"
#include "setting/text_table.h"

namespace setting {
namespace {

using Steps = PopupSteps;
// The last value of a table has to match the resting picture drawn after it: two row heights for
// popup 1's labels, OPEN_HALF_HEIGHT for GROW, OPEN_SHIFT for SLIDE_OUT. Otherwise the popup jumps
// when the state changes.
inline constexpr Steps MOVE_TWO_ROWS = {60, 100, 128, 146, 160};
inline constexpr Steps MOVE_ONE_ROW = {40, 60, 70, 75, 80};
inline constexpr Steps GROW = {60, 96, 120, 140, 159};
inline constexpr Steps SLIDE_OUT = {120, 190, 220, 230, 240};
inline constexpr std::int32_t OPEN_HALF_HEIGHT = 159, OPEN_SHIFT = 240;

// PopupState values 3 and 4 are taken by the screen's paint for reopening, so a new state here
// must not use them.
inline constexpr std::uint32_t STATE_MOVE = 0, STATE_GROW = 1, STATE_OPEN = 2, STATE_SLIDE = 5;
inline constexpr int POPUP1_PITCH = 66;
inline constexpr int SLOT_LEFT_ITEMS = 28;
// Region code of each item from the top. The order must follow the slots filled by
// MakePopup1Textures: item 2 is code 4 and shows slot 13.
inline constexpr std::array<std::uint8_t, 6> POPUP1_REGIONS = {3, 1, 4, 2, 5, 7};
// Language 7 has no item. LEFT_ENTRIES holds the names in this same order, so the two arrays
// change together.
inline constexpr std::array<std::uint8_t, 5> LEFT_LANGUAGES = {6, 8, 9, 10, 11};
inline constexpr std::array<std::size_t, 5> RIGHT_ENTRIES = {97, 126, 132, 133, 137};
inline constexpr std::array<std::size_t, 5> LEFT_ENTRIES = {173, 183, 184, 185, 182};

const GeneralSectionRecords& Section() { return Skin().GeneralSection; }
const SkinText& Text(int record) { return Section().Text[static_cast<std::size_t>(record)]; }

void Image(std::uint16_t* buffer, const char16_t* name, int x, int y) {
  DD_DrawUiObject(buffer, 0, name, x, y, pixbase::kDrawBlend);
}

// Labels past the last position borrow its x, because there is no further position record to take
// one from.
void DrawLabels(std::uint16_t* buffer, int rows, int dy) {
  const int h = Text(TEXT_ROW_FIRST).FontSize;
  for (int k = 0; k < rows; ++k) {
    const SkinText& place = Text(TEXT_ROW_FIRST + std::min(k, ROW_POSITIONS - 1));
    const int y = Text(TEXT_ROW_FIRST).y + ROW_HEIGHT * k + dy;
    DrawSlot(buffer, SLOT_LABELS + k, {place.x, y, place.x + 100, y + h}, pixbase::kPlaceAtCorner);
  }
}

// The list behind the box while it grows and while it is open: `rowImages` row backgrounds, the
// selected-row image at the third position, labels 2..6 moved down by `dy`.
void DrawListUnderBox(std::uint16_t* buffer, int firstImage, int rowImages, int dy) {
  const SkinIcon& row = Section().Icon[1];
  for (int k = 0; k < rowImages; ++k) Image(buffer, row.Name, row.x, row.y + ROW_HEIGHT * (firstImage + k));
  const SkinIcon& at = Section().Button1[11];
  Image(buffer, Section().Button1[9].Name, at.x, at.y);
  DrawLabels(buffer, ROW_POSITIONS, dy);
}

// The moving list before the box of popup 1 opens.
void DrawPopup1Move(std::uint16_t* buffer, int step) {
  const SkinIcon& row = Section().Icon[1];
  // When step reaches two row heights, the images stand one, two and three row heights below
  // row.y, exactly where DrawListUnderBox goes on painting them.
  for (int k = 0; k < 3; ++k) Image(buffer, row.Name, row.x, row.y + step - ROW_HEIGHT + ROW_HEIGHT * k);
  const SkinIcon& mark = Section().Button1[9];
  Image(buffer, mark.Name, mark.x, mark.y + step);
  DrawLabels(buffer, ROW_POSITIONS, step);
}

// The moving list before the box of popup 3 opens: the list from row 1, moved up by the rows it was
// scrolled and down by the step.
void DrawPopup3Move(std::uint16_t* buffer, int step) {
  const std::uint32_t first = General().FirstRow;
  // The distance row 1 still has to come down: with FirstRow 3 and step 60 it is two row heights
  // less 60, and it is 0 when the move ends.
  const int shift = ROW_HEIGHT * static_cast<int>(first - 1) - step;
  const SkinIcon& row = Section().Icon[1];
  for (int k = 0; k < ROW_POSITIONS; ++k) {
    const int y = row.y + ROW_HEIGHT * k - shift;
    if (y < pixbase::kScreenHeight) Image(buffer, row.Name, row.x, y);
  }
  // Row 3 sits at position 4 - FirstRow and position p uses Button1[8 + p], hence 12 - FirstRow:
  // FirstRow 2 gives Button1[10]. A FirstRow above 12 wraps to a huge unsigned value, which the
  // min turns into the last record.
  const SkinIcon& at = Section().Button1[std::min<std::size_t>(12 - first, Section().Button1.size() - 1)];
  Image(buffer, Section().Button1[9].Name, at.x, at.y + step);
  DrawLabels(buffer, 6, -shift);
}

// A column's box at shift c and half height h.
void DrawColumnBox(std::uint16_t* buffer, int c, int h) {
  const SkinIcon& top = Section().Icon[3];
  const SkinIcon& bottom = Section().Icon[4];
  const int px = top.x, py = top.y, qx = bottom.x, qy = bottom.y;
  // The top goes up and the bottom down by the same h, so the box grows from its middle. The fill
  // starts 51 below the top image's y: two white sides of 2 pixels around a black inside, 230 wide
  // together.
  Image(buffer, top.Name, px - c, py - h);
  Image(buffer, bottom.Name, qx - c, qy + h);
  DD_BrushRect(buffer, {px - c, py - h + 51, px - c + 2, qy + h}, 0xFFFF);
  DD_BrushRect(buffer, {px - c + 2, py - h + 51, px - c + 228, qy + h}, 0x0000);
  DD_BrushRect(buffer, {qx - c + 228, py - h + 51, qx - c + 230, qy + h}, 0xFFFF);
}

void DrawItem(std::uint16_t* buffer, int slot, int c, int top, bool chosen, int radioY) {
  const int px = Section().Icon[3].x;
  DrawSlot(buffer, slot, {px - c + 20, top, px - c + 250, top + 80}, pixbase::kPlaceAtCorner);
  const SkinFlag& radio = Section().Flag[2];
  Image(buffer, chosen ? radio.Name1 : radio.Name0, px - c + 160, radioY);
}

void DrawHighlight(std::uint16_t* buffer, int x, int y) { Image(buffer, Section().Icon[17].Name, x, y); }

// Called after the highlight is drawn, so an id still set when the column is painted shows in that
// paint even if the pen is already up.
void DropHighlightWhenUp() {
  if (!Touch().PenIsDown) Touch().HighlightId = 0;
}

// Slots 11 to 16 also serve popup 3, and the calibration question reuses 12 to 14, so an opening
// cannot rely on textures from an earlier one.
void MakePopup1Textures() {
  for (int k = 0; k < 4; ++k) {
    DD_ReleaseTexture(11 + k);
    MakeText(40 + k, nullptr, 11 + k);
  }
  MakeText(42, EntryText(179).c_str(), 15);
  MakeText(42, EntryText(204).c_str(), 16);
}

// Slot 11 + n holds language n for 0 to 5, and the left column follows from slot 28;
// DrawPopup3Column depends on this numbering.
void MakePopup3Textures() {
  DD_ReleaseTexture(11);
  MakeText(40, u"English", 11);
  for (std::size_t k = 0; k < RIGHT_ENTRIES.size(); ++k) {
    const int slot = 12 + static_cast<int>(k);
    DD_ReleaseTexture(slot);
    MakeText(40, EntryText(RIGHT_ENTRIES[k]).c_str(), slot);
  }
  for (std::size_t k = 0; k < LEFT_ENTRIES.size(); ++k) {
    const int slot = SLOT_LEFT_ITEMS + static_cast<int>(k);
    DD_ReleaseTexture(slot);
    MakeText(59, EntryText(LEFT_ENTRIES[k]).c_str(), slot);
  }
}

void DrawPopup1Column(std::uint16_t* buffer, int h, bool open) {
  const int px = Section().Icon[3].x, py = Section().Icon[3].y, qy = Section().Icon[4].y;
  DrawColumnBox(buffer, 0, h);
  if (open) {
    const std::uint32_t id = Touch().HighlightId;
    if (id >= 15 && id <= 20) DrawHighlight(buffer, px + 2, py - 164 + POPUP1_PITCH * static_cast<int>(id - 15));
    DropHighlightWhenUp();
  }
  for (int k = 0; k < 5; ++k) {
    const int y = py - h + 60 + POPUP1_PITCH * k;
    if (y - 60 < qy + h) Image(buffer, Section().Icon[15].Name, px + 2, y);
  }
  const std::uint8_t region = Status().RegionCode;
  for (int k = 0; k < 6; ++k) {
    const int top = py - h + 12 + POPUP1_PITCH * k;
    // An item is left out until the box covers its full 80 lines: item k appears once 2h + qy - py
    // reaches 92 + 66k, so the list fills from the top as the box grows.
    if (top + 80 > qy + h) continue;
    DrawItem(buffer, 11 + k, 0, top, region == POPUP1_REGIONS[static_cast<std::size_t>(k)], top - 3);
  }
}

// One column of popup 3: the right one (languages 0..5) at c = 0, the left one at c.
void DrawPopup3Column(std::uint16_t* buffer, bool right, int c, int h, bool open) {
  const int px = Section().Icon[3].x, py = Section().Icon[3].y, qy = Section().Icon[4].y;
  const std::uint32_t language = Screens().ConfigCopy.LanguageIndex;
  DrawColumnBox(buffer, c, h);
  if (open) {
    const std::uint32_t id = Touch().HighlightId;
    // Multiplying before dividing gives the offsets 0, 66, 133, 200, 266 and 333, the same as in
    // PopupItemRect, which keeps the highlight in step with the touch areas.
    if (right && id >= 15 && id <= 20) DrawHighlight(buffer, px + 2, py - 164 + static_cast<int>(id - 15) * 400 / 6);
    if (!right && id >= 21 && id <= 25) DrawHighlight(buffer, px - 238, py - 164 + static_cast<int>(id - 21) * 400 / 6);
    // An open popup draws the left column first; clearing the id there would lose a right-column
    // highlight before it is drawn.
    if (right) DropHighlightWhenUp();
  }
  for (int k = 0; k < 6; ++k) {
    if (!open && py - h + 80 * k >= qy + h) continue;
    Image(buffer, Section().Icon[15].Name, px - c + 2, py - h - 6 + 400 * k / 6);
  }
  const int items = right ? 6 : 5;
  for (int k = 0; k < items; ++k) {
    const int top = py - h + 8 + 400 * k / 6;
    if (top + 80 > qy + h) continue;
    const std::uint32_t itemLanguage = right ? static_cast<std::uint32_t>(k) : LEFT_LANGUAGES[static_cast<std::size_t>(k)];
    DrawItem(buffer, right ? 11 + k : SLOT_LEFT_ITEMS + k, c, top, itemLanguage == language, top + 4);
  }
}

void DrawPopup1(std::uint16_t* buffer) {
  GeneralScreenState& g = General();
  if (g.PopupTexturesPending) {
    MakePopup1Textures();
    g.PopupTexturesPending = 0;
    g.PopupState = STATE_MOVE;
    Tab1().PopupStepIndex = 0;
  }
  bool done = false;
  switch (g.PopupState) {
    case STATE_MOVE: {
      const std::int32_t step = NextPopupStep(MOVE_TWO_ROWS, done);
      DrawPopup1Move(buffer, step);
      // Index and step are zeroed because GROW is walked with the same two fields. The box first
      // appears in the next paint.
      if (Tab1().PopupStepIndex == 0 || step == MOVE_TWO_ROWS.back()) {
        g.PopupState = STATE_GROW;
        Tab1().PopupStepIndex = 0;
        Tab1().PopupStep = 0;
      }
      return;
    }
    case STATE_GROW: {
      const std::int32_t h = NextPopupStep(GROW, done);
      DrawListUnderBox(buffer, 1, 3, 2 * ROW_HEIGHT);
      DrawPopup1Column(buffer, h, false);
      if (done) g.PopupState = STATE_OPEN;
      return;
    }
    default:
      DrawListUnderBox(buffer, 1, 3, 2 * ROW_HEIGHT);
      DrawPopup1Column(buffer, OPEN_HALF_HEIGHT, true);
      return;
  }
}

void DrawPopup3(std::uint16_t* buffer) {
  GeneralScreenState& g = General();
  ScreenState& s = Screens();
  if (s.LastLanguage != s.ConfigCopy.LanguageIndex) s.LastLanguage = s.ConfigCopy.LanguageIndex;
  if (g.PopupTexturesPending) {
    MakePopup3Textures();
    g.PopupTexturesPending = 0;
    g.PopupState = STATE_MOVE;
    Tab1().PopupStep = 0;
    Tab1().PopupStepIndex = 0;
  }
  bool done = false;
  if (g.PopupState == STATE_MOVE) {
    const std::uint32_t first = g.FirstRow;
    // Nothing has to move and there is no return, so this same paint goes on to the first growth
    // step.
    if (first <= 1) {
      g.PopupState = STATE_GROW;  // row 3 already stands in the middle
    } else {
      // Row 3 has to end at the third position; FirstRow 2 has it one row too high, a larger
      // FirstRow is given the two-row move.
      const Steps& steps = first == 2 ? MOVE_ONE_ROW : MOVE_TWO_ROWS;
      const std::int32_t step = NextPopupStep(steps, done);
      DrawPopup3Move(buffer, step);
      if (step == steps.back()) {
        g.PopupState = STATE_GROW;
        Tab1().PopupStepIndex = 0;
        Tab1().PopupStep = 0;
      }
      return;
    }
  }
  DrawListUnderBox(buffer, 0, 4, 0);
  switch (g.PopupState) {
    case STATE_GROW: {
      const std::int32_t h = NextPopupStep(GROW, done);
      DrawPopup3Column(buffer, true, 0, h, false);
      if (done) g.PopupState = STATE_SLIDE;
      return;
    }
    case STATE_SLIDE: {
      const std::int32_t c = NextPopupStep(SLIDE_OUT, done);
      // Left before right: at c = 120 the two 230-wide boxes overlap and the right one covers the
      // overlap, so the left seems to slide out from behind. At 240 they stand 10 apart.
      DrawPopup3Column(buffer, false, c, OPEN_HALF_HEIGHT, false);
      DrawPopup3Column(buffer, true, 0, OPEN_HALF_HEIGHT, false);
      if (done) g.PopupState = STATE_OPEN;
      return;
    }
    default:
      DrawPopup3Column(buffer, false, OPEN_SHIFT, OPEN_HALF_HEIGHT, true);
      DrawPopup3Column(buffer, true, 0, OPEN_HALF_HEIGHT, true);
      return;
  }
}

}  // namespace

// These are fixed screen numbers, while the drawing starts from the skin's Icon[3], so a skin that
// moves the box needs this changed too. Item 2 of the right column gives left 516, top 213, right
// 746, bottom 279.
PixRect PopupItemRect(bool right, int k) {
  const int left = right ? 516 : 276;
  return {left, 80 + 400 * k / 6, left + 230, 146 + 400 * k / 6};
}

bool DrawGeneralPopup(std::uint16_t* buffer) {
  const std::uint8_t popup = General().PopupNumber;
  if (popup != 1 && popup != 3) return false;
  if (popup == 1) {
    DrawPopup1(buffer);
  } else {
    DrawPopup3(buffer);
  }
  // Without this request the opening would stand still at its current step until something else
  // caused a paint.
  Screens().RedrawFlag = 1;
  return true;
}

}  // namespace setting
