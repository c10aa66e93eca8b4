/*
 * Tracks the box's data, HID and display links from the module's replies and the box's messages,
 * reports their state to the launcher and the microcontroller, and arms timers that drop a link
 * left without its partners. The link flags in the shared state join these parts: replies and
 * reports set them, and the timer functions read them again on firing. Each timer has an armed
 * flag that must change together with it, since arming and killing elsewhere go by that flag.
 */
#include "bluetooth/mirror/mirror_links.h"

#include <string>

#include "bluetooth/bt_state.h"
#include "bluetooth/bt_timers.h"
#include "bluetooth/command_table.h"
#include "bluetooth/launcher_notices.h"
#include "bluetooth/mirror/box_messages.h"
#include "bluetooth/mirror/hid_area_table.h"
#include "bluetooth/module/module_port.h"
#include "bluetooth/program_frame.h"
#include "framework/comm_link.h"

namespace bluetooth {
namespace {

constexpr std::uint32_t DATA_GIVE_UP_MS = 10200;
constexpr std::uint32_t HID_GIVE_UP_MS = 3000;
constexpr std::uint32_t HID_ALONE_GIVE_UP_MS = 10000;
constexpr std::uint32_t MIRROR_STATE_MS = 200;
constexpr std::uint32_t MIRROR_STATE_FIRINGS = 5;
constexpr std::uint32_t MIRROR_SOURCE_MS = 200;
constexpr std::uint32_t MIRROR_SOURCE_FIRINGS = 3;

// LauncherCommands 0x305, 0x307, 0x308.
constexpr std::uint8_t NOTICE_HID_LINK = 0x05, NOTICE_MIRROR_DISPLAY = 0x07, NOTICE_DATA_LINK = 0x08;

bool MirrorAndHidUp() { return Bt().HidLinkUp == 1 && Bt().MirrorDisplayUp == 1; }

// Timer 29: five notices of the display and HID links to the microcontroller.
void MirrorStateNotice() {
  BtState& bt = Bt();
  // The links are read afresh at each firing, so one lost halfway through the series changes the
  // notices that remain.
  SendGroup20(MirrorAndHidUp() ? CMD_MIRROR_STATE_8 : CMD_MIRROR_STATE_9);
  // Counted after the sending, so all five firings send, and the fifth sets the count back and
  // ends the timer about a second after it was armed.
  if (++bt.Mirror.MirrorStateCount < MIRROR_STATE_FIRINGS) return;
  bt.Mirror.MirrorStateCount = 0;
  bt.MirrorStateTimerArmed = 0;
  KillBtTimer(TIMER_MIRROR_STATE);
}

// Killing the timer and clearing the count gives a new display report its full five notices, even
// when an earlier series is still running.
void RestartMirrorStateNotices() {
  BtState& bt = Bt();
  KillArmed(bt.MirrorStateTimerArmed, TIMER_MIRROR_STATE);
  bt.Mirror.MirrorStateCount = 0;
  ArmOnce(bt.MirrorStateTimerArmed, TIMER_MIRROR_STATE, MIRROR_STATE_MS);
}

// Timer 36: three [08 FA] while the display and HID links are up; the firings count either way.
void MirrorSourceNotice() {
  MirrorState& mirror = Bt().Mirror;
  if (MirrorAndHidUp()) SendGroup08(CMD_MIRROR_SOURCE);
  if (++mirror.MirrorSourceCount < MIRROR_SOURCE_FIRINGS) return;
  mirror.MirrorSourceCount = 0;
  mirror.MirrorSourceArmed = 0;
  KillBtTimer(TIMER_MIRROR_SOURCE);
}

// Timer 9: the display counts as down.
void MirrorDisplayDrop() {
  BtState& bt = Bt();
  KillBtTimer(TIMER_MIRROR_DROP);
  bt.MirrorDisplayUp = 0;
  bt.MirrorDropTimerArmed = 0;
  PostLauncherNotice(NOTICE_MIRROR_DISPLAY, 0);
}

// Timer 20: the data link stayed up alone.
void DataGiveUp() {
  BtState& bt = Bt();
  if (bt.DataLinkUp == 1) {
    SendModuleCommand("dc0\r\n");
    // Cleared without waiting for the module's reply, so a reply that the link is down then finds
    // it down already and does not start the HID link's 3 seconds.
    bt.DataLinkUp = 0;
  }
  bt.Mirror.DataGiveUpArmed = 0;
  KillBtTimer(TIMER_DATA_GIVE_UP);
}

// Timers 26 and 28: the HID link is dropped when it is still up.
void HidGiveUp(std::uint32_t& armed, std::uint32_t id) {
  if (Bt().HidLinkUp == 1) SendModuleCommand("hc0\r\n");
  armed = 0;
  KillBtTimer(id);
}

}  // namespace

void OnReplyHC(ReplyBytes line) {
  BtState& bt = Bt();
  MirrorState& mirror = bt.Mirror;
  // The flag goes down before the rectangle changes and comes up again after it is complete.
  mirror.HidAreaValid = 0;
  if (ReplyDigit(line, 2) == 1) {
    mirror.Calibrating = 0;
    bt.HidLinkUp = 1;
    const bool stored = SelectHidArea() != 0;
    // A phone without a record gets the full screen, which is sent to the module as its size but
    // stays marked as not valid.
    if (!stored) mirror.HidArea = FULL_SCREEN_AREA;
    mirror.HidAreaValid = stored ? 1 : 0;
    SendHidAreaSize();
    KillArmed(mirror.DataGiveUpArmed, TIMER_DATA_GIVE_UP);
    if (!(bt.DataLinkUp & 1)) ArmOnce(mirror.DataGiveUpArmed, TIMER_DATA_GIVE_UP, DATA_GIVE_UP_MS);
    KillArmed(mirror.HidAloneGiveUpArmed, TIMER_HID_ALONE_GIVE_UP);
    // With neither partner up, the HID link has 10 seconds to be joined; a DC reply or a display
    // report of 1 or 2 calls the timer off.
    if (bt.DataLinkUp == 0 && bt.MirrorDisplayUp == 0) {
      ArmOnce(mirror.HidAloneGiveUpArmed, TIMER_HID_ALONE_GIVE_UP, HID_ALONE_GIVE_UP_MS);
    }
  } else {
    bt.HidLinkUp = 0;
    KillArmed(mirror.HidAloneGiveUpArmed, TIMER_HID_ALONE_GIVE_UP);
  }
  PostLauncherNotice(NOTICE_HID_LINK, static_cast<std::uint8_t>(bt.HidLinkUp));
  bt.MirrorStatusAsked = 0;
}

void OnReplyDC(ReplyBytes line) {
  BtState& bt = Bt();
  MirrorState& mirror = bt.Mirror;
  if (ReplyDigit(line, 2) == 1) {
    // A data link that comes back within the 3 seconds after its loss keeps the HID link from
    // being dropped.
    KillArmed(mirror.HidGiveUpArmed, TIMER_HID_GIVE_UP);
    bt.DataLinkUp = 1;
  } else {
    // Tested before the flag is cleared, because only the change from up to down may start the
    // timer: a repeated reply of down finds 0 and arms nothing.
    if ((bt.DataLinkUp & 1) && (bt.HidLinkUp & 1)) ArmOnce(mirror.HidGiveUpArmed, TIMER_HID_GIVE_UP, HID_GIVE_UP_MS);
    bt.DataLinkUp = 0;
  }
  PostLauncherNotice(NOTICE_DATA_LINK, static_cast<std::uint8_t>(bt.DataLinkUp));
  KillArmed(mirror.DataGiveUpArmed, TIMER_DATA_GIVE_UP);
  KillArmed(mirror.HidAloneGiveUpArmed, TIMER_HID_ALONE_GIVE_UP);
  bt.MirrorStatusAsked = 0;
}

void OnStatusQuery(std::string_view, std::uint8_t tag) {
  BtState& bt = Bt();
  if (FrameSourceType() == SOURCE_MIRROR_BOX) {
    SendGroup08(CMD_BACK);
  } else {
    // One command goes at once and the timer adds up to three more, which are sent only while the
    // display and HID links are both up.
    SendGroup08(CMD_MIRROR_SOURCE);
    bt.Mirror.MirrorSourceCount = 0;
    bt.Mirror.MirrorSourceArmed = 1;
    SetBtTimer(TIMER_MIRROR_SOURCE, MIRROR_SOURCE_MS);
  }
  bt.MirrorQueryPending = 1;
  bt.MirrorQueryTag = tag;
  SendBoxMessage("nz", tag);
}

void OnStatusAsked(std::string_view, std::uint8_t tag) {
  // Mode and source go as single raw bytes, not as digits: a mode of 0x50 is sent as the character
  // P.
  const std::string text = std::string("ns") + static_cast<char>(FrameModeCode()) + "," +
                           static_cast<char>(FrameSourceType()) + ",0";
  SendBoxMessage(text, tag);
  Bt().MirrorStatusAsked = 1;
}

void OnDisplayReport(char digit, std::uint8_t tag) {
  BtState& bt = Bt();
  MirrorState& mirror = bt.Mirror;
  // Any character other than 1 or 2 counts as a display that is down.
  if (digit == '1' || digit == '2') {
    bt.MirrorDisplayUp = 1;
    SendBoxMessage(digit == '1' ? "nd1" : "nd2", tag);
    if (FrameSourceType() == SOURCE_BT_MUSIC) SendGroup08(CMD_MIRROR_SOURCE);
    bt.MusicReconnect = 1;
    // The display is a partner for the links these two timers would end, so both are called off.
    KillArmed(mirror.HidAloneGiveUpArmed, TIMER_HID_ALONE_GIVE_UP);
    KillArmed(mirror.DataGiveUpArmed, TIMER_DATA_GIVE_UP);
  } else {
    bt.MirrorDisplayUp = 0;
    SendBoxMessage("nd0", tag);
    if (FrameSourceType() == SOURCE_MIRROR_BOX) {
      const std::uint8_t leave[] = {0x34, 0x01};
      WriteMcuCommand(leave);
    }
  }
  PostLauncherNotice(NOTICE_MIRROR_DISPLAY, bt.MirrorDisplayUp);
  bt.MirrorStatusAsked = 0;
  RestartMirrorStateNotices();
}

// True means that the id was one of these timers and has been dealt with; false leaves it to the
// caller.
bool OnMirrorLinkTimer(std::uint32_t id) {
  MirrorState& mirror = Bt().Mirror;
  switch (id) {
    case TIMER_MIRROR_DROP: MirrorDisplayDrop(); return true;
    case TIMER_DATA_GIVE_UP: DataGiveUp(); return true;
    case TIMER_HID_GIVE_UP: HidGiveUp(mirror.HidGiveUpArmed, id); return true;
    case TIMER_HID_ALONE_GIVE_UP: HidGiveUp(mirror.HidAloneGiveUpArmed, id); return true;
    case TIMER_MIRROR_STATE: MirrorStateNotice(); return true;
    case TIMER_MIRROR_SOURCE: MirrorSourceNotice(); return true;
    default: return false;
  }
}

}  // namespace bluetooth
