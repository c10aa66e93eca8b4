/*
 * Turns a request for a redraw into at most one call of a screen's renderer. A paint is due when
 * either flag is set; it then needs the display library's agreement on who is in front, and last a
 * renderer for the current screen. The redraw flag is cleared before the renderer runs, because a
 * renderer may set it again to get the next pass.
 */
#include "tuner/paint_dispatch.h"

#include "framework/comm_map_layout.h"
#include "platform/pixbase/front_registration.h"
#include "platform/pixbase/surfaces.h"
#include "tuner/browser/browser_screen.h"
#include "tuner/diagnostic/diagnostic_page.h"
#include "tuner/media_status/media_status_screen.h"
#include "tuner/now_playing/now_playing_screen.h"
#include "tuner/panel/settings_screen.h"
#include "tuner/radio/radio_screen.h"
#include "tuner/tuner_screens.h"
#include "tuner/tuner_start.h"
#include "tuner/upgrade/upgrade_menu.h"
#include "tuner/upgrade/upgrade_progress.h"
#include "tuner/wave/wave_screen.h"

namespace tuner {

Renderer RendererOf(std::uint32_t screen) {
  switch (screen) {
    case SCREEN_RADIO: return DrawRadioScreen;
    case SCREEN_WAVE: return DrawWaveScreen;
    case SCREEN_SETTINGS: return DrawSettingsScreen;
    case SCREEN_UPGRADE_PROGRESS: return DrawUpgradeProgress;
    case SCREEN_UPGRADE_MENU: return DrawUpgradeMenu;
    case SCREEN_DIAGNOSTICS: return DrawDiagnosticPage;
    case SCREEN_NOW_PLAYING: return DrawNowPlaying;
    case SCREEN_BROWSER: return DrawBrowserList;
    case SCREEN_MEDIA_STATUS: return DrawMediaStatus;
    default:
      return nullptr;
  }
}

void PaintCurrentScreen() {
  ScreenState& screens = Screens();
  // AnimationFlag is only read here, so while it stays set each pass tries to paint.
  if (screens.RedrawFlag == 0 && screens.AnimationFlag == 0) return;
  // Taken before the checks: a request made while another program is in front is dropped.
  screens.RedrawFlag = 0;
  // The program is the high byte and the mode the low one, so a changed mode alone also holds the
  // paint back until the library reports it.
  const std::uint16_t ownAppId = static_cast<std::uint16_t>(PROGRAM_TUNER * 0x100u + screens.CurrentModeCode);
  if (DD_GetRegisterAppId() != ownAppId || DD_GetInitState() == 0) return;
  if (const Renderer renderer = RendererOf(screens.CurrentScreen)) renderer();
}

}  // namespace tuner
