/*
 * Turns a pen release into an action by testing the release point again and comparing its id with
 * the one kept from pen down. RunAction then routes the id by call state, view and page, and
 * RunViewButton takes what is left.
 */
#include "bluetooth/touch/dispatch_button.h"

#include "bluetooth/bt_state.h"
#include "bluetooth/bt_timers.h"
#include "bluetooth/command_table.h"
#include "bluetooth/phone/dial_keys.h"
#include "bluetooth/program_frame.h"
#include "bluetooth/touch/button_hit.h"

namespace bluetooth {
namespace {

constexpr std::uint8_t VOLUME_MUTED = 0x80;

// A call has first claim on its ids; others fall through, so id 2 still reaches the back key and
// can close the keypad.
void RunAction(std::uint32_t id) {
  BtState& bt = Bt();
  if (bt.Status.CallState != CallIdle) {
    if (bt.Views.InCallKeypad && id >= 5 && id <= 16) {
      DtmfKey(id);
      return;
    }
    if (id == 17 || id == 19 || id == 21 || id == 22) {
      CallButton(id);
      return;
    }
  }
  if (id >= 9 && id <= 23 && bt.MainView == PhoneView) {
    if (bt.PhonePage == DialPage || bt.PhonePage == DialPageShown) {
      DialPageKey(id);
      return;
    }
    if (bt.PhonePage == FavouritesPage && bt.Pages.FavouriteEditing == 1) {
      EditorKey(id);
      return;
    }
  }
  RunViewButton(id);
}

}  // namespace

void DispatchMainButton() {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  const std::uint32_t releaseId = ButtonAt(p.PenPoint.x, p.PenPoint.y, HitPass::Release);
  const bool matches = p.PressedButton == releaseId;
  // Empty space at both ends matches as 0 = 0, yet still counts as a miss here.
  if ((!matches || releaseId == 0) && (bt.Status.McuBytes[MCU_VOLUME_BYTE] & VOLUME_MUTED)) SendGroup08(CMD_MUTED_MISS);
  if (!matches) return;
  KillBtTimer(TIMER_LONG_PRESS);
  const std::uint32_t id = p.PressedButton;
  if (bt.CurrentScreen == SCREEN_MAIN && id >= 1 && id <= 48) RunAction(id);
  p.PressedButton = 0;
}

}  // namespace bluetooth
