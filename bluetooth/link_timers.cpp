/*
 * Each timer id leads through OnLinkTimer to one short handler that changes the shared BtState,
 * sends a command or arms a following timer. Chains form that way: PairingLimit puts up the
 * failure and PairFailedShown takes it down, and ConnectWaitOver hands on to ListQuery. Where a
 * timer has an armed flag in BtState, its handler clears the two together. AutoReconnect is a
 * separate entry that OnLinkTimer does not route.
 */
#include "bluetooth/link_timers.h"

#include <cstring>
#include <string>

#include "bluetooth/bt_state.h"
#include "bluetooth/bt_timers.h"
#include "bluetooth/command_table.h"
#include "bluetooth/module/module_port.h"
#include "bluetooth/program_frame.h"
#include "framework/comm_link.h"

namespace bluetooth {
namespace {

constexpr std::uint32_t PAIR_FAILED_MS = 3000;
constexpr std::uint32_t LIST_QUERY_MS = 500;
constexpr std::uint32_t CONNECT_WAIT_AFTER_PAIRING_MS = 25000;
constexpr std::uint32_t AUTO_PLAY_MS = 3000;

// Timers repeat until killed, so a handler meant to run a single time ends its own timer first.
// CallClockTick leaves its timer running and counts on each tick.
void Once(std::uint32_t id) { KillBtTimer(id); }

void PairingLimit() {
  Once(TIMER_PAIRING_LIMIT);
  Bt().Status.ListState = ListPairFailed;
  SetBtTimer(TIMER_PAIR_FAILED, PAIR_FAILED_MS);
}

void PairFailedShown() {
  Once(TIMER_PAIR_FAILED);
  BtState& bt = Bt();
  bt.Status.ListState = ListIdle;
  // The OR keeps bit 0, the hands-free link, and adds bit 1: 0 becomes 2 and 1 becomes 3.
  if (bt.Links.PairedListShown != 0) bt.Status.HfState |= 2;
}

void ConnectWaitOver() {
  Once(TIMER_CONNECT_WAIT);
  BtState& bt = Bt();
  bt.Status.ConnectWait = 0;
  bt.Links.ConnectWaitArmed = 0;
  if (bt.Status.HfState != 1) bt.Status.HfState |= 2;
  // Half a second later ListQuery looks at the state afresh and asks for the list only if none is
  // shown and the hands-free link is still down.
  SetBtTimer(TIMER_LIST_QUERY, LIST_QUERY_MS);
}

void FindConnectedRow() {
  Once(TIMER_CONNECTED_ROW);
  BtState& bt = Bt();
  LinkState& links = bt.Links;
  // The phone view looks for the hands-free phone, any other view for the music device, so the
  // marked row depends on the view in front when the timer fires.
  const char* address = bt.MainView == PhoneView ? links.ConnectedAddress : bt.Music.DeviceAddress;
  // Stays 0 when no address matches; a match in PairedList[0] gives 1. The addresses are 12 raw
  // characters without a terminator, hence memcmp.
  links.ConnectedRow = 0;
  for (std::uint32_t row = 0; row < links.PairedListShown && row < LIST_ROWS; ++row) {
    if (std::memcmp(links.PairedList[row].Address, address, ADDRESS_CHARS) == 0) {
      links.ConnectedRow = static_cast<std::uint8_t>(row + 1);
      break;
    }
  }
}

void ListAgain() {
  Once(TIMER_LIST_AGAIN);
  Bt().Status.ConnectWait = 0;
  SendModuleCommand("qd1\r\n");
}

void PairedShown() {
  Once(TIMER_PAIRED);
  BtState& bt = Bt();
  bt.Status.ListState = ListIdle;
  bt.Status.HfState |= 2;
  bt.Status.ConnectWait = 1;
  const bool linked = (bt.MainView == PhoneView && (bt.Status.HfState & 1)) ||
                      (bt.MainView == MusicView && (bt.MusicLinkState & 1));
  // A link that came up while the result was on show needs no wait. Otherwise ConnectWaitOver ends
  // the wait after 25 seconds.
  if (linked) {
    bt.Status.ConnectWait = 0;
    bt.Links.ConnectWaitArmed = 0;
  } else {
    SetBtTimer(TIMER_CONNECT_WAIT, CONNECT_WAIT_AFTER_PAIRING_MS);
    bt.Links.ConnectWaitArmed = 1;
  }
}

// Timer 8: the ended call gives way to idle, with the music view again on the Bluetooth music
// source.
void BackToIdle() {
  BtState& bt = Bt();
  StatusBlock& status = bt.Status;
  bt.Links.CallClockArmed = 0;
  KillBtTimer(TIMER_CALL_CLOCK);
  status.CallState = CallIdle;
  bt.PhonePage = 0;
  status.CallMinutes = status.CallSeconds = 0;
  bt.CallTimeShown = 0;
  std::memset(status.CallerName, 0, sizeof status.CallerName);
  bt.Links.CallerNameKnown = 0;
  // The next call shows the ended-after-talking look only when it was active itself.
  bt.Views.CallWasActive = 0;
  if (status.McuBytes[MCU_SOURCE_TYPE] == SOURCE_BT_MUSIC) {
    status.ViewCode = 2;
    bt.MainView = MusicView;
    bt.MusicIdleTimerStarted = 0;
    if ((bt.MusicLinkState & 1) && bt.MusicPlayState == 0) {
      bt.UserPaused = 0;
      // The assignment keeps the link bit and drops the others: 3, with the bit that SearchLimit
      // may have added, becomes 1.
      bt.MusicLinkState = 1;
      ArmOnce(bt.Music.AutoPlayArmed, TIMER_AUTO_PLAY, AUTO_PLAY_MS);
    }
    bt.Views.InCallKeypad = 0;
    bt.Views.CallWasActive = 0;
  }
  SendGroup20(CMD_CALL_ENDS);
  KillBtTimer(TIMER_HANGUP_NOTICE);
  KillArmed(bt.HangupNoticeArmed, TIMER_HANGUP_REPEAT);
}

void CallClockTick() {
  StatusBlock& status = Bt().Status;
  // At 0:59 the seconds reach 60, return to 0 and the minutes become 1. There is no hour field, so
  // 59:59 is followed by 0:00.
  if (++status.CallSeconds < 60) return;
  status.CallSeconds = 0;
  if (++status.CallMinutes >= 60) status.CallMinutes = 0;
}

void ListQuery() {
  Once(TIMER_LIST_QUERY);
  const BtState& bt = Bt();
  if (bt.Links.PairedListShown == 0 && !(bt.Status.HfState & 1)) SendModuleCommand("qd1\r\n");
}

void PairGuardOver() {
  Once(TIMER_PAIR_GUARD);
  Bt().Links.PairRequestActive = 0;
  Bt().Links.PairGuardArmed = 0;
}

void SearchLimit() {
  Once(TIMER_SEARCH_LIMIT);
  BtState& bt = Bt();
  bt.Status.ListState = ListIdle;
  if (bt.Links.PairedListShown != 0) {
    if (bt.MainView == PhoneView) {
      bt.Status.HfState |= 2;
    } else {
      bt.MusicLinkState |= 2;
    }
  }
  bt.Links.SearchTimerArmed = 0;
}

void ReadyNotice() {
  Once(TIMER_READY_NOTICE);
  BtState& bt = Bt();
  bt.ReadyNoticeArmed = 0;
  bt.ReadyNoticeSent = 1;
  SendGroup20(CMD_READY_NOTICE);
}

// Timer 35: the mirror box stays the source while the music link is up: the link is dropped unless
// the music view is in front, and the next music-view entry connects it again.
void MusicDrop() {
  Once(TIMER_MUSIC_DROP);
  BtState& bt = Bt();
  const std::uint8_t mode = FrameModeCode();
  const std::uint8_t type = FrameSourceType();
  // Judged when the timer fires: if the source has changed or the link is already down, nothing is
  // sent and MusicReconnect stays as it was. The armed flag is cleared either way.
  if ((mode != 0x50 || bt.MainView != MusicView) && type == SOURCE_MIRROR_BOX && (bt.MusicLinkState & 1)) {
    SendModuleCommand("mc0\r\n");
    bt.MusicReconnect = 1;
  }
  bt.MusicDropArmed = 0;
}

}  // namespace

bool OnLinkTimer(std::uint32_t id) {
  switch (id) {
    case TIMER_PAIRING_LIMIT: PairingLimit(); return true;
    case TIMER_PAIR_FAILED: PairFailedShown(); return true;
    case TIMER_CONNECT_WAIT: ConnectWaitOver(); return true;
    case TIMER_CONNECTED_ROW: FindConnectedRow(); return true;
    case TIMER_LIST_AGAIN: ListAgain(); return true;
    case TIMER_PAIRED: PairedShown(); return true;
    case TIMER_HANGUP_NOTICE: BackToIdle(); return true;
    case TIMER_CALL_CLOCK: CallClockTick(); return true;
    case TIMER_CALL_NOTICE: SendGroup20(CMD_CALL_ACTIVE); return true;
    case TIMER_LIST_QUERY: ListQuery(); return true;
    case TIMER_HANGUP_REPEAT: SendGroup20(CMD_CALL_ENDS); return true;
    case TIMER_PAIR_GUARD: PairGuardOver(); return true;
    case TIMER_SEARCH_LIMIT: SearchLimit(); return true;
    case TIMER_READY_NOTICE: ReadyNotice(); return true;
    case TIMER_MUSIC_DROP: MusicDrop(); return true;
    default: return false;
  }
}

void AutoReconnect() {
  BtState& bt = Bt();
  // The timer ends before the command goes: a reply taken on the receive thread may arm it again.
  bt.AutoConnectArmed = 0;
  KillBtTimer(TIMER_AUTO_CONNECT);
  const bool mirrorSource = bt.Status.McuBytes[MCU_SOURCE_TYPE] == SOURCE_MIRROR_BOX;
  if ((bt.OptionBit26 || mirrorSource) && !(bt.Status.HfState & 1)) {
    // The three flags go in before "df" is sent, because the receive thread may handle the reply
    // at once and has to find them set.
    bt.Links.HfConnectPending = 1;
    bt.Links.ReadyNoticePending = 1;
    bt.Links.MusicAfterHf = 1;
    if (mirrorSource) bt.DeferredMusicConnect = 1;
    // The explicit length takes exactly 12 characters from LastDevice and does not rely on a
    // terminating zero.
    SendModuleCommand("df" + std::string(bt.Status.LastDevice, ADDRESS_CHARS) + "\r\n");
  }
}

}  // namespace bluetooth
