/*
 * Turns frames from the microcontroller, launcher commands and pen events into changes of the one
 * BtState and into lines for the Bluetooth module. OnFrame copies a frame into the status, acts on
 * its keys and picks the screen, then posts a wake message to the window. FramePoll reads the
 * shared record for itself and compares its source and mode with those of the last poll to steer
 * the links. Handlers only raise RedrawFlag; the drawing happens in PaintCurrentScreen, which
 * lowers it. Frames repeat, so many actions are held to one run by a busy, armed or done flag in
 * BtState.
 */
#include "bluetooth/program_frame.h"

#include <cstring>
#include <string>

#include "bluetooth/bt_state.h"
#include "bluetooth/bt_texts.h"
#include "bluetooth/bt_timers.h"
#include "bluetooth/command_table.h"
#include "bluetooth/launcher_notices.h"
#include "bluetooth/main_screen.h"
#include "bluetooth/mirror/box_messages.h"
#include "bluetooth/mirror/received_image_path.h"
#include "bluetooth/module/device_replies.h"
#include "bluetooth/module/handshake.h"
#include "bluetooth/module/module_link.h"
#include "bluetooth/module/module_port.h"
#include "bluetooth/touch/button_hit.h"
#include "bluetooth/touch/dispatch_button.h"
#include "framework/app_state.h"
#include "framework/comm_link.h"
#include "framework/is_file_exist.h"
#include "bluetooth/upgrade/dfu_thread.h"
#include "framework/placeholder_screen.h"
#include "framework/receive_frame_thread.h"
#include "platform/fs/file_ops.h"
#include "platform/kernel/clock.h"
#include "platform/pixbase/front_registration.h"
#include "platform/pixbase/surfaces.h"
#include "platform/win/message_queue.h"

