/*
 * Turns a held or moved pen into a drag, and a drag that rests over another slot into a swap of
 * two IconOrder entries. DrawOpenPanel calls CheckHoldAndDistance before it draws, FollowPen for
 * the dragged icon and HoverAndSwap after the icons, so a swap shows from the next paint on.
 * FollowPen writes the drag position from which the hover test takes its rectangle. PressedId
 * names the dragged icon throughout and moves with it when two slots are swapped.
 */
#include "setting/main_menu/main_menu_edit.h"

#include <cstdlib>

#include "framework/app_state.h"
#include "platform/kernel/clock.h"
#include "setting/button_rects.h"
#include "setting/home_skin.h"
#include "setting/main_menu/home_id_file.h"
#include "setting/main_menu_state.h"

namespace setting {
namespace {

bool IsPanelIcon(std::uint32_t id) { return id >= ID_PANEL_FIRST && id <= ID_PANEL_LAST; }

bool PenOnPanelButton(std::uint32_t id, PenPoint pen) {
  // The close button is included here; the range check keeps the index within rectangles 0..18.
  if (id < ID_PANEL_FIRST || id > ID_CLOSE_PANEL) return false;
  return PointInRect(ButtonRects().PanelRects[id - ID_PANEL_FIRST], pen.x, pen.y);
}

// The first other panel slot that holds a corner of the dragged icon's inset rectangle; 0 for none.
std::uint32_t SlotUnderDraggedIcon(std::uint32_t dragged) {
  const MainMenuState& m = MainMenu();
  // The first panel slot's size serves for every icon. A width of 100 at x 200 puts the corners at
  // 225 and 275, so a slight overlap with a neighbour does not count. If the corners lie in
  // several slots, the lowest id wins.
  const SkinIcon& size = Skin().HomeSection.Button1[7];
  const std::int32_t left = m.DragIconX + HOVER_INSET;
  const std::int32_t top = m.DragIconY + HOVER_INSET;
  const std::int32_t right = m.DragIconX + size.width - HOVER_INSET;
  const std::int32_t bottom = m.DragIconY + size.height - HOVER_INSET;
  const std::int32_t corners[4][2] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
  for (std::uint32_t id = ID_PANEL_FIRST; id <= ID_PANEL_LAST; ++id) {
    if (id == dragged) continue;
    const HitRect& rect = ButtonRects().PanelRects[id - ID_PANEL_FIRST];
    for (const auto& corner : corners) {
      if (PointInRect(rect, corner[0], corner[1])) return id;
    }
  }
  return 0;
}

}  // namespace

bool CheckHoldAndDistance() {
  TouchState& t = Touch();
  MainMenuState& m = MainMenu();
  // The drag position is left as it is, because DrawOpenPanel starts the released icon's glide
  // from there.
  if (!t.PenIsDown) {
    m.HoverActive = 0;
    t.HomeDragActive = 0;
    return false;
  }
  const PenPoint pen = App().LastPenPoint.load();
  const std::uint32_t id = t.PressedId;
  const bool onPressed = PenOnPanelButton(id, pen);
  if (!t.HomeDragActive) {
    t.HomeHoldTick = kernel::TickCount();
    const std::uint32_t held = t.HomeHoldTick - t.HomePressTick;
    if (held > HOLD_MIN_MS && held < HOLD_MAX_MS && onPressed) t.HomeDragActive = 1;
  }
  // Each axis counts alone: 15 pixels right and 15 down start nothing. A quick pen may already
  // have left its icon, so only the close button still needs the pen on it.
  if (std::abs(pen.x - t.HomePressX) > DRAG_DISTANCE || std::abs(pen.y - t.HomePressY) > DRAG_DISTANCE) {
    if (IsPanelIcon(id) || (id == ID_CLOSE_PANEL && onPressed)) t.HomeDragActive = 1;
  }
  return onPressed || t.HomeDragActive;
}

void FollowPen() {
  const std::uint32_t id = Touch().PressedId;
  if (!IsPanelIcon(id)) return;
  // Panel ids start at 8 and their records at 7, hence id - 1.
  const SkinIcon& slot = Skin().HomeSection.Button1[id - 1];
  const PenPoint pen = App().LastPenPoint.load();
  MainMenuState& m = MainMenu();
  m.DragIconX = pen.x - slot.width / 2;
  m.DragIconY = pen.y - slot.height / 2;
}

void HoverAndSwap() {
  TouchState& t = Touch();
  MainMenuState& m = MainMenu();
  const std::uint32_t dragged = t.PressedId;
  if (!t.HomeDragActive || !IsPanelIcon(dragged)) return;
  const PenPoint pen = App().LastPenPoint.load();
  // With the pen outside all panel buttons the hover time has to start over.
  if (FindRect(ButtonRects().PanelRects, pen.x, pen.y) < 0) m.HoverActive = 0;
  const std::uint32_t slot = SlotUnderDraggedIcon(dragged);
  if (slot == 0) return;
  const std::uint32_t now = kernel::TickCount();
  if (!m.HoverActive) {
    m.HoverStartTick = now;
    m.HoverActive = 1;
    m.HoverSlotId = slot;
  }
  m.HoverLastTick = now;
  // Another slot than the one being timed: the next paint over a slot starts the time anew.
  if (slot != m.HoverSlotId) m.HoverActive = 0;
  if (m.HoverLastTick - m.HoverStartTick <= HOVER_SWAP_MS) return;

  // Dragging id 10 over id 14 exchanges positions 2 and 6. PressedId becomes 14 so that the drag
  // goes on with the same icon, and the displaced one glides from 14 to the freed 10.
  const std::size_t from = dragged - ID_PANEL_FIRST;
  const std::size_t to = slot - ID_PANEL_FIRST;
  const std::uint8_t moved = m.IconOrder[from];
  m.IconOrder[from] = m.IconOrder[to].load();
  m.IconOrder[to] = moved;
  t.PressedId = slot;
  App().PenDownPoint.store(pen);
  m.HoverActive = 0;
  m.SwapActive = 1;
  m.SwapToId = dragged;
  m.SwapFromId = slot;
  m.SwapStep = 0;
  SaveHomeIdFile();
}

std::int32_t GlidePoint(std::int32_t source, std::int32_t target, int step) {
  // 1 - 0.2 n, kept exact for whole steps so a step of 0.4 does not round down below its pixel.
  const double factor = (5 - step) / 5.0;
  // From 100 to 200, step 0 gives 100, step 1 gives 200 - 80 = 120 and step 5 gives 200.
  return static_cast<std::int32_t>(target + (source - target) * factor);
}

}  // namespace setting
