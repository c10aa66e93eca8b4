/*
 * Holds the single instance of most of Tuner's state blocks and puts all of them, with those kept
 * elsewhere, back to their starting values. Each accessor creates its object on the first call and
 * returns the same one from then on, so threads share it and no start-up order matters.
 */
#include "tuner/tuner_state.h"

#include "tuner/browser_state.h"
#include "tuner/drawer/drawer_state.h"
#include "tuner/firmware_requests.h"
#include "tuner/media_status/media_status_state.h"
#include "tuner/now_playing/now_playing_state.h"
#include "tuner/panel/panel_state.h"
#include "tuner/pen_state.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_state.h"
#include "tuner/radio_texts.h"
#include "tuner/status_block.h"
#include "tuner/tuner_screens.h"
#include "tuner/tuner_start.h"
#include "tuner/upgrade/upgrade_state.h"

namespace tuner {

StatusBlock& Status() {
  static StatusBlock status;
  return status;
}

ScreenState& Screens() {
  static ScreenState state;
  return state;
}

PanelState& Panel() {
  static PanelState state;
  return state;
}

DrawerState& Drawer() {
  static DrawerState state;
  return state;
}

RadioScreenState& Radio() {
  static RadioScreenState state;
  return state;
}

UpgradeState& Upgrade() {
  static UpgradeState state;
  return state;
}

NowPlayingState& NowPlaying() {
  static NowPlayingState state;
  return state;
}

MediaStatusState& MediaStatus() {
  static MediaStatusState state;
  return state;
}

BrowserState& Browser() {
  static BrowserState state;
  return state;
}

PenState& Pen() {
  static PenState state;
  return state;
}

// Assigns in place, so references already taken stay valid. The reset as a whole is not atomic, so
// it belongs before the shell starts or after it has stopped, as the test fixture does.
void ResetTunerState() {
  Status() = StatusBlock{};
  Firmware() = FirmwareState{};
  Upgrade() = UpgradeState{};
  // Not all zero: CurrentModeCode returns to 0xFF.
  Screens() = ScreenState{};
  Pen() = PenState{};
  Radio() = RadioScreenState{};
  Panel() = PanelState{};
  Drawer() = DrawerState{};
  NowPlaying() = NowPlayingState{};
  Browser() = BrowserState{};
  MediaStatus() = MediaStatusState{};
  Started() = StartState{};
  RadioSkin() = RadioSkinTables{};
  TextTable() = RadioTextTable{};
}

}  // namespace tuner