namespace bluetooth {
namespace {

constexpr std::uint32_t KEY_GUARD_MS = 1200;
constexpr std::uint32_t ENTER_MAIN_MS = 300;
constexpr std::uint8_t MODE_RESET = 0x13;

// Adds nothing to the line, so each caller writes the closing \r\n itself.
void Write(std::string_view line) { SendModuleCommand(line); }

// Runs on every 0x50 frame, and a held key comes again in the next one; the busy flag is what
// keeps one press from being sent several times. Only bit 0 of the link state means connected, so
// a state of 2 sends nothing.
void MusicKey() {
  BtState& bt = Bt();
  if (!(bt.MusicLinkState & 1) || bt.MusicKeyBusy) return;
  switch (bt.Status.MusicKey) {
    case 2: Write("mb\r\n"); break;
    case 1: Write("mf\r\n"); break;
    case 3:
      // The key switches between pause and play, and UserPaused decides when the play state lags
      // behind. While playing, the first press sends "mu" and sets it; the next press sends "mp"
      // even if MusicPlayState is still not 0.
      if (bt.MusicPlayState != 0 && bt.UserPaused != 1) {
        Write("mu\r\n");
        bt.UserPaused = 1;
      } else {
        bt.UserPaused = 0;
        Write("mp\r\n");
      }
      break;
    // Leaves before the guard is set, so a frame without a music key does not block the press that
    // follows.
    default: return;
  }
  bt.MusicKeyBusy = 1;
  SetBtTimer(TIMER_MUSIC_KEY, KEY_GUARD_MS);
}

// Bit 2 of the keys (value 4) is a lasting wish, set for sound on the phone and clear for sound on
// the unit, while bits 0 and 1 ask to hang up and to answer. The busy flag holds back only the
// sound switch.
void CallKeys() {
  BtState& bt = Bt();
  const std::uint8_t keys = bt.Status.CallKeys;
  const bool linkUp = bt.Status.HfState & 1;
  if (!bt.CallKeyBusy) {
    // The switch is sent only when the call is not yet where the bit wants it: an active call with
    // the bit set, or a call on the phone with it clear.
    if ((keys & 4) && linkUp && bt.Status.CallState == CallActive) {
      SendGroup20(CMD_AUDIO_TO_PHONE);
      Write("ft\r\n");
    } else if (!(keys & 4) && linkUp && bt.Status.CallState == CallOnPhone) {
      SendGroup20(CMD_AUDIO_TO_UNIT);
      Write("ft\r\n");
    }
    bt.CallKeyBusy = 1;
    SetBtTimer(TIMER_CALL_KEY, KEY_GUARD_MS);
  }
  if ((keys & 1) && bt.Status.CallState != CallIdle && linkUp) {
    SendGroup20(CMD_CALL_ENDS);
    Write("fh\r\n");
    bt.PhonePage = 0;
    bt.Status.CallState = CallEnded;
    // A hang-up bit that stays set over several frames must not start these timers again.
    if (!bt.HangupNoticeArmed) {
      SetBtTimer(TIMER_HANGUP_REPEAT, 300);
      bt.HangupNoticeArmed = 1;
      SetBtTimer(TIMER_HANGUP_NOTICE, 2000);
    }
  }
  // Tested after the hang-up on purpose of order: with both bits set on an incoming call, the
  // state is already CallEnded here, so the call is ended and not answered.
  if ((keys & 2) && bt.Status.CallState == CallIncoming && linkUp) {
    Write("fa\r\n");
    SendGroup20(CMD_CALL_BEGINS);
  }
}

// The 0x50 frame's bytes into McuBytes: record bytes 2-20 to 0-18, then 0x16, 0x19, 0x20, 0x1B, 0x1C.
void CopyMainFrame(const McuStateRecord& frame) {
  StatusBlock& status = Bt().Status;
  // FrameField gives 0 for bytes beyond the frame's length, so a short frame clears these entries
  // instead of leaving old values in them.
  for (std::size_t i = 0; i < 19; ++i) status.McuBytes[i] = FrameField(frame, i + 2);
  status.McuBytes[19] = FrameField(frame, 0x16);
  status.McuBytes[20] = FrameField(frame, 0x19);
  status.McuBytes[21] = FrameField(frame, 0x20);
  status.McuBytes[22] = FrameField(frame, 0x1B);
  status.McuBytes[23] = FrameField(frame, 0x1C);
  status.McuStatusFlags = FrameField(frame, 0x1E);
  status.ScreenRequest = FrameField(frame, MCU_BYTE_MODE_PARAMETER);
  status.CallKeys = FrameField(frame, 0x42);
  status.MusicKey = FrameField(frame, 0x43);
}

void StopReadyTimers() {
  BtState& bt = Bt();
  // Set even when no timer is running, so the notice counts as dealt with either way.
  bt.ReadyNoticeSent = 1;
  if (bt.ReadyNoticeArmed == 1) {
    bt.ReadyNoticeArmed = 0;
    KillBtTimer(TIMER_READY_NOTICE);
  }
  if (bt.AutoConnectArmed) {
    bt.AutoConnectArmed = 0;
    KillBtTimer(TIMER_AUTO_CONNECT);
  }
}

// Before each paint of the main screen: the paired list it shows, the view a search started in the
// music view comes back to, and a paired list to show in a view whose link is down.
void SettleMainView() {
  BtState& bt = Bt();
  bt.Links.PairedListShown = static_cast<std::uint8_t>(bt.Links.PairedCount & 0xFF);
  if (bt.MusicSearchStarted) {
    // A search started from the music view keeps the phone view up for as long as the list state
    // is not 0; the first paint after that goes back and ends the detour.
    if (bt.Status.ListState != 0) {
      bt.MainView = PhoneView;
    } else {
      bt.MainView = MusicView;
      bt.MusicIdleTimerStarted = 0;
      bt.MusicSearchStarted = 0;
    }
  }
  if (bt.Links.PairedCount == 0) return;
  // Only a state of 0 is replaced. The value 2 has bit 0 clear, so every "link up" test still
  // reads it as down.
  if (bt.MainView == PhoneView && bt.Status.HfState == 0) bt.Status.HfState = 2;
  if (bt.MainView == MusicView && bt.MusicLinkState == 0) bt.MusicLinkState = 2;
}

// The record as the poll reads it: its bytes inside the frame's length.
McuStateRecord LiveRecord() {
  McuStateRecord record{};
  // Without a map the record stays all zero, and the poll then sees mode 0 and source 0. Working
  // on a copy also lets all the steps of one poll judge the same values.
  if (const CommMapFile* map = CommLink().CommMap) {
    const std::size_t length = std::size_t{map->McuState.LengthMinusOne} + 1;
    std::memcpy(&record, &map->McuState, length);
  }
  return record;
}

}  // namespace

// With LengthMinusOne at 0x1F, byte 0x1E is returned but byte 0x42 reads as 0. The second test is
// needed because the length comes from the frame itself and could point past the record.
std::uint8_t FrameField(const McuStateRecord& frame, std::size_t n) {
  return n <= frame.LengthMinusOne && n < MCU_STATE_RECORD_BYTES ? frame[n] : 0;
}

// Without the shared map, the mode of the last frame handed to OnFrame stands in.
std::uint8_t FrameModeCode() {
  const CommMapFile* map = CommLink().CommMap;
  return map ? map->McuState.ModeCode : Bt().CurrentModeCode;
}

std::uint8_t FrameSourceType() {
  const CommMapFile* map = CommLink().CommMap;
  return map ? FrameField(map->McuState, MCU_BYTE_SOURCE_TYPE) : Bt().Status.McuBytes[MCU_SOURCE_TYPE];
}

void SetScreen(std::uint32_t screen, int force) {
  BtState& bt = Bt();
  // OnFrame asks for a screen at every frame; without this exit each one would throw the list back
  // to its top.
  if (screen == bt.CurrentScreen && force == 0) return;
  bt.CurrentScreen = screen;
  bt.RedrawFlag = 1;
  bt.ScreenDrawn = 0;
  bt.CallTimeShown = 0;
  bt.ListTop = 0;
}

void PaintCurrentScreen() {
  BtState& bt = Bt();
  if (bt.RedrawFlag == 0) return;
  // Lowered before the drawing, because a paint may raise it again to ask for the next frame, as a
  // scrolling list does. A request made while the program is not the registered one in front is
  // dropped.
  bt.RedrawFlag = 0;
  // The registered id is 0x300 plus the mode, so mode 0x50 must find 0x350.
  if (DD_GetRegisterAppId() != 0x300 + bt.CurrentModeCode || DD_GetInitState() == 0) return;
  switch (bt.CurrentScreen) {
    case SCREEN_MAIN:
      SettleMainView();
      DrawMainScreen();
      break;
    case SCREEN_UPGRADE:
      PaintUpgradeScreen();
      break;
    default: break;
  }
}

void PairingReset(const char16_t* deletedFile, bool) {
  BtState& bt = Bt();
  // The exchange tests and sets in one step. Both OnAppCommand and FramePoll can ask for the
  // reset, and only the first call gets through.
  if (bt.ResetDone.exchange(1) != 0) return;
  if (IsFileExist(deletedFile)) fs::RemoveFile(deletedFile);
  Write("deFFFFFFFFFFFF\r\n");
  StopReadyTimers();
}

void OnShow(const SystemConfig& config) {
  BtState& bt = Bt();
  std::memcpy(&bt.Config, &config, SYSTEM_CONFIG_PROGRAM_COPY_BYTES);
  bt.Config.Head.CommandWord &= ~1u;
  // The texts are loaded again only when the language differs from the one already in the table.
  if (bt.Config.LanguageIndex != bt.TextLanguage) {
    LoadBluetoothTexts(static_cast<int>(bt.Config.LanguageIndex), BtTextTable());
    bt.TextLanguage = bt.Config.LanguageIndex;
  }
  // With no screen current, the next SetScreen for a real screen counts as a change and resets the
  // drawing state.
  bt.CurrentScreen = SCREEN_NONE;
  bt.ScreenDrawn = 0;
  const McuStateRecord& frame = Received().Frame;
  const std::uint8_t mode = frame.ModeCode;
  if (mode == 0x50) bt.Status.ScreenRequest = FrameField(frame, MCU_BYTE_MODE_PARAMETER);
  // With an upgrade pending, neither the main screen nor its timer is started; a 0x50 frame has
  // had its screen request taken over just above.
  if (bt.Config.FlagWord & SYSFLAG_BT_UPGRADE_PENDING) return;
  bt.Status.ScreenRequest = FrameField(frame, MCU_BYTE_MODE_PARAMETER);
  bt.Status.McuBytes[MCU_SOURCE_TYPE] = FrameField(frame, MCU_BYTE_SOURCE_TYPE);
  if (mode == 0x50) {
    EnterMainScreen();
  } else {
    SetBtTimer(TIMER_ENTER_MAIN, ENTER_MAIN_MS);
  }
}

void OnHide() { Placeholder().RedrawFlag = 0; }

void OnFrame(const McuStateRecord& frame) {
  BtState& bt = Bt();
  // Bit 6 of the flag word follows the launcher's copy at every wake.
  if (const CommMapFile* map = CommLink().CommMap) {
    // Only this bit is taken over: with 0x41 here and 0 in the launcher's copy the result is 0x01.
    bt.Config.FlagWord = (bt.Config.FlagWord & ~0x40u) | (map->AppCommandConfig.FlagWord & 0x40u);
  }
  bt.CurrentModeCode = frame.ModeCode;
  Placeholder().CurrentModeCode = frame.ModeCode;
  StatusBlock& status = bt.Status;
  switch (frame.ModeCode) {
    case 0x50:
      // Must come before the two key handlers, which read their keys from the status this fills.
      CopyMainFrame(frame);
      MusicKey();
      CallKeys();
      SetScreen(status.ScreenRequest == 4 || bt.ReceivedImageReady ? SCREEN_UPGRADE : SCREEN_MAIN, 0);
      // SetScreen does nothing when the screen stays the same, so the flag is raised here to get
      // the frame's new values painted.
      bt.RedrawFlag = 1;
      break;
    case 0x51:
      SetScreen(SCREEN_MAIN, 0);
      bt.RedrawFlag = 1;
      break;
    case 0x53:
      // This frame has a layout of its own, so its bytes are picked one by one and the other
      // status bytes keep their last values. No keys are handled for it.
      status.McuBytes[MCU_CLOCK_HOUR] = FrameField(frame, 2);
      status.McuBytes[MCU_CLOCK_MINUTE] = FrameField(frame, 3);
      status.McuBytes[MCU_VOLUME_BYTE] = FrameField(frame, 4);
      status.McuBytes[19] = FrameField(frame, 0xF0);
      status.McuBytes[22] = FrameField(frame, 8);
      SetScreen(SCREEN_MAIN, 0);
      bt.RedrawFlag = 1;
      break;
    default: break;
  }
  // The window's frame poll looks at what this wake changed.
  win::PostMessageTo(App().MainWindow, WM_BT_WAKE, 0, 0);
}

void OnAppCommand(std::uint32_t command, const SystemConfig& image) {
  BtState& bt = Bt();
  switch (command) {
    case APP_CMD_BT_FLAGS_REFRESHED:  // 0xFFA90300: the pairing reset
      if (image.FlagWord & SYSFLAG_BT_RESET_PAIRINGS) PairingReset(u"\\NandStore\\VRN\\Skin\\BT_FavorData.dat", true);
      break;
    case APP_CMD_BT_OPTIONS_CHANGED: {  // 0xFFA80300
      std::memcpy(&bt.Config, &image, SYSTEM_CONFIG_PROGRAM_COPY_BYTES);
      const std::uint8_t bit26 = (bt.Config.FlagWord & SYSFLAG_BT_AUTO_RECONNECT) != 0;
      const std::uint8_t bit27 = (bt.Config.FlagWord & SYSFLAG_BT_SS_OPTION) != 0;
      // The whole configuration is taken over above, but the module hears of it only when one of
      // these two options has really changed.
      if (bit26 != bt.OptionBit26 || bit27 != bt.OptionBit27) {
        bt.OptionBit26 = bit26;
        bt.OptionBit27 = bit27;
        SendModuleOptions();
      }
      break;
    }
    case APP_CMD_BT_OPTION_CHANGED: {  // 0xFFA70300: the version and option report
      SendModuleVersionReport();
      // The last byte is the option as 0 or 1, read from the image passed in; the stored
      // configuration is left as it was.
      const std::uint8_t report[] = {0x08, 0x19, 0, 0, 0, 0,
                                     static_cast<std::uint8_t>((image.FlagWord & SYSFLAG_BT_FORWARDED_OPTION) ? 1 : 0)};
      WriteMcuCommand(report);
      break;
    }
    case APP_CMD_BT_SOURCE_LEFT_7:  // 0xFFA60300: the Bluetooth music source was left
      // Noted even when no music link is up; only the stop line depends on the link.
      bt.Status.McuBytes[MCU_SOURCE_TYPE] = SOURCE_LEFT;
      if (bt.MusicLinkState & 1) {
        Write("ms\r\n");
        bt.UserPaused = 0;
        bt.MusicPlayState = 0;
      }
      break;
    default: break;
  }
  win::PostMessageTo(App().MainWindow, WM_BT_WAKE, 0, 0);
}

// The steps depend on their order: step 2 compares the source with that of the last poll, which
// step 3 then overwrites.
void FramePoll() {
  BtState& bt = Bt();
  const McuStateRecord record = LiveRecord();
  const std::uint8_t type = FrameField(record, MCU_BYTE_SOURCE_TYPE);
  const std::uint8_t mode = record.ModeCode;
  const bool musicUp = bt.MusicLinkState & 1;
  // 1. The pairing reset of the microcontroller.
  if (mode == MODE_RESET && (FrameField(record, MCU_BYTE_MODE_PARAMETER) & 1) && bt.ResetDone.load() == 0) {
    PairingReset(OPP_UPGRADE_FILE.data(), false);
  }
  // 2. The music link and the mirror box.
  if (type == SOURCE_MIRROR_BOX && musicUp) {
    // Arriving at the mirror box drops the music link at once. A link found up later, with the
    // source unchanged, gets 8 seconds first, and the timer is not started while the music view is
    // open in mode 0x50.
    if (bt.LastSourceType != SOURCE_MIRROR_BOX) {
      Write("mc0\r\n");
      bt.MusicReconnect = 1;
    } else if (!(mode == 0x50 && bt.MainView == MusicView) && !bt.MusicDropArmed) {
      SetBtTimer(TIMER_MUSIC_DROP, 8000);
      bt.MusicDropArmed = 1;
    }
  } else if (type != SOURCE_MIRROR_BOX && bt.DeferredMusicConnect && !musicUp && !(bt.MirrorDisplayUp & 1)) {
    ConnectLastDeviceMusic();
    bt.DeferredMusicConnect = 0;
  }
  // 3. Source tracking.
  const bool changed = type != bt.LastSourceType || mode != bt.LastModeCode;
  if (bt.DataLinkUp == 1) {
    if (changed && bt.MirrorStatusAsked == 1) {
      bt.LastSourceType = type;
      bt.LastModeCode = mode;
      if (musicUp && type == SOURCE_MIRROR_BOX) {
        Write("mc0\r\n");
        bt.MusicReconnect = 1;
      }
      const bool query = bt.MirrorQueryPending != 0;
      // Mode and source go in as raw bytes, not digits: mode 0x50 is the single character 'P'. A
      // byte may be 0, so the length is passed along. An answer to a query ends in '0' and carries
      // the query's tag; an unasked report ends in '1' with tag 1.
      const char report[] = {'n', 's', static_cast<char>(mode), ',', static_cast<char>(type), ',', query ? '0' : '1'};
      SendBoxMessage(std::string_view(report, sizeof report), query ? bt.MirrorQueryTag : 1);
      bt.MirrorQueryPending = 0;
    }
    bt.LastSourceType = type;
    bt.LastModeCode = mode;
  } else {
    if (changed) {
      bt.LastSourceType = type;
      bt.LastModeCode = mode;
      if (type == SOURCE_BT_MUSIC) {
        bt.PlayAsked = 1;
        bt.MusicPlayState = 0;
      }
    }
    // This holds poll after poll while the display is up without its HID link, so each timer has a
    // flag that keeps it from being started again.
    if (bt.HidLinkUp == 0 && (bt.MirrorDisplayUp & 1)) {
      if (!bt.MirrorDropTimerArmed) {
        SetBtTimer(TIMER_MIRROR_DROP, 300);
        bt.MirrorDropTimerArmed = 1;
      }
      if (!bt.MirrorStateTimerArmed) {
        SetBtTimer(TIMER_MIRROR_STATE, 200);
        bt.MirrorStateTimerArmed = 1;
      }
    }
  }
  // 4. Closing the links, once per run.
  if ((FrameField(record, 0x1E) & 0x08) && bt.ShutdownHandled == 0) {
    const bool hid = bt.HidLinkUp & 1, hf = bt.Status.HfState & 1;
    if (hid || hf || musicUp) {
      SendBoxMessage("naoff");
      if (hid) Write("hc0\r\n");
      if (hf) Write("fc0\r\n");
      if (musicUp) Write("mc0\r\n");
    }
    // Set even when no link was up, so this closing step is used up by the first poll that sees
    // the bit.
    bt.ShutdownHandled = 1;
  }
}

// Both points are stored before the hit test, which takes no arguments, and they start out equal
// so that a drag begins at distance 0.
void OnPenDown(win::WParam, PenPoint point) {
  Bt().Pages.PenDownPoint = {point.x, point.y};
  Bt().Pages.PenPoint = {point.x, point.y};
  HitTestPenDown();
  Bt().PenIsDown = 1;
  Bt().PenDownTick = kernel::TickCount();
}

void OnPenUp(win::WParam, PenPoint point) {
  Bt().Pages.PenPoint = {point.x, point.y};
  // Dispatched while PenIsDown is still 1. The tick taken afterwards, less that of the pen going
  // down, is the time the pen was held.
  DispatchMainButton();
  Bt().PenIsDown = 0;
  Bt().PenUpTick = kernel::TickCount();
}

void OnPenMove(win::WParam, PenPoint point) {
  Bt().Pages.PenPoint = {point.x, point.y};
  Bt().RedrawFlag = 1;
}

}  // namespace bluetooth
