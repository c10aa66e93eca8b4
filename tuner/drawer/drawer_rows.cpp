/*
 * Draws the rows of a sliding drawer, its scroll bar and its options panel into the frame buffer.
 * The vertical position comes from DrawerFirstItem and ScrollOffset, which the list's step leaves
 * behind; slideX shifts rows and bar sideways with the drawer. Rows may run up into the band above
 * them, so the band's pixels are saved first and put back over them. The panel counts its own
 * slide steps as it is drawn and asks for paints until it stands still or is gone.
 */
#include "tuner/drawer/drawer_rows.h"

#include <cstdlib>

#include "platform/pixbase/backup.h"
#include "platform/pixbase/brush_rect.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/text_texture.h"
#include "tuner/drawer/drawer_list.h"
#include "tuner/drawer/drawer_state.h"
#include "tuner/drawer/drawer_texts.h"
#include "tuner/drawer/function_drawer.h"
#include "tuner/pen_state.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_state.h"
#include "tuner/skin_draw.h"
#include "tuner/status_block.h"
#include "tuner/tuner_screens.h"

namespace tuner {
namespace {

constexpr int BAND_BACKUP = 0;
constexpr std::uint16_t SCROLL_TRACK = 0x31A6, SCROLL_SHADE = 0x0000, SCROLL_THUMB = 0xFFFF;
constexpr std::uint32_t SUB_PANEL_STEPS = 10;
constexpr std::uint8_t SEVEN_ITEMS = 2;

const RadioSection& S1() { return SkinSectionOf(1); }
// Takes an index from 0, while the pen state numbers buttons from 1.
const SkinIcon& Button(int index) { return S1().Buttons1[static_cast<std::size_t>(index)]; }
const SkinText& Text(int index) { return S1().Texts[static_cast<std::size_t>(index)]; }
int FontSize() { return Text(TEXT_DRAWER_ROW).FontSize; }
int Abs(std::int32_t value) { return static_cast<int>(std::abs(value)); }

bool OptionOn() { return (Status().IndicatorFlags[1] & 0x10) != 0; }

void DrawCaption(std::uint16_t* buffer, int slideX, int top, std::uint32_t item) {
  if (item > DrawerMaxFirst() + 3) return;  // beyond the last item, at the rubber band
  const int left = Text(TEXT_DRAWER_ROW).x + slideX;
  DD_DrawTexture(buffer, {left, top, left + 100, top + FontSize()}, 0, DrawerCaptionSlot(item));
}

void DrawCaptions(std::uint16_t* buffer, int slideX, std::int32_t off, std::uint32_t first) {
  // The four resting rows show items first to first + 3, each 8 pixels above its text position in
  // the skin.
  for (int k = 0; k < 4; ++k) DrawCaption(buffer, slideX, Text(8 + k).y + off - 8, first + static_cast<std::uint32_t>(k));
  if (!DrawerListLong()) return;
  // While the rows stand above their places a fifth one comes in from below, one 80-pixel row
  // further down: 80 - 8 = 72.
  if (off < 0) DrawCaption(buffer, slideX, Text(11).y + off + 72, first + 4);
  // The row coming in from above stands at -80 - 8 = -88, and exists only when an item precedes
  // the first.
  if (off > 0 && first >= 2) DrawCaption(buffer, slideX, Text(8).y + off - 88, first - 1);
}

// Each label travels with its item: when `first` grows by 1, its row index falls by 1. For the
// upper label, first 1 to 4 gives 3, 2, 1, 0; for the lower one, 4, 3, 2, 1.
void DrawValueLabels(std::uint16_t* buffer, int slideX, std::int32_t off, int first) {
  const int x = Text(TEXT_DRAWER_ROW).x + slideX;
  const int top3 = Text(TEXT_DRAWER_ROW + Abs(first - 4)).y + off - 36;
  DD_DrawTexture(buffer, {x + 190, top3, x + 290, top3 + FontSize() + 80}, 1,
                 OptionOn() ? DRAWER_SLOT_ITEM3_ON : DRAWER_SLOT_ITEM3_OFF);
  const int top4 = Text(TEXT_DRAWER_ROW + Abs(first - 5)).y + off - 8;
  DD_DrawTexture(buffer, {x + 60, top4, x + 160, top4 + FontSize()}, 0,
                 DrawerListLong() ? DRAWER_SLOT_ITEM4_ON : DRAWER_SLOT_ITEM4_OFF);
}

// Image 0 of the flag means on and image 1 off. The mark follows its row button vertically and the
// drawer horizontally.
void DrawMark(std::uint16_t* buffer, int slideX, std::int32_t off, int rowButton, bool on) {
  const SkinFlag& marks = S1().Flags[FLAG_DRAWER_MARKS];
  DrawFlagImage(buffer, marks, on ? 0 : 1, marks.x + S1().Icons[ICON_DRAWER].x + slideX,
                Button(rowButton).y + marks.y + off, DRAW_BLENDED);
}

}  // namespace

// Two areas of 230 by 74 pixels with a gap of 2 between them. They are taken from the panel's
// resting place, so they match the picture only when the panel is fully shown.
OptionRects DrawerOptionRects() {
  const SkinIcon& panel = S1().Icons[ICON_OPTIONS];
  return {panel.x, panel.x + 230, panel.y + 76, panel.y + 150, panel.y + 152, panel.y + 226};
}

void DrawDrawerOptions(std::uint16_t* buffer) {
  RadioScreenState& radio = Radio();
  DrawerState& drawer = Drawer();
  const SkinIcon& panel = S1().Icons[ICON_OPTIONS];
  const SkinIcon& connector = S1().Icons[ICON_OPTIONS_CONNECTOR];
  const int drawerX = S1().Icons[ICON_DRAWER].x;
  const std::uint32_t state = radio.DrawerSubPanel;
  if (state == SUB_PANEL_HIDDEN) return;
  std::uint32_t s = drawer.DrawerSubStep;
  int x = panel.x;
  if (state == SUB_PANEL_SLIDING_IN) {
    s = std::min(s + 1, SUB_PANEL_STEPS);
    // The distance left is the square of the remaining steps, so the panel slows down as it
    // arrives: 81, 64, 49 and so on to 0, at drawerX - 239.
    const int rest = static_cast<int>(SUB_PANEL_STEPS - s);
    x = drawerX + rest * rest - 239;
  } else if (state == SUB_PANEL_SLIDING_OUT) {
    // This step and the one in the switch together advance by 2 per paint: s is 1, 3, 5, 7, 9
    // here, and the panel is hidden after five paints against ten for sliding in.
    ++s;
    const int rest = static_cast<int>(SUB_PANEL_STEPS) - static_cast<int>(s);
    x = panel.x - rest * rest + 239;
  }
  DrawImageAt(buffer, panel.Name, x, panel.y, DRAW_BLENDED);
  // Until OverlayTextures is 2 the panel is drawn without its two captions.
  if (radio.Texts.OverlayTextures == 2) {
    DD_DrawTexture(buffer, {x + 20, panel.y + 94, x + 120, panel.y + 94 + FontSize()}, 1, DRAWER_SLOT_FIRST_OPTION);
    DD_DrawTexture(buffer, {x + 20, panel.y + 168, x + 120, panel.y + 168 + FontSize()}, 1, DRAWER_SLOT_FIRST_OPTION + 1);
  }
  const SkinFlag& marks = S1().Flags[FLAG_DRAWER_MARKS];
  const bool on = OptionOn();
  // The two marks exclude each other: with the option on, the upper row gets image 1 and the lower
  // image 0.
  DrawFlagImage(buffer, marks, on ? 1 : 0, x + 180, panel.y + 100, DRAW_BLENDED);
  DrawFlagImage(buffer, marks, on ? 0 : 1, x + 180, panel.y + 176, DRAW_BLENDED);
  // The connector follows the scrolled row: first 1 leaves it at its skin position, first 3 raises
  // it by 160 pixels.
  const int connectorY = connector.y - DRAWER_ROW_PIXELS * static_cast<int>(radio.DrawerFirstItem) + DRAWER_ROW_PIXELS;
  switch (state) {
    case SUB_PANEL_SLIDING_IN:
      if (s >= 5) DrawImageAt(buffer, connector.Name, drawerX - static_cast<int>(s), connectorY, DRAW_BLENDED);
      if (s >= SUB_PANEL_STEPS) {
        radio.DrawerSubPanel = SUB_PANEL_SHOWN;
        s = 0;
      }
      // Raised on the last step too, so that the panel is painted once more in its shown state.
      Screens().RedrawFlag = 1;
      break;
    case SUB_PANEL_SHOWN:
      DrawImageAt(buffer, connector.Name, connector.x, connectorY, DRAW_BLENDED);
      break;
    default:  // sliding out, twice as fast
      ++s;
      if (s >= SUB_PANEL_STEPS) {
        radio.DrawerSubPanel = SUB_PANEL_HIDDEN;
        // The connector is drawn only in the first paint of the way out, when s is 2; from 4 on it
        // is left out.
        s = 0;
      } else if (s < 4) {
        DrawImageAt(buffer, connector.Name, connector.x + static_cast<int>(s), connectorY, DRAW_BLENDED);
      }
      Screens().RedrawFlag = 1;
      break;
  }
  drawer.DrawerSubStep = s;
}

void DrawDrawerRows(std::uint16_t* buffer, int slideX) {
  const std::int32_t off = Drawer().ScrollOffset;
  const std::uint32_t first = Radio().DrawerFirstItem;
  const int firstRow = static_cast<int>(first);
  const SkinIcon& band = Button(BUTTON_DRAWER_BAND);
  // Must be saved before any row is drawn, or the rows would be part of the saved picture. It is
  // done only when the drawer stands still.
  if (slideX == 0) DD_SaveBackupImg(buffer, {band.x, 0, band.width, band.y + band.height}, BAND_BACKUP);
  PenState& pen = Pen();
  const std::uint32_t pressed = pen.HighlightButton;
  if (pressed >= 21 && pressed <= 24) {
    const SkinIcon& row = Button(static_cast<int>(pressed) - 1);
    DrawImageAt(buffer, row.Name, row.x, row.y + off, DRAW_BLENDED);
    // Cleared after the pressed row was drawn, so even a tap released before this paint is seen
    // once.
    if (!pen.PenIsDown) pen.HighlightButton = BUTTON_NONE;
  }
  const SkinIcon& separator = S1().Icons[ICON_ROW_SEPARATOR];
  for (int k = 0; k < 3; ++k) {
    DrawImageAt(buffer, separator.Name, Button(21 + k).x + slideX, Button(21 + k).y + off, DRAW_BLENDED);
  }
  if (off < 0) DrawImageAt(buffer, separator.Name, Button(23).x + slideX, Button(23).y + off + 80, DRAW_BLENDED);
  if (off > 0) DrawImageAt(buffer, separator.Name, Button(21).x + slideX, Button(21).y + off - 80, DRAW_BLENDED);
  DrawCaptions(buffer, slideX, off, first);
  DrawValueLabels(buffer, slideX, off, firstRow);
  // Hides captions and labels that have scrolled up into the band. The marks come afterwards and
  // are trimmed by the second restore at the end.
  if (off != 0 || first > 1) DD_DrawBackupImg(buffer, BAND_BACKUP);
  DrawMark(buffer, slideX, off, BUTTON_DRAWER_BAND + Abs(firstRow - 5), DrawerListLong());
  if (DrawerListLong() && first > 2) {
    // One more than the number of items. At the end of either list, first 3 of six or 4 of seven,
    // the difference is 4, which puts the mark on the same row button.
    const int last = Status().DrawerFlags == SEVEN_ITEMS ? 8 : 7;
    DrawMark(buffer, slideX, off, BUTTON_DRAWER_BAND + Abs(firstRow - last), (Status().RadioOptionByte & 0x01) != 0);
  }
  if (slideX == 0) DD_DrawBackupImg(buffer, BAND_BACKUP);
}

void DrawDrawerScrollBar(std::uint16_t* buffer, int slideX) {
  const int x = S1().Icons[ICON_DRAWER].x + slideX;
  // While the drawer slides, the bar can lie beyond the right edge; nothing is drawn then.
  if (x + 310 >= pixbase::kScreenWidth) return;
  DD_BrushRect(buffer, {x + 310, 164, x + 314, 452}, SCROLL_TRACK);
  DD_BrushRect(buffer, {x + 314, 164, x + 318, 452}, SCROLL_SHADE);
  if (!DrawerListLong()) return;
  // The thumb has just two places, each 50 pixels high: the top of the track for first item 1 and
  // the bottom for any later one.
  if (Radio().DrawerFirstItem == 1) {
    DD_BrushRect(buffer, {x + 310, 164, x + 314, 214}, SCROLL_THUMB);
  } else {
    DD_BrushRect(buffer, {x + 310, 402, x + 314, 452}, SCROLL_THUMB);
  }
}

}  // namespace tuner
