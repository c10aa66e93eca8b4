// EnterMainScreen: on a show of the main screen (or timer 24 after it) the view follows the
// microcontroller's frame, then either the search that Setting asked for starts, or the module is
// asked for its links ("qc") and the view's list of paired phones ("qd1", "qd2") unless the view
// already lists them, or the music view reconnects the phone's music link.
#include "bluetooth/bt_state.h"
#include "bluetooth/bt_timers.h"
#include "bluetooth/launcher_notices.h"
#include "bluetooth/module/device_replies.h"
#include "bluetooth/module/module_port.h"
#include "bluetooth/program_frame.h"

namespace bluetooth {
namespace {

constexpr std::uint32_t SEARCH_LIMIT_MS = 150000;
constexpr std::uint8_t REQUEST_MUSIC_VIEW = 3;
constexpr std::uint8_t REQUEST_UPGRADE = 4;

void ChooseView() {
  BtState& bt = Bt();
  switch (bt.Status.ScreenRequest) {
    case REQUEST_MUSIC_VIEW:
      bt.Status.ViewCode = 2;
      bt.MusicIdleTimerStarted = 0;
      bt.Links.MusicEntered = 1;
      bt.MainView = MusicView;
      if (bt.MusicLinkState & 1) bt.MusicLinkState = 1;
      break;
    case REQUEST_UPGRADE: break;
    default:
      bt.Status.ViewCode = 1;
      bt.MainView = PhoneView;
      if (bt.Status.HfState & 1) bt.Status.HfState = 1;
      bt.Links.MusicEntered = bt.Status.McuBytes[MCU_SOURCE_TYPE] == SOURCE_BT_MUSIC ? 1 : 0;
      break;
  }
}

// The list of paired phones again, unless the view shows it with the link up.
void AskPairedList(std::uint8_t linkState, const char* query) {
  LinkState& links = Bt().Links;
  if (linkState == 1 && links.PairedListShown != 0) return;
  links.PairedCount = 0;
  SendModuleCommand(query);
}

}  // namespace

void EnterMainScreen() {
  BtState& bt = Bt();
  bt.Phonebook.PhonebookSource = 0;
  bt.Status.ListState = ListIdle;
  bt.Status.ConnectWait = 0;
  bt.UserPaused = 0;
  bt.Links.CallerNameKnown = 0;
  ChooseView();
  if (bt.Config.FlagWord & SYSFLAG_BT_SEARCH_REQUEST) {
    // Setting asked for a search: the launcher clears its bit on 0x302.
    SendBtLauncherCommand(0x02, 0);
    // The search state before "pq": the first PQ rows may come at once, on the receive thread.
    bt.Links.SearchTimerArmed = 1;
    bt.Status.ListState = ListSearching;
    SetBtTimer(TIMER_SEARCH_LIMIT, SEARCH_LIMIT_MS);
    bt.Links.SearchActive = 1;
    SendModuleCommand("pq\r\n");
    return;
  }
  SendModuleCommand("qc\r\n");
  if (bt.MainView == PhoneView) {
    AskPairedList(bt.Status.HfState, "qd1\r\n");
    return;
  }
  if (bt.MusicReconnect) {
    if (!(bt.MusicLinkState & 1)) ConnectLastDeviceMusic();
    bt.MusicReconnect = 0;
    return;
  }
  AskPairedList(bt.MusicLinkState, "qd2\r\n");
}

}  // namespace bluetooth
