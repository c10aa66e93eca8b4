/*
 * Paints screen 15 and answers its pen. The first paint resets the shared panel, pen and
 * background state and fades in over the screen image saved just before; later paints draw into
 * the buffer, release it and then show it. On both paths the background comes first, then the
 * panel, the texts and the indicator, with the volume overlay above them. Pen-down and release
 * look for a title key first, and SettingsAction turns an id into a command or hands it to the
 * panel.
 */
#include "tuner/panel/settings_screen.h"

#include "platform/pixbase/screen_image.h"
#include "platform/pixbase/surfaces.h"
#include "platform/pixbase/text_texture.h"
#include "tuner/command_tables.h"
#include "tuner/panel/panel_state.h"
#include "tuner/panel/panel_texts.h"
#include "tuner/panel/panel_touch.h"
#include "tuner/panel/settings_panel.h"
#include "tuner/pen_state.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_state.h"
#include "tuner/radio_text_slots.h"
#include "framework/screen_fade.h"
#include "tuner/skin_draw.h"
#include "tuner/status_block.h"
#include "tuner/status_overlay.h"
#include "tuner/tuner_screens.h"
#include "tuner/tuner_start.h"

namespace tuner {
namespace {

constexpr std::size_t TITLE_KEYS = 3;  // section 1 BUTTON1 0..2: ids 1..3
constexpr std::int32_t TITLE_KEY_MARGIN = 15;
constexpr std::uint32_t SYSFLAG_INDICATOR_STATE = 0x10;  // SystemConfig flag bit 4
constexpr int FEATURE_FLASH = 10;                        // of section 2: the indicator's other looks

bool FeatureKeyShown() { return (Status().RadioFeatureFlags & 0x01) != 0; }
bool IndicatorState() { return (Started().ConfigCopy.FlagWord & SYSFLAG_INDICATOR_STATE) != 0; }

// Widens a copy, so the skin's rectangle keeps its size: a key from 20 to 60 answers from 5 to 75.
ButtonRect TitleKeyRect(std::size_t index) {
  ButtonRect rect = ButtonRectsOf(1)[index];
  rect.top -= TITLE_KEY_MARGIN;
  rect.bottom += TITLE_KEY_MARGIN;
  return rect;
}

std::uint32_t TitleKeyAt(PenPoint point) {
  for (std::size_t i = 0; i < TITLE_KEYS; ++i) {
    if (TitleKeyRect(i).Contains(point.x, point.y)) return static_cast<std::uint32_t>(i + 1);
  }
  return BUTTON_NONE;
}

void DrawIndicator(std::uint16_t* buffer) {
  if (!FeatureKeyShown()) return;
  const SkinFlag& place = SkinSectionOf(1).Flags[2];
  if (IndicatorState()) {
    DrawFlashImage(buffer, SkinSectionOf(2).Flashes[FEATURE_FLASH], 3, place.x, place.y, DRAW_BLENDED);
  } else {
    DrawFlag(buffer, place, 0, DRAW_BLENDED);
  }
}

void DrawPressedKey(std::uint16_t* buffer) {
  const RadioSection& s2 = SkinSectionOf(2);
  PenState& pen = Pen();
  switch (pen.HighlightButton) {
    case 1: DrawFlag(buffer, s2.Flags[0], 1, DRAW_BLENDED); break;
    case 2: DrawFlag(buffer, s2.Flags[1], 1, DRAW_BLENDED); break;
    case 3:
      if (!FeatureKeyShown()) break;
      if (IndicatorState()) {
        DrawFlashImage(buffer, s2.Flashes[FEATURE_FLASH], 4, s2.Flags[2].x, s2.Flags[2].y, DRAW_BLENDED);
      } else {
        DrawFlag(buffer, s2.Flags[2], 1, DRAW_BLENDED);
      }
      break;
    default:
      break;
  }
  // Cleared only after drawing and with the pen up, so a tap shorter than the time between two
  // paints is still seen pressed once. Panel cell ids are cleared here too; the panel was drawn
  // earlier in the same paint.
  if (!pen.PenIsDown) pen.HighlightButton = BUTTON_NONE;
}

// The static background with its title band is drawn once and kept as the saved screen image; the
// animation (tab 2) is drawn at every paint.
void DrawKeptBackground(std::uint16_t* buffer) {
  RadioScreenState& radio = Radio();
  const bool animation = AnimatedBackground() && Panel().PanelTab == PANEL_TAB_ANIMATED;
  if (!animation && radio.BackgroundSaved) {
    DD_RestoreScreenImage(buffer);
    return;
  }
  DrawBackground(buffer);
  // Saved before the panel, clock and indicator are drawn, or they would come back with every
  // restored background. An animated paint leaves the saved image alone.
  if (!animation) {
    DD_SaveScreenImage(buffer);
    radio.BackgroundSaved = 1;
  }
}

void DrawContent(std::uint16_t* buffer, bool firstPaint) {
  const RadioSection& s1 = SkinSectionOf(1);
  if (firstPaint) {
    DrawBackground(buffer);  // the saved screen image is the screen faded from
  } else {
    DrawKeptBackground(buffer);
  }
  DrawSettingsPanel(buffer);
  // Must run before the slot is drawn, or the paint shows the old minute.
  KeepClockSlotCurrent();
  DD_DrawTexture(buffer, SmallTextRect(s1.Texts[TEXT_CLOCK]), 0, SLOT_CLOCK);
  DD_DrawTexture(buffer, SmallTextRect(s1.Texts[TEXT_CAPTION]), 0, PANEL_SLOT_TITLE);
  DrawIndicator(buffer);
}

}  // namespace

void DrawSettingsScreen() {
  ScreenState& screens = Screens();
  PanelState& panel = Panel();
  if (screens.PaintedScreen != SCREEN_SETTINGS || screens.FirstPaintDone == 0) {
    screens.PaintedScreen = SCREEN_SETTINGS;
    Radio().Texts.OverlayTextures = 0;
    panel.PanelTab = PANEL_TAB_STATIC;
    // Equal to no tab, so the cells of tab 1 slide in.
    panel.PanelSettledTab = 0;
    Pen().PanelOpen = 1;
    Pen().DrawerOpen = 0;
    // The image saved next is the old screen, not a background; with 0 here the second paint draws
    // the background and saves it over that image.
    Radio().BackgroundSaved = 0;
    DD_SaveScreenImage(nullptr);
    std::uint16_t* buffer = DD_GetGuiBuffer();
    DrawContent(buffer, true);
    DrawStatusOverlay(buffer, Status().VolumeByte);
    FadeInOverSavedScreen(buffer);
  } else {
    std::uint16_t* buffer = DD_GetBufferAddr();
    DrawContent(buffer, false);
    DrawStatusOverlay(buffer, Status().VolumeByte);
    DrawPressedKey(buffer);
    DD_ReleaseBuffer();
    DD_Show();
  }
  screens.FirstPaintDone = 1;
  screens.RedrawFlag = 1;
}

void SettingsHitTest() {
  const std::uint32_t key = TitleKeyAt(PenPointNow());
  if (key != BUTTON_NONE) {
    Pen().PressedButton = key;
    Pen().HighlightButton = key;
  }
  PanelPenDown();
}

std::uint32_t SettingsReleaseHit() {
  const PenPoint point = PenPointNow();
  // The test works because BUTTON_NONE is 0 and key ids start at 1.
  if (const std::uint32_t key = TitleKeyAt(point)) return key;
  return Pen().PanelOpen ? PanelReleaseHit(point) : BUTTON_NONE;
}

void SettingsAction(std::uint32_t id) {
  switch (id) {
    // The argument is one less than the second byte sent: 3 sends 04.
    case 1: SendCommand08(1); break;  // [08 02]
    case 2: SendCommand08(0); break;  // [08 01]
    case 3: SendCommand08(3); break;  // [08 04]
    default:
      if (id >= FIRST_PANEL_ID && id <= LAST_PANEL_ID) PanelAction(id);
      break;
  }
}

}  // namespace tuner
