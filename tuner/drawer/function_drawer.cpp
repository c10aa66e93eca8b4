/*
 * Paints the drawer and advances its animation by one step per paint. DrawFunctionDrawer takes the
 * slide offset, draws the background, moves the radio list, makes the textures if they are due and
 * then draws the rows or the single now-playing item. The order matters: the list must have moved
 * and its captions must exist before the rows are drawn.
 */
#include "tuner/drawer/function_drawer.h"

#include "tuner/drawer/drawer_list.h"
#include "tuner/drawer/drawer_rows.h"
#include "tuner/drawer/drawer_state.h"
#include "tuner/drawer/drawer_texts.h"
#include "platform/pixbase/text_texture.h"
#include "tuner/pen_state.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_state.h"
#include "tuner/radio_text_slots.h"
#include "tuner/skin_draw.h"
#include "tuner/tuner_screens.h"

namespace tuner {
namespace {

constexpr std::uint32_t SLIDE_STEPS = sizeof DRAWER_SLIDE_OFFSETS / sizeof DRAWER_SLIDE_OFFSETS[0];
constexpr std::uint32_t MEDIA_ITEM_ID = 17;

const RadioSection& S1() { return SkinSectionOf(1); }

// Returns the offset of the current step and then advances, so the paints of a fresh slide get
// 204, 120, 50, 20 and 0. The fifth marks the slide done and later paints get 0 at once.
int NextSlideOffset() {
  DrawerState& drawer = Drawer();
  if (drawer.DrawerSlideDone) return 0;
  const std::uint32_t step = drawer.DrawerSlideStep;
  const int offset = DRAWER_SLIDE_OFFSETS[step < SLIDE_STEPS ? step : SLIDE_STEPS - 1];
  if (step + 1 >= SLIDE_STEPS) {
    drawer.DrawerSlideStep = 0;
    drawer.DrawerSlideDone = 1;
  } else {
    drawer.DrawerSlideStep = step + 1;
  }
  Screens().RedrawFlag = 1;
  return offset;
}

// Runs once per opening, because OpenDrawer zeroes OverlayTextures and the 2 stored here blocks
// the next paints. Leftover flick, sample and bounce state is cleared with it.
void MakeTexturesWhenDue(bool radioScreen) {
  RadioScreenState& radio = Radio();
  if (radio.Texts.OverlayTextures >= 2) return;
  DrawerState& drawer = Drawer();
  drawer.ScrollBounce = 0;
  Pen().FlickDownTick = 0;
  Pen().FlickUpTick = 0;
  drawer.DragSampleValid = 0;
  if (radioScreen) {
    radio.DrawerSubPanel = SUB_PANEL_HIDDEN;
    radio.DrawerFirstItem = 1;
  }
  MakeDrawerTextures(radioScreen);
  radio.Texts.OverlayTextures = 2;
}

void DrawMediaDrawer(std::uint16_t* buffer, int slideX) {
  const SkinIcon& separator = S1().Icons[ICON_ROW_SEPARATOR];
  for (int k = 0; k < 3; ++k) {
    const SkinIcon& row = S1().Buttons1[static_cast<std::size_t>(21 + k)];
    DrawImageAt(buffer, separator.Name, row.x + slideX, row.y, DRAW_BLENDED);
  }
  PenState& pen = Pen();
  if (pen.HighlightButton == MEDIA_ITEM_ID) {
    const SkinIcon& pressed = S1().Buttons1[20];
    DrawImageAt(buffer, pressed.Name, pressed.x, pressed.y + Drawer().ScrollOffset, DRAW_BLENDED);
  }
  const SkinText& text = S1().Texts[TEXT_DRAWER_ROW];
  const int left = text.x + slideX, top = text.y + 68;
  DD_DrawTexture(buffer, {left, top, left + 100, top + text.FontSize}, 0, DRAWER_SLOT_MEDIA_ITEM);
  // Cleared after drawing, so a quick tap still shows its highlight in one paint.
  if (!pen.PenIsDown) pen.HighlightButton = BUTTON_NONE;
}

}  // namespace

void DrawFunctionDrawer(std::uint16_t* buffer) {
  RadioScreenState& radio = Radio();
  const bool radioScreen = Screens().CurrentScreen == SCREEN_RADIO;
  radio.PanelUsedBefore = 0;
  radio.Texts.TextureOwner = TEXTURES_TAKEN_OVER;
  const int slideX = NextSlideOffset();
  if (radioScreen) {
    // The option panel belongs beside item 3, so it goes as soon as the rows leave their places.
    if (Drawer().ScrollOffset != 0) radio.DrawerSubPanel = SUB_PANEL_HIDDEN;
    // Drawn before the background, which therefore covers the part of the options lying under the
    // drawer.
    DrawDrawerOptions(buffer);
  }
  const SkinIcon& background = S1().Icons[ICON_DRAWER];
  DrawImageAt(buffer, background.Name, background.x + slideX, background.y, DRAW_BLENDED);
  DrawFlag(buffer, S1().Flags[FLAG_DRAWER_DECORATION], 1, DRAW_BLENDED);
  if (radioScreen) StepDrawerList();
  MakeTexturesWhenDue(radioScreen);
  KeepClockSlotCurrent();
  if (!radioScreen) {
    DrawMediaDrawer(buffer, slideX);
    return;
  }
  DrawDrawerRows(buffer, slideX);
  DrawDrawerScrollBar(buffer, slideX);
}

}  // namespace tuner
