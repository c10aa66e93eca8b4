#include "bluetooth/bt_timers.h"

#include "bluetooth/bt_state.h"
#include "bluetooth/phone/dial_keys.h"
#include "bluetooth/link_timers.h"
#include "bluetooth/mirror/hid_calibration.h"
#include "bluetooth/mirror/mirror_links.h"
#include "bluetooth/mirror/upload_reception.h"
#include "bluetooth/module/handshake.h"
#include "bluetooth/module/music_replies.h"
#include "bluetooth/module/phonebook_replies.h"
#include "bluetooth/program_frame.h"
#include "bluetooth/upgrade/dfu_thread.h"
#include "bluetooth/upgrade/upgrade_state.h"
#include "platform/win/timers.h"
#include "platform/win/window.h"

namespace bluetooth {
namespace {

win::Hwnd BluetoothWindow() { return win::FindWindowByName(u"", u"Bluetooth"); }

}  // namespace

void SetBtTimer(std::uint32_t id, std::uint32_t periodMs) { win::SetWindowTimer(BluetoothWindow(), id, periodMs); }

void KillBtTimer(std::uint32_t id) { win::KillWindowTimer(BluetoothWindow(), id); }

void ArmOnce(std::uint32_t& armed, std::uint32_t id, std::uint32_t periodMs) {
  if (armed) return;
  armed = 1;
  SetBtTimer(id, periodMs);
}

void KillArmed(std::uint32_t& armed, std::uint32_t id) {
  if (!armed) return;
  armed = 0;
  KillBtTimer(id);
}

void OnTimerMessage(std::uint32_t id) {
  OnAppTimer(id);
  if (id == TIMER_AUTO_CONNECT) AutoReconnect();
}

void OnAppTimer(std::uint32_t id) {
  if (OnLinkTimer(id) || OnMirrorLinkTimer(id) || OnUploadTimer(id)) return;
  BtState& bt = Bt();
  switch (id) {
    case TIMER_LONG_PRESS:
      LongPressPlus();
      break;
    case TIMER_PHONEBOOK_PAGE:
      OnPhonebookPageTimer();
      break;
    case TIMER_AUTO_PLAY:
      OnAutoPlayTimer();
      break;
    case TIMER_TRACK_QUERY:
      OnTrackQueryTimer();
      break;
    case TIMER_MUSIC_KEY:
      KillBtTimer(id);
      bt.MusicKeyBusy = 0;
      bt.CallKeyBusy = 0;
      break;
    case TIMER_CALL_KEY:
      KillBtTimer(id);
      bt.CallKeyBusy = 0;
      break;
    case TIMER_ENTER_MAIN:
      KillBtTimer(id);
      EnterMainScreen();
      break;
    case TIMER_MODULE_RESET:
      OnModuleResetTimer();
      break;
    case TIMER_START_HANDSHAKE:
      SendModuleCommand("so\r\n");
      break;
    case TIMER_PROMPT_REPEAT:
      OnPromptRepeatTimer();
      break;
    case TIMER_UPGRADE_RETRY:
      OnUpgradeRetryTimer();
      break;
    case TIMER_HANDSHAKE_STEP:
      RepeatHandshakeStep();
      break;
    default:
      break;
  }
}

}  // namespace bluetooth
