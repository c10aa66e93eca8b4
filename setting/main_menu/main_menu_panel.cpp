/*
 * Draws the panel while it slides and while it is open, one step per paint. DrawSlidingPanel moves
 * PanelY until the state becomes PANEL_OPEN or PANEL_DOCK, and its last opening paint saves the
 * bare panel as the screen image. DrawOpenPanel restores that image each time and lays the close
 * button, marks, icons, dragged icon, alert and status overlay over it. It also runs the edit
 * mode, so touch and swap state change in the middle of a paint and the order of its steps
 * matters.
 */
#include "setting/main_menu/main_menu_panel.h"

#include "framework/app_state.h"
#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/draw_modes.h"
#include "platform/pixbase/screen_image.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/surfaces.h"
#include "setting/button_rects.h"
#include "setting/home_skin.h"
#include "setting/main_menu/main_menu_actions.h"
#include "setting/main_menu/main_menu_alert.h"
#include "setting/main_menu/main_menu_edit.h"
#include "setting/main_menu/main_menu_icons.h"
#include "setting/main_menu_state.h"
#include "setting/status_overlay.h"

namespace setting {
namespace {

inline constexpr std::size_t FIRST_LABELLED_POSITION = 6;
inline constexpr std::size_t MARK_SEARCH_ACTIVE_10 = 12;  // positions searched for ActiveSource 10

// The label of a panel icon drawn with its top at y stays on the screen.
bool LabelOnScreen(std::int32_t y) {
  // The same box as DrawIcon's, so that a label reaching past the lower edge is left out during
  // the slide.
  const std::int32_t top = y + 94;
  const std::int32_t bottom = top + Skin().HomeSection.Text[3].FontSize + 28;
  return top < pixbase::kScreenHeight && bottom < pixbase::kScreenHeight;
}

void DrawMark(std::uint16_t* buffer, SlotPoint at) {
  const SkinIcon& mark = Skin().HomeSection.Icon[0];
  DD_DrawUiObject(buffer, 0, mark.Name, at.x, at.y, pixbase::kDrawBlend);
}

// One glide step of an icon between two points; true when this was its last step.
bool GlideStep(SharedWord<std::uint32_t>& step, SlotPoint source, SlotPoint target, SlotPoint& drawn) {
  // The step is used before it is raised, so a glide takes six paints, n = 0..5, and the last
  // draws the icon at its target. The step then returns to 0 for the next glide.
  const int n = static_cast<int>(step.load());
  drawn = {GlidePoint(source.x, target.x, n), GlidePoint(source.y, target.y, n)};
  Screens().RedrawFlag = 1;
  if (n >= GLIDE_LAST_STEP) {
    step = 0;
    return true;
  }
  step = static_cast<std::uint32_t>(n + 1);
  return false;
}

}  // namespace

// From 400 the panel goes to 200 - 125 = 75, then to 9, then to -3, which the caller takes as
// open. The 5 carries it past 0, where halving alone would stop.
std::int32_t NextOpeningY(std::int32_t y) { return static_cast<std::int32_t>(y / 2 - (0.3 * y + 5)); }

// With a gap of 100 the step is 35 + 50 = 85; with the remaining 15 it is 9 + 7 = 16, one past the
// closed position. The 5 makes sure that the caller's "greater than" is reached.
std::int32_t NextClosingY(std::int32_t y) {
  const std::int32_t gap = PANEL_Y_CLOSED - y;
  return y + static_cast<std::int32_t>(0.3 * gap + 5) + gap / 2;
}

void DrawSlidingPanel(std::uint16_t* buffer) {
  ScreenState& s = Screens();
  MainMenuState& m = MainMenu();
  const HomeSectionRecords& home = Skin().HomeSection;
  // A bubble is placed at a resting slot, so an alert does not outlast the start of a slide.
  ClearAlert();
  const bool opening = s.HomePanelState == PANEL_OPENING;
  bool opened = false;
  if (opening) {
    const std::int32_t next = NextOpeningY(m.PanelY);
    if (next < 0) {
      m.PanelY = 0;
      s.HomePanelState = PANEL_OPEN;
      opened = true;
    } else {
      m.PanelY = next;
    }
  } else {
    const std::int32_t next = NextClosingY(m.PanelY);
    if (next > PANEL_Y_CLOSED) {
      m.PanelY = PANEL_Y_CLOSED;
      s.HomePanelState = PANEL_DOCK;
    } else {
      m.PanelY = next;
    }
  }
  const std::int32_t y = m.PanelY;
  DD_DrawUiObject(buffer, 0, home.Icon[1].Name, home.Icon[1].x, y, pixbase::kDrawBlend);
  DD_DrawUiObject(buffer, 0, home.Icon[2].Name, home.Icon[2].x, home.Icon[2].y + y, pixbase::kDrawBlend);
  // Saved after the background and before the button and icons. Anything drawn earlier would stay
  // in every open paint, even under an icon that has been dragged away.
  if (opened) DD_SaveScreenImage(buffer);
  const SkinIcon& close = home.Button1[25];
  DD_DrawUiObject(buffer, 0, opening ? close.Name : home.Button1[6].Name, close.x, close.y + y, pixbase::kDrawBlend);
  for (std::size_t position = 0; position < ICON_POSITIONS; ++position) {
    const SkinIcon& slot = home.Button1[7 + position];
    DrawIcon(buffer, m.IconOrder[position], slot.x, slot.y + y,
             position >= FIRST_LABELLED_POSITION && LabelOnScreen(slot.y + y));
  }
}

void DrawOpenPanel() {
  TouchState& t = Touch();
  MainMenuState& m = MainMenu();
  const HomeSectionRecords& home = Skin().HomeSection;
  std::uint16_t* buffer = DD_GetBufferAddr();
  DD_RestoreScreenImage(buffer);
  // Comes before the drawing because it starts or ends the drag, which decides whether an icon is
  // left out of its slot.
  const bool onButton = CheckHoldAndDistance();
  const PenPoint pen = App().LastPenPoint.load();

  const SkinIcon& close = home.Button1[25];
  DD_DrawUiObject(buffer, 0, close.Name, close.x, close.y, pixbase::kDrawBlend);

  const std::uint32_t pressed = t.PressedId;
  const bool pressedIcon = t.PenIsDown && pressed >= ID_PANEL_FIRST && pressed <= ID_PANEL_LAST && TypeAtId(pressed) != 0;
  // A pressed or dragged icon gets the mark itself further down, so at most one mark is drawn in a
  // paint.
  if (!m.SourceTapped && !pressedIcon && !onButton) {
    const std::uint8_t active = Status().ActiveSource;
    const std::uint8_t marked = MarkedType(active);
    const std::size_t searched = active == 10 ? MARK_SEARCH_ACTIVE_10 : ICON_POSITIONS;
    // Empty positions hold 0, so a marked type of 0 must skip the search or it would match one of
    // them.
    for (std::size_t position = 0; marked != 0 && position < searched; ++position) {
      if (m.IconOrder[position] == marked) {
        DrawMark(buffer, SlotOfId(ID_PANEL_FIRST + static_cast<std::uint32_t>(position)));
        break;
      }
    }
  }
  // The pen must still be on the button it pressed; sliding off takes the highlight away.
  if (t.PenIsDown && !t.HomeDragActive && pressed != 0 && MainMenuIdAt(pen.x, pen.y) == pressed) {
    if (pressed == ID_CLOSE_PANEL) {
      DD_DrawUiObject(buffer, 0, home.Flag[1].Name0, close.x, close.y, pixbase::kDrawBlend);
    } else if (TypeAtId(pressed) != 0) {
      DrawMark(buffer, SlotOfId(pressed));
    }
  }

  for (std::size_t position = 0; position < ICON_POSITIONS; ++position) {
    const std::uint32_t id = ID_PANEL_FIRST + static_cast<std::uint32_t>(position);
    // The dragged icon is drawn after the loop, so that it lies over all the others.
    if (t.HomeDragActive && id == t.PressedId) continue;
    SlotPoint drawn = SlotOfId(id);
    // IconOrder already has the displaced icon at SwapToId; only its drawing still travels from
    // SwapFromId.
    if (m.SwapActive && id == m.SwapToId) {
      if (GlideStep(m.SwapStep, SlotOfId(m.SwapFromId), SlotOfId(m.SwapToId), drawn)) {
        m.SwapActive = 0;
        m.SwapFromId = 0;
        m.SwapToId = 0;
      }
    } else if (id == t.PressedId && (m.DragIconX != 0 || m.DragIconY != 0)) {
      if (GlideStep(m.SnapStep, {m.DragIconX, m.DragIconY}, SlotOfId(id), drawn)) {
        m.DragIconX = 0;
        m.DragIconY = 0;
      }
    }
    DrawIcon(buffer, m.IconOrder[position], drawn.x, drawn.y, position >= FIRST_LABELLED_POSITION);
  }

  if (t.HomeDragActive) {
    if (t.PressedId == ID_CLOSE_PANEL) {
      DD_DrawUiObject(buffer, 0, home.Flag[1].Name0, close.x, close.y, pixbase::kDrawBlend);
    } else if (t.PressedId >= ID_PANEL_FIRST && t.PressedId <= ID_PANEL_LAST) {
      FollowPen();
      const std::uint8_t type = TypeAtId(t.PressedId);
      if (type != 0) {
        const SlotPoint at{m.DragIconX, m.DragIconY};
        DrawMark(buffer, at);
        DrawIcon(buffer, type, at.x, at.y, t.PressedId - ID_PANEL_FIRST >= FIRST_LABELLED_POSITION);
      }
    }
  }
  HoverAndSwap();
  // Runs once the icons are in the buffer, since it saves and restores their pixels. The popup
  // comes after it, to lie over icons and bubble.
  RunAlert(buffer);
  if (m.AlertPopup) DrawMainMenuPopup(buffer);
  DrawStatusOverlay(buffer, Status().OverlayByte);
  DD_ReleaseBuffer();
  DD_Show();
  // The next closing slide starts from this value.
  m.PanelY = 0;
}

}  // namespace setting
