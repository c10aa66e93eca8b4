/*
 * Paints one frame of the main menu. DrawMainMenu sorts out first paints, which remake the text
 * textures, may fade in and start again from the dock, from repeats, which remake just the date
 * texture when the date has changed. Background, clocks and date go down first, then the dock or
 * the sliding panel, then the popup. An open panel leaves early through DrawOpenPanel. Flags in
 * the shared screen and menu state carry over to the next frame.
 */
#include "setting/main_menu/main_menu_renderer.h"

#include <string>

#include "framework/app_state.h"
#include "framework/skin_text_texture.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/draw_modes.h"
#include "platform/pixbase/front_registration.h"
#include "platform/pixbase/screen_image.h"
#include "platform/pixbase/surfaces.h"
#include "platform/pixbase/text_texture.h"
#include "setting/home_skin.h"
#include "setting/init_app.h"
#include "setting/main_menu/home_id_file.h"
#include "setting/main_menu/main_menu_actions.h"
#include "setting/main_menu/main_menu_alert.h"
#include "setting/main_menu/main_menu_clock.h"
#include "setting/main_menu/main_menu_icons.h"
#include "setting/main_menu/main_menu_panel.h"
#include "setting/main_menu_state.h"
#include "setting/screen_paint.h"
#include "setting/setting_objects.h"

