#include "bluetooth/module/call_replies.h"

#include <cstring>
#include <string>

#include "bluetooth/bt_state.h"
#include "bluetooth/bt_timers.h"
#include "bluetooth/command_table.h"
#include "bluetooth/mirror/box_messages.h"
#include "bluetooth/module/device_replies.h"
#include "bluetooth/module/module_port.h"
#include "bluetooth/module/phonebook_replies.h"
#include "framework/comm_link.h"
#include "framework/debug_out.h"

namespace bluetooth {
namespace {

constexpr std::uint32_t LIST_AGAIN_MS = 100;
constexpr std::uint32_t READY_NOTICE_MS = 5000;
constexpr std::uint32_t CALL_CLOCK_MS = 1000;
constexpr std::uint32_t CALL_NOTICE_MS = 1000;
constexpr std::uint32_t HANGUP_REPEAT_MS = 300;
constexpr std::uint32_t HANGUP_NOTICE_MS = 2000;

constexpr std::uint8_t SEPARATOR = 0xFF;
constexpr std::uint8_t NUMBER_STOPS[] = {0x0D, SEPARATOR};
constexpr std::uint8_t NAME_STOPS[] = {SEPARATOR, 0x0D, 0x0A};

// A call reply shows the phone half of the main screen.
void ShowCall(std::uint8_t callState) {
  BtState& bt = Bt();
  bt.Status.CallState = callState;
  bt.Status.HfState = 1;
  bt.MainView = PhoneView;
  bt.Status.ViewCode = 1;
}

void TakeNumber(ReplyBytes line) {
  CopyUntil(Bt().Status.DialNumber, sizeof Bt().Status.DialNumber, line, 2, NUMBER_STOPS);
}

// The ready notice once per run, or after an automatic reconnection (source not the mirror box)
// the music link of the same phone.
void AfterLinkReport() {
  BtState& bt = Bt();
  LinkState& links = bt.Links;
  if (!links.MusicAfterHf || bt.Status.McuBytes[MCU_SOURCE_TYPE] == SOURCE_MIRROR_BOX) {
    if (!bt.ReadyNoticeSent) {
      SendGroup20(CMD_READY_NOTICE);
      KillArmed(bt.ReadyNoticeArmed, TIMER_READY_NOTICE);
      bt.ReadyNoticeSent = 1;
    }
  } else {
    if (!(bt.MusicLinkState & 1)) ConnectLastDeviceMusic();
    links.MusicAfterHf = 0;
  }
  if (links.ReadyNoticePending) {
    links.ReadyNoticePending = 0;
    if (!bt.ReadyNoticeSent) ArmOnce(bt.ReadyNoticeArmed, TIMER_READY_NOTICE, READY_NOTICE_MS);
  }
}

}  // namespace

void SendCallMirrorNotice(char which) {
  const BtState& bt = Bt();
  if (bt.MirrorDisplayUp != 1 || bt.HidLinkUp != 1 || bt.DataLinkUp != 1) return;
  SendBoxMessage(std::string("ncall") + which);
}

void OnReplyFC(ReplyBytes line) {
  BtState& bt = Bt();
  LinkState& links = bt.Links;
  const int digit = ReplyDigit(line, 2);
  if (digit < 0 || digit > 9) {
    DebugOut(u"[BBT] FC dropped: its link digit is not a digit\r\n");
    return;
  }
  if (digit != 2) {
    if (digit == 0) {
      bt.Status.CallState = CallIdle;
      bt.Views.CallWasActive = 0;
      if (links.PairedListShown == 0) {
        bt.Status.HfState = 0;
      } else {
        bt.Status.HfState = 2;
        std::memset(links.ConnectedAddress, 0, sizeof links.ConnectedAddress);
        DropPairedList();
      }
      bt.Phonebook.PhonebookAsked = 0;
    } else {
      bt.Status.HfState = static_cast<std::uint8_t>(digit);
      bt.Status.ListState = ListIdle;
      const bool awaited = bt.MainView == PhoneView || (bt.MainView == MusicView && (bt.MusicLinkState & 1));
      if (links.ConnectWaitArmed && awaited) {
        bt.Status.ConnectWait = 0;
        links.ConnectWaitArmed = 0;
        KillBtTimer(TIMER_CONNECT_WAIT);
      }
    }
    SendLinkNotice();
  }
  AfterLinkReport();
}

void OnReplyFA(ReplyBytes) {
  BtState& bt = Bt();
  LinkState& links = bt.Links;
  SendGroup20(CMD_CALL_ACTIVE);
  SendCallMirrorNotice('2');
  ShowCall(CallActive);
  bt.CallTimeShown = 1;
  ArmOnce(links.CallClockArmed, TIMER_CALL_CLOCK, CALL_CLOCK_MS);
  ArmOnce(links.CallNoticeArmed, TIMER_CALL_NOTICE, CALL_NOTICE_MS);
}

void OnReplyFD(ReplyBytes line) {
  ShowCall(CallOutgoing);
  TakeNumber(line);
  SendGroup20(CMD_CALL_BEGINS);
  SendCallMirrorNotice('0');
}

void OnReplyFN(ReplyBytes line) {
  BtState& bt = Bt();
  ShowCall(CallIncoming);
  TakeNumber(line);
  if (!bt.Links.CallerNameKnown) {
    std::memset(bt.Status.CallerName, 0, sizeof bt.Status.CallerName);
    const ReplyBytes payload = ReplyPayload(line);
    std::size_t at = 2;
    while (at < payload.size() && payload[at] != SEPARATOR && payload[at] != 0x0D) ++at;
    if (at < payload.size() && payload[at] == SEPARATOR) {
      // The name is UTF-16LE: it ends at a separator, a CR or LF byte, or a zero unit.
      std::size_t stored = 0;
      for (std::size_t i = at + 1; i < payload.size(); ++i) {
        const std::uint8_t c = payload[i];
        if (c == SEPARATOR || c == 0x0D || c == 0x0A) break;
        if (c == 0 && i + 1 < payload.size() && payload[i + 1] == 0 && (i - at - 1) % 2 == 0) break;
        if (stored < sizeof bt.Status.CallerName) bt.Status.CallerName[stored++] = static_cast<char>(c);
      }
      if (stored > 0) bt.Links.CallerNameKnown = 1;
    }
  }
  SendGroup20(CMD_CALLER_DETAILS);
  SendCallMirrorNotice('0');
}

void OnReplyFR(ReplyBytes) {
  ShowCall(CallIncoming);
  SendGroup20(CMD_CALL_BEGINS);
}

void OnReplyFH(ReplyBytes) {
  BtState& bt = Bt();
  LinkState& links = bt.Links;
  SendGroup20(CMD_CALL_ENDS);
  SendCallMirrorNotice('1');
  KillBtTimer(TIMER_CALL_CLOCK);
  links.CallClockArmed = 0;
  if (bt.Status.HfState & 1) {
    bt.Status.CallState = CallEnded;
    if (!bt.HangupNoticeArmed) {
      SetBtTimer(TIMER_HANGUP_REPEAT, HANGUP_REPEAT_MS);
      SetBtTimer(TIMER_HANGUP_NOTICE, HANGUP_NOTICE_MS);
      bt.HangupNoticeArmed = 1;
    }
  } else {
    bt.Status.CallState = CallIdle;
    bt.Views.CallWasActive = 0;
    if (bt.HangupNoticeArmed) KillBtTimer(TIMER_HANGUP_REPEAT);
  }
  bt.Status.ViewCode = 1;
  bt.PhonePage = 0;
  bt.MainView = PhoneView;
  KillArmed(links.CallNoticeArmed, TIMER_CALL_NOTICE);
  if (bt.Phonebook.PhonebookSearchMode) ClearPhonebookBuffers();
}

void OnReplyFT(ReplyBytes line) {
  StatusBlock& status = Bt().Status;
  const int digit = ReplyDigit(line, 2);
  if (!(status.HfState & 1) || digit < 0) return;
  if (digit == 0 && status.CallState == CallActive) {
    status.CallState = CallOnPhone;
    SendGroup20(CMD_AUDIO_TO_PHONE);
  } else if (digit != 0 && status.CallState == CallOnPhone) {
    status.CallState = CallActive;
    SendGroup20(CMD_AUDIO_TO_UNIT);
  }
}

}  // namespace bluetooth
