/*
 * Paints the panel over a screen and moves its state on with each paint: the slide of the cells,
 * the colour drag and the wait after a theme change advance here, so they stand still when no
 * paint comes. The pen handlers set the tab and the bar mode that the next paint reads. An opening
 * makes its textures at its first paint, before the captions are drawn. The panel asks for its
 * next paint itself while the selected tab is settled or a wait runs.
 */
#include "tuner/panel/settings_panel.h"

#include <algorithm>
#include <array>

#include "framework/comm_link.h"
#include "platform/kernel/clock.h"
#include "platform/pixbase/image_pack.h"
#include "platform/pixbase/text_texture.h"
#include "tuner/panel/panel_state.h"
#include "tuner/panel/panel_texts.h"
#include "tuner/panel/theme_save.h"
#include "tuner/pen_state.h"
#include "tuner/radio_state.h"
#include "tuner/skin_draw.h"
#include "tuner/tuner_screens.h"
#include "tuner/tuner_start.h"

namespace tuner {
namespace {

// Six cells at 108 and seven at 91 span nearly the same width: the last one starts 540 or 546
// pixels from the first.
constexpr int CELL_PITCH = 108, ANIMATED_CELL_PITCH = 91;
constexpr int CELLS_PER_FLASH = 6;
constexpr int BAR_TOUCH_WIDTH = 518, BAR_TOUCH_HEIGHT = 87;
constexpr std::uint32_t WAIT_FRAMES = 16;
constexpr int WAIT_FLASH = 5;  // of section 2: FLASH 5..7 hold the 16 frames

const RadioSection& S1() { return SkinSectionOf(1); }

void DrawColourBar(std::uint16_t* buffer) {
  const SkinIcon& tab4 = TabButton(PANEL_TAB_COLOUR);
  const SkinIcon& bar = S1().Icons[ICON_COLOUR_BAR];
  const SkinIcon& knob = S1().Icons[ICON_COLOUR_KNOB];
  DrawImageAt(buffer, bar.Name, bar.x + tab4.x, bar.y + tab4.y + 3, DRAW_BLENDED);
  DrawImageAt(buffer, knob.Name, knob.x + Panel().ColourBarOffset + tab4.x, knob.y + tab4.y + 3, DRAW_BLENDED);
}

// The knob follows the pen; once the pen is up, the colour under it is sent, once.
void FollowColourDrag() {
  PanelState& panel = Panel();
  if (panel.ColourBarMode != COLOUR_DRAGGING) return;
  const SkinIcon& bar = S1().Icons[ICON_COLOUR_BAR];
  const std::int32_t offset = PenPointNow().x - bar.x - TabButton(PANEL_TAB_COLOUR).x;
  // The pen may leave the bar during a drag; the knob then stops at 4 or 514, which also bounds
  // the column of the pixel read below.
  panel.ColourBarOffset = std::clamp(offset, COLOUR_KNOB_MIN, COLOUR_KNOB_MAX);
  if (Pen().PenIsDown) return;
  // Leaving the drag mode is what makes the colour go out once. The offset was updated first, so
  // the last pen position counts.
  panel.ColourBarMode = COLOUR_BAR;
  const std::uint16_t pixel = DD_GetUiObjectPixel(bar.Name, panel.ColourBarOffset, COLOUR_PIXEL_ROW);
  // The pixel has 5 bits of red, 6 of green and 5 of blue; green loses its lowest bit so that each
  // part is 0 to 31. 0x07E0 gives 0, 31, 0.
  WriteMcuCommand(std::array<std::uint8_t, 6>{0x08, 0x0F, 0x10, static_cast<std::uint8_t>((pixel >> 11) & 0x1F),
                                              static_cast<std::uint8_t>((pixel >> 6) & 0x1F),
                                              static_cast<std::uint8_t>(pixel & 0x1F)});
}

void DrawMarker(std::uint16_t* buffer, std::uint32_t tab) {
  const SkinIcon& marker = S1().Icons[ICON_TAB_MARKER];
  // The tab buttons share one column: tab 1's marker takes tab 2's x and its own y.
  if (tab == PANEL_TAB_STATIC) {
    DrawImageAt(buffer, marker.Name, TabButton(2).x, marker.y + 3, DRAW_BLENDED);
  } else {
    DrawImageAt(buffer, marker.Name, TabButton(tab).x, TabButton(tab).y + 3, DRAW_BLENDED);
  }
}

// The cells of the tab at their spacing for this paint, then the slide's next step.
void DrawCells(std::uint16_t* buffer, std::uint32_t tab) {
  PanelState& panel = Panel();
  const SkinFlash& cells = S1().Flashes[FLASH_FIRST_TAB_CELLS + static_cast<int>(tab) - 1];
  const bool settled = panel.PanelSettledTab == tab;
  const int pitch = tab == PANEL_TAB_ANIMATED ? ANIMATED_CELL_PITCH : CELL_PITCH;
  // At step 0 the cells lie on one spot; at step 4 with a pitch of 108 they are 54 apart.
  const int spacing = settled ? pitch : static_cast<int>(panel.PanelSlideStep) * pitch / static_cast<int>(PANEL_SLIDE_STEPS);
  const int y = cells.y + 2;
  // Drawn from the last to the first, so that where these six still overlap the lower number lies
  // on top.
  for (int n = CELLS_PER_FLASH - 1; n >= 0; --n) DrawFlashImage(buffer, cells, n, cells.x + n * spacing, y, DRAW_PLAIN);
  if (tab == PANEL_TAB_ANIMATED) {
    DrawImageAt(buffer, S1().Icons[ICON_NO_ANIMATION_CELL].Name, cells.x + CELLS_PER_FLASH * spacing, y, DRAW_PLAIN);
  }
  if (settled) return;
  const std::uint32_t step = panel.PanelSlideStep + 1;
  // The slide takes eight paints, steps 0 to 7; the eighth marks the tab as settled and leaves
  // step 0 for the next slide.
  if (step >= PANEL_SLIDE_STEPS) {
    panel.PanelSlideStep = 0;
    panel.PanelSettledTab = tab;
  } else {
    panel.PanelSlideStep = step;
  }
}

void DrawSelectedTab(std::uint16_t* buffer) {
  const std::uint32_t tab = Panel().PanelTab;
  // Comes before the drawing, so the knob is painted where the pen is now.
  FollowColourDrag();
  DrawMarker(buffer, tab);
  if (tab == PANEL_TAB_COLOUR && Panel().ColourBarMode != COLOUR_CELLS) {
    DrawColourBar(buffer);
    return;
  }
  if (tab >= PANEL_TAB_STATIC && tab <= PANEL_TAB_COLOUR) DrawCells(buffer, tab);
}

void DrawCaptions(std::uint16_t* buffer) {
  const int fontSize = S1().Texts[TEXT_FIRST_TAB_CAPTION].FontSize;
  for (std::uint32_t tab = 1; tab <= 4; ++tab) {
    const SkinIcon& button = TabButton(tab);
    DD_DrawTexture(buffer, {button.x + 10, button.y + 32, button.x + 110, button.y + 40 + fontSize}, 0,
                   PANEL_SLOT_FIRST_CAPTION + static_cast<int>(tab) - 1);
  }
}

void DrawPressedCell(std::uint16_t* buffer) {
  const std::uint32_t id = Pen().HighlightButton;
  // Tab buttons have lower ids and get no pressed mark.
  if (id < CellIdsOf(PANEL_TAB_STATIC).First || id > LAST_PANEL_ID) return;
  const ButtonRect& cell = RadioSkin().PanelCellRects[id - FIRST_PANEL_ID];
  const int icon = Panel().PanelTab == PANEL_TAB_ANIMATED ? ICON_ANIMATED_CELL_PRESSED : ICON_CELL_PRESSED;
  DrawImageAt(buffer, S1().Icons[icon].Name, cell.left, cell.top + 10, DRAW_BLENDED);
}

// The wait after a theme change: the save when it is due, the box with its animation and caption,
// its end 3000 ms after the last paint before the change.
void DrawThemeWait(std::uint16_t* buffer) {
  PanelState& panel = Panel();
  const std::uint32_t now = kernel::TickCount();
  if (!ThemeWaitRunning()) {
    // A theme chosen back to the one shown has no wait, but the launcher holds the other one.
    if (panel.ThemeSavePending) {
      SaveChosenTheme();
      panel.ThemeSavePending = 0;
      panel.ThemeChosen = 0;
    }
    panel.ThemeWaitStart = now;
    return;
  }
  if (panel.ThemeSavePending) SaveChosenTheme();
  Radio().BackgroundSaved = 0;
  panel.ThemeSavePending = 0;
  const RadioSection& s2 = SkinSectionOf(2);
  const SkinIcon& box = s2.Icons[10];
  DrawIcon(buffer, box, DRAW_BLENDED);
  std::uint32_t frame = Radio().AnimFrame;
  // Runs from 0 to 15 and starts over. Frame 13 is image 1 of FLASH 7, as 13 / 6 = 2 and 13 % 6 =
  // 1.
  frame = frame >= WAIT_FRAMES - 1 ? 0 : frame + 1;
  Radio().AnimFrame = frame;
  const SkinFlash& first = s2.Flashes[WAIT_FLASH];
  DrawFlashImage(buffer, s2.Flashes[WAIT_FLASH + static_cast<int>(frame) / CELLS_PER_FLASH],
                 static_cast<int>(frame) % CELLS_PER_FLASH, box.x + first.x, box.y + first.y, DRAW_BLENDED);
  DD_DrawTexture(buffer, {box.x, box.y + 140, box.x + 204, box.y + 206}, 1, PANEL_SLOT_THEME_WAIT);
  // The unsigned difference stays right when the tick count wraps.
  if (now - panel.ThemeWaitStart > THEME_WAIT_MS) {
    panel.ShownTheme = static_cast<std::uint8_t>(Started().ConfigCopy.ColourIndex);
    panel.ThemeChosen = 0;
  }
  // Keeps the animation going. It is set after the end of the wait too, so that one more paint
  // removes the box.
  Screens().RedrawFlag = 1;
}

void StartAfresh() {
  PanelState& panel = Panel();
  RadioScreenState& radio = Radio();
  // Skipped once PanelUsedBefore is set below. Clearing OverlayTextures here sends this paint
  // through the second block as well.
  if (!radio.PanelUsedBefore) {
    panel.PanelTab = PANEL_TAB_STATIC;
    radio.Texts.OverlayTextures = 0;
    panel.PanelSettledTab = 0;
    radio.AnimFrame = 0;
    panel.PanelSlideStep = 0;
    panel.ShownTheme = static_cast<std::uint8_t>(Started().ConfigCopy.ColourIndex);
  }
  // Zero means that this opening still has to make its textures; the 2 set at the end keeps the
  // following paints from doing it again. The selected tab is left alone here, so a later opening
  // can show it again.
  if (radio.Texts.OverlayTextures == 0) {
    radio.AnimFrame = 0;
    panel.ShownTheme = static_cast<std::uint8_t>(Started().ConfigCopy.ColourIndex);
    panel.ThemeChosen = 0;
    panel.ThemeWaitStart = 0;
    radio.Pty.SelectedRow = 0;
    radio.PanelUsedBefore = 1;
    panel.ColourBarMode = COLOUR_CELLS;
    MakePanelTextures();
    radio.Texts.OverlayTextures = 2;
  }
}

}  // namespace

// Both ends belong to the range. An unknown tab gives 0 to 0, which holds no cell.
CellIds CellIdsOf(std::uint32_t tab) {
  switch (tab) {
    case 1: return {34, 39};
    case 2: return {40, 46};
    case 3: return {47, 52};
    case 4: return {53, 58};
    default: return {0, 0};
  }
}

const SkinIcon& TabButton(std::uint32_t tab) {
  // The caller must pass 1 to 4, as the number becomes an index without a test.
  return S1().Buttons1[static_cast<std::size_t>(PANEL_FIRST_TAB_BUTTON) + tab - 1];
}

ButtonRect ColourBarRect() {
  const SkinIcon& tab4 = TabButton(PANEL_TAB_COLOUR);
  const std::int32_t left = S1().Icons[ICON_COLOUR_BAR].x + tab4.x;
  return {left, tab4.y, left + BAR_TOUCH_WIDTH, tab4.y + BAR_TOUCH_HEIGHT};
}

void DrawSettingsPanel(std::uint16_t* buffer) {
  // Tells the screen below that its textures are gone, so that it rebuilds them once the panel is
  // closed.
  Radio().Texts.TextureOwner = TEXTURES_TAKEN_OVER;
  // An open panel counts as touched at every paint.
  Pen().LastTouchTick = kernel::TickCount();
  StartAfresh();
  DrawIcon(buffer, S1().Icons[ICON_PANEL], DRAW_BLENDED);
  const std::uint32_t selected = Panel().PanelTab;
  for (std::uint32_t tab = 1; tab <= 4; ++tab) {
    if (tab == selected) continue;
    const SkinIcon& button = TabButton(tab);
    DrawImageAt(buffer, TabButton(1).Name, button.x, button.y, DRAW_BLENDED);
  }
  DrawSelectedTab(buffer);
  DrawCaptions(buffer);
  DrawPressedCell(buffer);
  if (Panel().PanelSettledTab == Panel().PanelTab) Screens().RedrawFlag = 1;
  // Comes last, so the waiting box lies over the rest of the panel.
  DrawThemeWait(buffer);
}

}  // namespace tuner