namespace setting {
namespace {

inline constexpr int DATE_TEXT_SLOT = 0;

// Stores the date the texture was made for, because DateChanged compares these three fields with
// the status block. Both callers release the slot before they come here.
void MakeDateTexture(const std::u16string& date) {
  MainMenuState& m = MainMenu();
  const StatusBlock& st = Status();
  CreateTextTexture(Skin().HomeSection.Text[0], date.c_str(), 1, DATE_TEXT_SLOT);
  m.DateShownYear = st.YearHigh * 256u + st.YearLow;
  m.DateShownMonth = st.Month.load();
  m.DateShownDay = st.Day.load();
}

bool DateChanged() {
  const MainMenuState& m = MainMenu();
  const StatusBlock& st = Status();
  // The year arrives as two bytes: 7 and 232 give 7 * 256 + 232 = 2024, the same sum
  // MakeDateTexture stores.
  return m.DateShownYear != st.YearHigh * 256u + st.YearLow || m.DateShownMonth != st.Month || m.DateShownDay != st.Day;
}

// The state a first paint starts from: the dock, the panel closed, no alert, drag or glide.
void ResetForFirstPaint() {
  MainMenuState& m = MainMenu();
  Screens().HomePanelState = PANEL_DOCK;
  m.PanelY = PANEL_Y_CLOSED;
  ClearAlert();
  m.DragIconX = 0;
  m.DragIconY = 0;
  m.SwapActive = 0;
  m.SwapFromId = 0;
  m.SwapToId = 0;
  m.SwapStep = 0;
}

void DrawMarkAt(std::uint16_t* buffer, const SkinIcon& slot) {
  const SkinIcon& mark = Skin().HomeSection.Icon[0];
  DD_DrawUiObject(buffer, 0, mark.Name, slot.x, slot.y, pixbase::kDrawBlend);
}

// The order of the calls is the stacking order: marks go down before the icons and lie beneath
// them, and the alert runs last.
void DrawDock(std::uint16_t* buffer) {
  const HomeSectionRecords& home = Skin().HomeSection;
  MainMenuState& m = MainMenu();
  TouchState& t = Touch();
  DD_DrawUiObject(buffer, 0, home.Icon[1].Name, home.Icon[1].x, home.Icon[1].y, pixbase::kDrawBlend);
  const SkinIcon& open = home.Button1[6];
  DD_DrawUiObject(buffer, 0, open.Name, open.x, open.y, pixbase::kDrawBlend);
  m.PanelY = PANEL_Y_CLOSED;
  if (!t.PenIsDown) t.PressedId = 0;

  // The mark looks at position PressedId - 1, also for the open button (panel position 6).
  const std::uint32_t pressed = t.PressedId;
  // An empty slot holds 0 and does not count as a pressed icon, so touching it leaves the active
  // source's mark showing.
  const bool pressedIcon = t.PenIsDown && pressed >= ID_DOCK_FIRST && pressed <= ID_OPEN_PANEL &&
                           m.IconOrder[pressed - ID_DOCK_FIRST] != 0;
  if (!m.SourceTapped && !pressedIcon) {
    const std::uint8_t marked = MarkedType(Status().ActiveSource);
    // Type 0 means nothing to mark. With the order 3, 1, 2 and marked type 1 the loop stops at
    // position 1; a type that sits beyond the dock positions gets no mark here.
    for (std::size_t position = 0; marked != 0 && position < DOCK_POSITIONS; ++position) {
      if (m.IconOrder[position] == marked) {
        DrawMarkAt(buffer, home.Button1[position]);
        break;
      }
    }
  }
  const PenPoint pen = App().LastPenPoint.load();
  // The pen must still be over the button it went down on, so sliding off drops the highlight at
  // the next paint.
  if (t.PenIsDown && !t.HomeDragActive && pressed != 0 && MainMenuIdAt(pen.x, pen.y) == pressed) {
    if (pressed == ID_OPEN_PANEL) {
      DD_DrawUiObject(buffer, 0, home.Flag[1].Name1, open.x, open.y, pixbase::kDrawBlend);
    } else if (TypeAtId(pressed) != 0) {
      DrawMarkAt(buffer, home.Button1[pressed - ID_DOCK_FIRST]);
    }
  }
  for (std::size_t position = 0; position < DOCK_POSITIONS; ++position) {
    DrawIcon(buffer, m.IconOrder[position], home.Button1[position].x, home.Button1[position].y, false);
  }
  RunAlert(buffer);
}

}  // namespace

void DrawMainMenu() {
  ScreenState& s = Screens();
  MainMenuState& m = MainMenu();
  // Coming from another screen clears both flags; either one at 0 is enough to make this a first
  // paint.
  if (s.LastDrawnScreen != SCREEN_MAIN_MENU) {
    s.FirstPaintDone = 0;
    s.StaticLayerSaved = 0;
    s.LastDrawnScreen = SCREEN_MAIN_MENU;
  }
  CheckIconOrder();
  if (s.HomePanelState == PANEL_OPEN) {
    DrawOpenPanel();
    WriteDueIconOrder();
    return;
  }
  DD_SetTextureBgColor(TEXTURE_BACKGROUND);
  const std::u16string date = DateText();
  m.DateTextLength = static_cast<std::int32_t>(date.size());

  ScreenPaint paint;
  paint.firstPaint = s.StaticLayerSaved == 0 || s.FirstPaintDone == 0;
  if (paint.firstPaint) {
    DD_ReleaseAllTexture();
    MakeDateTexture(date);
    const HomeSectionRecords& home = Skin().HomeSection;
    for (int slot = 1; slot <= LABEL_SLOTS; ++slot) {
      CreateTextTexture(home.Text[static_cast<std::size_t>(LABEL_TEXT_OF_SLOT[slot])], nullptr, 1, slot);
    }
    m.SourceTapped = 0;
  } else if (DateChanged()) {
    DD_ReleaseTexture(DATE_TEXT_SLOT);
    MakeDateTexture(date);
  }
  if (paint.firstPaint) {
    paint.fadeIn = DD_GetRegisterLastMode() != NO_FADE_LAST_MODE;
    if (paint.fadeIn) {
      DD_SaveScreenImage(nullptr);
      paint.buffer = DD_GetGuiBuffer();
    } else {
      paint.buffer = DD_GetBufferAddr();
    }
    // Must run before the switch below: it turns a slide left half done into PANEL_DOCK, so a
    // first paint goes through DrawDock.
    ResetForFirstPaint();
  } else {
    paint.buffer = DD_GetBufferAddr();
  }

  Bg_DrawUiObject(paint.buffer, Objects().BackgroundBuffer);
  DrawClocksAndDate(paint.buffer);
  switch (s.HomePanelState) {
    case PANEL_DOCK:
      DrawDock(paint.buffer);
      break;
    case PANEL_OPENING:
    case PANEL_CLOSING:
      DrawSlidingPanel(paint.buffer);
      break;
    default:
      break;
  }
  if (m.AlertPopup) DrawMainMenuPopup(paint.buffer);
  EndScreenPaint(paint);
  s.StaticLayerSaved = 1;
  // A dock or slide paint drops a swap still under way, so its glide cannot carry on when the
  // panel next opens.
  m.SwapActive = 0;
  m.SwapFromId = 0;
  m.SwapToId = 0;
  m.SwapStep = 0;
  // The state is read again here because DrawSlidingPanel may just have ended the slide; while it
  // still runs, the flag asks for the next step.
  if (s.HomePanelState == PANEL_OPENING || s.HomePanelState == PANEL_CLOSING) s.RedrawFlag = 1;
  WriteDueIconOrder();
}

}  // namespace setting
