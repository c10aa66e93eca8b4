/*
 * Keeps status, screen data, screen state and touch state in one static object made on first use,
 * and hands out references, so all callers work on the same data.
 */
#include "setting/setting_state.h"

#include "setting/eq/eq_screen_state.h"
#include "setting/general/general_tab1_state.h"
#include "setting/general_state.h"
#include "setting/language/language_state.h"
#include "setting/main_menu_state.h"
#include "setting/sound_page_state.h"

namespace setting {
namespace {

struct AllState {
  StatusBlock status;
  ScreenData data;
  ScreenState screens;
  TouchState touch;
};

AllState& State() {
  static AllState state;
  return state;
}

}  // namespace

StatusBlock& Status() { return State().status; }
ScreenData& Data() { return State().data; }
ScreenState& Screens() { return State().screens; }
TouchState& Touch() { return State().touch; }

// Assigns fresh values in place, so references obtained earlier stay valid. The states held
// outside AllState need their own reset calls.
void ResetSettingState() {
  AllState& state = State();
  state.status = StatusBlock{};
  state.data = ScreenData{};
  state.screens = ScreenState{};
  state.touch = TouchState{};
  ResetMainMenuState();
  ResetEqScreenState();
  ResetSoundPageState();
  ResetGeneralScreenState();
  ResetLanguageScreenState();
  ResetTab1State();
}

}  // namespace setting
