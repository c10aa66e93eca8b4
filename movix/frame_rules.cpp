/*
 * Turns each frame from the unit into the state of the video and the choice of screen. OnFrame
 * compares and stores the frame, lets TrackSource end the old source's video, pauses while a
 * switch settles, runs the detection and at last calls ChooseScreen, which reads what the earlier
 * steps left. These steps share the state in Movix(), above all VideoShown, OsdPainted,
 * NoSignalCount and ConfirmCount, so their order matters. OnShow prepares that state, while
 * OnAppCommand and OnWaitObject act on it between frames.
 */
#include "movix/frame_rules.h"

#include <cstring>

#include "framework/app_state.h"
#include "framework/comm_link.h"
#include "framework/control_block.h"
#include "framework/debug_out.h"
#include "framework/language_text.h"
#include "movix/camera_ops.h"
#include "movix/movix_state.h"
#include "movix/movix_texts.h"
#include "movix/source_state.h"
#include "movix/status_blocks.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/event.h"
#include "platform/pixbase/display_driver.h"
#include "platform/pixbase/front_registration.h"
#include "platform/pixbase/launcher_channel.h"
#include "platform/win/timers.h"

namespace movix {
namespace {

constexpr std::uint8_t MODE_MEDIA = 0xE0;
constexpr std::uint8_t MODE_AV_INPUT = 0xE1;
constexpr std::uint8_t MODE_CAMERA = 0xE3;
constexpr std::uint8_t MODE_VOLUME = 0xE4;
constexpr std::uint8_t MODE_IPOD = 0xE5;
constexpr std::uint8_t MODE_TOUCH_VIDEO = 0xE6;
constexpr std::uint8_t MODE_MIRROR = 0xE7;

constexpr std::uint32_t REGISTERED_NAVI = 0x12;
// The detection does not count up to this value: it sets ConfirmCount to 0 or straight to 4.
constexpr std::uint32_t CONFIRMED = 4;
constexpr std::uint32_t KEY_CAMERA = 0x10A;
constexpr std::uint32_t KEY_MIRROR = 0x280;
constexpr std::uint32_t SECOND_READ_WAIT_MS = 150;
constexpr std::uint32_t VIDEO_REQUEST_WAIT_MS = 100;
constexpr std::uint32_t CHANNEL_WAIT_MS = 200;

// Offsets into the frame. The volume frame is laid out differently, and ChooseScreen reads its
// bytes 2 and 3 directly.
constexpr std::size_t BYTE_TYPE = 0x19;
constexpr std::size_t BYTE_NOTICE = 0x16;
constexpr std::size_t BYTE_BLOCK = 0x2A;
constexpr std::size_t BYTE_SIDE_BUTTONS = 0x1E;
constexpr std::size_t BYTE_MEDIA = 0x40;
constexpr std::size_t BYTE_DISC_NOTICE = 0x48;

bool NoSignal(const std::array<std::uint8_t, 2>& status) { return (status[0] & 0x80) != 0; }
// Needs bit 0x40 set and bit 0x80 clear. A first byte of 0x00 is therefore neither "no signal" nor
// confirmed.
bool Confirmed(const std::array<std::uint8_t, 2>& status) { return (status[0] & 0xC0) == 0x40; }
std::uint8_t FormatOf(const std::array<std::uint8_t, 2>& status) { return status[1] & 7; }

void CopyConfig() {
  const CommMapFile* map = CommLink().CommMap;
  // Without a communication map the configuration taken last stays in use.
  if (map) CopyPublishedConfig(*map, Movix().Config, SYSTEM_CONFIG_PROGRAM_COPY_BYTES);
}

// Rules c and d: the video of the old source ends on entering a media-board or mirror source.
void LeaveVideoFor(std::uint32_t selector) {
  MovixState& state = Movix();
  state.NoSignalCount = 0;
  ResetSourceState(selector);
  CameraPreviewState(PREVIEW_STOP_ON_SOURCE_CHANGE);
  state.OsdPainted = 0;
  state.VideoShown = 0;
}

// Rule e: the video ends and the detection pauses for the switch to settle.
void LeaveVideoAndSettle() {
  MovixState& state = Movix();
  CameraPreviewState(PREVIEW_STOP_ON_SOURCE_CHANGE);
  state.OsdPainted = 0;
  state.VideoShown = 0;
  state.ConfirmCount = 0;
  state.NoSignalCount = 0;
  BeginSettle(1, 3);
}

// Step 5: the first matching rule. True when a settle began in this wake-up.
bool TrackSource(std::uint8_t mode, std::uint32_t oldSource, const McuStateRecord& frame) {
  MovixState& state = Movix();
  // The old source is the last one that was not the volume overlay, so closing the overlay over an
  // unchanged source does not count as entering.
  const bool entering = mode != oldSource;
  if (mode == MODE_CAMERA && oldSource != MODE_CAMERA) {  // a
    state.ConfirmCount = 0;
    ResetSourceState(1);
    SetShowHardwareWin(0, 0);
    state.VideoShown = 0;
    // NO_VALUE differs from the 0 in VideoShown, which makes ChooseScreen set the camera screen in
    // this same wake-up.
    state.VideoStateShown = NO_VALUE;
    state.OsdPainted = 0;
    state.NoSignalCount = 0;
    state.CameraKeySet = 0;
  } else if (state.VideoShown == 0) {  // b
    if (mode == MODE_MEDIA) ResetSourceState(0);
    if (mode == MODE_AV_INPUT && entering) {
      state.NoSignalCount = 0;
      state.ConfirmCount = 0;
    }
  } else if (mode == MODE_MEDIA && entering) {  // c
    LeaveVideoFor(0);
  } else if (mode == MODE_MIRROR && entering) {  // d
    LeaveVideoFor(frame[BYTE_MEDIA]);
  } else if ((mode == MODE_AV_INPUT || mode == MODE_IPOD || mode == MODE_TOUCH_VIDEO) && entering) {  // e
    LeaveVideoAndSettle();
    return true;
  } else if (mode == MODE_VOLUME && oldSource == MODE_CAMERA && state.VolumeFromCameraDone == 0) {  // f
    state.VolumeFromCameraDone = 1;
    const std::uint8_t type = frame[BYTE_TYPE];
    // Types 1 to 3 and 11 stand for the media board and the mirror, which rules c and d also enter
    // without a settle. The other types settle as in rule e.
    if ((type >= 1 && type <= 3) || type == 11) {
      LeaveVideoFor(0);
    } else {
      CameraPreviewState(PREVIEW_STOP_ON_SOURCE_CHANGE);
      ResetSourceState(1);
      state.OsdPainted = 0;
      state.VideoShown = 0;
      state.ConfirmCount = 0;
      state.NoSignalCount = 0;
      BeginSettle(1, 3);
      return true;
    }
  }
  return false;
}

// Step 6: true when the detection is skipped in this wake-up.
bool Settling(bool begunNow) {
  MovixState& state = Movix();
  if (state.SettleActive == 0) return false;
  // The wake-up that began the settle is not counted. With a limit of 3 and a count from 0, the
  // next four bring it to 4 and end the settle.
  if (!begunNow) ++state.SettleCount;
  if (state.SettleCount > state.SettleLimit) {
    state.SettleActive = 0;
    state.SettleCount = 0;
  }
  // The wake-up that ends the settle still skips the detection, which resumes with the next one.
  return true;
}

// Each key is sent once and then held back by its flag. OnShow clears both flags, and rule a
// clears the camera's again on entering.
void SetColourKeys(std::uint8_t mode) {
  MovixState& state = Movix();
  if (mode == MODE_CAMERA && state.CameraKeySet == 0) {
    SetAvCamerAdj(KEY_CAMERA);
    state.CameraKeySet = 1;
  }
  if (mode == MODE_MIRROR && state.MirrorKeySet == 0) {
    SetAvCamerAdj(KEY_MIRROR);
    state.MirrorKeySet = 1;
  }
}

// A change of format restarts the preview.
void FormatCheck(std::uint8_t mode, bool withKeys) {
  MovixState& state = Movix();
  // LastFormat is written after the outcome has been handled, so this compares with the format of
  // the pass before.
  if (FormatOf(state.SignalStatus) == state.LastFormat) return;
  CameraPreviewState(PREVIEW_SELECT);
  state.OsdPainted = 0;
  // Forces the camera and touch video screens to be set again although VideoShown has not changed.
  state.VideoStateShown = NO_VALUE;
  if (withKeys) SetColourKeys(mode);
}

void Show(std::uint8_t mode, bool withKeys) {
  MovixState& state = Movix();
  // Video already running is not restarted on each pass, only when its format changes.
  if (state.VideoShown == 1) {
    FormatCheck(mode, withKeys);
    return;
  }
  CameraPreviewState(PREVIEW_SELECT);
  state.VideoShown = 1;
  state.OsdPainted = 0;
  state.NoSignalCount = 0;
  if (withKeys) SetColourKeys(mode);
}

void Lost() {
  MovixState& state = Movix();
  // The preview is stopped once, on the first lost pass. The count below goes on with each further
  // pass, and the no-signal screens depend on it.
  if (state.VideoShown == 1) CameraPreviewState(PREVIEW_STOP);
  state.VideoShown = 0;
  ++state.NoSignalCount;
}

enum class Outcome { Show, FormatCheck, Lost };

// The counting path (media board, mirror box): the video is taken as there once enough passes
// went by without it.
Outcome CountingPath() {
  MovixState& state = Movix();
  if (state.VideoShown == 0) {
    // The answer is dropped, so SignalStatus, and with it the format, stays as the signal path
    // left it.
    std::array<std::uint8_t, 2> unused{};
    CamGetAsicStatus(unused);
    if (state.NoSignalCount > 3) state.ConfirmCount = CONFIRMED;
  }
  return state.ConfirmCount >= CONFIRMED ? Outcome::Show : Outcome::Lost;
}

// The signal path: the status read, confirmed by a second read after a wait.
Outcome SignalPath() {
  // The first read only has to be free of the no-signal bit, while the second must also have 0x40
  // set: 0x00 passes the first and fails the second.
  MovixState& state = Movix();
  CamGetAsicStatus(state.SignalStatus);
  if (NoSignal(state.SignalStatus)) {
    state.ConfirmCount = 0;
    return Outcome::Lost;
  }
  state.ConfirmCount = CONFIRMED;
  // Running video needs no second read, so the wait of 150 ms is spent only while a new picture is
  // being confirmed.
  if (state.VideoShown == 1) return Outcome::FormatCheck;
  kernel::Sleep(SECOND_READ_WAIT_MS);
  CamGetAsicStatus(state.SignalStatus);
  if (Confirmed(state.SignalStatus)) return Outcome::Show;
  state.ConfirmCount = 0;
  return Outcome::Lost;
}

void Detect(std::uint8_t mode) {
  MovixState& state = Movix();
  const Outcome outcome = mode == MODE_MEDIA || mode == MODE_MIRROR ? CountingPath() : SignalPath();
  switch (outcome) {
    case Outcome::Show:
      Show(mode, true);
      break;
    case Outcome::FormatCheck:
      FormatCheck(mode, true);
      break;
    case Outcome::Lost:
      Lost();
      break;
  }
  state.LastFormat = FormatOf(state.SignalStatus);
}

// The source behind the volume overlay, by the frame's type byte.
void SourceFromType(std::uint8_t type) {
  std::uint32_t& source = Movix().SourceModeCode;
  if (type >= 1 && type <= 3) source = MODE_MEDIA;
  else if (type == 4 || type == 5) source = MODE_AV_INPUT;
  else if (type == 6) source = MODE_IPOD;
  else if (type == 9 || type == 12) source = MODE_TOUCH_VIDEO;
  else if (type == 11) source = MODE_MIRROR;
}

// Step 8: the volume overlay detects for the source named by its type byte.
void DetectUnderVolume(const McuStateRecord& frame) {
  MovixState& state = Movix();
  const std::uint8_t type = frame[BYTE_TYPE];
  const Outcome outcome = type >= 1 && type <= 3 ? CountingPath() : SignalPath();
  if (outcome == Outcome::Lost) {
    Lost();
  } else {
    // The counting path also answers Show for video that is already there, and then only the
    // format is checked. No colour keys are sent, as the overlay's own mode has none.
    if (outcome == Outcome::Show && state.VideoShown == 0) {
      Show(MODE_VOLUME, false);
    } else {
      FormatCheck(MODE_VOLUME, false);
    }
    // The source is renamed only once video was found. If the camera was the old source, this ends
    // the detection under the overlay from the next wake-up on, unless navigation was registered
    // last. When the overlay closes over that source, it no longer counts as entering.
    SourceFromType(type);
  }
  state.LastFormat = FormatOf(state.SignalStatus);
}

void TakeNoticeAndBlock(const McuStateRecord& frame) {
  Movix().NoticeIndex = frame[BYTE_NOTICE];
  Movix().VideoBlockByte = frame[BYTE_BLOCK];
}

// A changed frame asks for a repaint; an unchanged one leaves a repaint already asked for (a tap's
// new screen, say) to come.
void AskRepaintIfChanged(bool changed) {
  if (changed) Movix().NeedRedraw = 1;
}

// Step 9.
void ChooseScreen(std::uint8_t mode, const McuStateRecord& frame, bool changed) {
  // Also runs while a settle skips the detection, so the status blocks stay current.
  MovixState& state = Movix();
  const int frameChanged = changed ? 1 : 0;
  switch (mode) {
    case MODE_MEDIA:
      CopyStatusBlock(CopyForm::Media, frame, state.MediaStatus);
      TakeNoticeAndBlock(frame);
      // Either bit is enough, and the disc notice goes before the choices that depend on the
      // video.
      if ((frame[BYTE_DISC_NOTICE] & 0x30) != 0) {
        SetScreen(SCREEN_DISC_NOTICE, 0);
      } else if (state.OsdPainted == 0) {
        if (state.VideoShown) {
          state.VideoOsdPending = 1;
          SetScreen(SCREEN_VIDEO, 1);
        }
      } else if (state.ScreenKind == SCREEN_VOLUME || state.ScreenKind == SCREEN_DISC_NOTICE ||
                 (state.NoticeIndex != NO_VALUE && state.ScreenKind == SCREEN_DISC_BAR)) {
        SetScreen(SCREEN_VIDEO, 0);
      } else {
        AskRepaintIfChanged(changed);
      }
      break;
    case MODE_AV_INPUT:
      CopyStatusBlock(CopyForm::AuxInput, frame, state.AuxInputStatus);
      TakeNoticeAndBlock(frame);
      if (state.VideoShown == 0) {
        SetScreen(SCREEN_AV_NO_VIDEO, 1);
      } else {
        if (state.OsdPainted == 0) {
          state.VideoOsdPending = 1;
          SetScreen(SCREEN_VIDEO, 1);
        } else if (state.ScreenKind == SCREEN_VOLUME ||
                   (state.NoticeIndex != NO_VALUE && state.ScreenKind == SCREEN_AV_BAR)) {
          SetScreen(SCREEN_VIDEO, 0);
        } else {
          AskRepaintIfChanged(changed);
        }
      }
      // Reports to the launcher only on a difference. VideoRequestResult is also written by the
      // video request in OnAppCommand, so an answer of 1 there is corrected here by a 0 if no
      // video is shown.
      if (state.VideoShown != state.VideoRequestResult) {
        state.VideoRequestResult = state.VideoShown;
        SendVideoState(state.VideoRequestResult);
      }
      break;
    case MODE_CAMERA:
    case MODE_TOUCH_VIDEO:
      if (mode == MODE_CAMERA) {
        CopyStatusBlock(CopyForm::Camera, frame, state.CameraStatus);
      } else {
        CopyStatusBlock(CopyForm::TouchVideo, frame, state.TouchVideoStatus);
        state.NoticeIndex = frame[BYTE_NOTICE];
      }
      state.VideoOsdPending = 1;
      // While the signal is missing VideoShown stays 0, so the first test holds only once. The
      // tenth lost pass sets the screen again.
      if (state.VideoShown != state.VideoStateShown || state.NoSignalCount == 10) {
        state.VideoStateShown = state.VideoShown;
        SetScreen(SCREEN_VIDEO, 1);
      } else if (state.ScreenKind == SCREEN_VOLUME) {
        SetScreen(SCREEN_VIDEO, 0);
      }
      break;
    case MODE_VOLUME:
      state.VolumeByte = frame[2];
      state.VideoBlockByte = frame[3];
      // Bit 0x80 is tested first, so 0xC0 counts as 0x80. With neither bit set the screen stays as
      // it is.
      if ((state.VolumeByte & 0x80) != 0) SetScreen(SCREEN_VOLUME, 1);
      else if ((state.VolumeByte & 0x40) != 0) SetScreen(SCREEN_VOLUME, frameChanged);
      break;
    case MODE_IPOD:
      CopyStatusBlock(CopyForm::Ipod, frame, state.MediaStatus);
      TakeNoticeAndBlock(frame);
      if (state.VideoShown == 0) {
        SetScreen(SCREEN_IPOD_NO_VIDEO, frameChanged);
      } else if (state.OsdPainted == 0) {
        state.VideoOsdPending = 1;
        SetScreen(SCREEN_IPOD_VIDEO, 1);
      } else if (state.BarShown == 0) {
        // Reached only with the bar down. While it is up, a changed frame asks for a repaint and
        // the bar's screen stays.
        SetScreen(SCREEN_IPOD_VIDEO, frameChanged);
      } else {
        AskRepaintIfChanged(changed);
      }
      break;
    case MODE_MIRROR:
      CopyStatusBlock(CopyForm::Mirror, frame, state.MediaStatus);
      state.VolumeByte = frame[9];
      state.VideoBlockByte = frame[BYTE_BLOCK];
      state.VideoOsdPending = 1;
      if (state.OsdPainted == 0) {
        state.NoticeIndex = frame[BYTE_NOTICE];
        if (state.VideoShown) SetScreen(SCREEN_MIRROR_VIDEO, 1);
      } else if ((frame[BYTE_SIDE_BUTTONS] & 0x40) != 0) {
        AskRepaintIfChanged(changed);
        SetScreen(SCREEN_MIRROR_SIDE, 0);
      } else if (state.NoticeIndex == NO_VALUE && frame[BYTE_NOTICE] == NO_VALUE) {
        CopyConfig();
        if (state.ScreenKind == SCREEN_MIRROR_SIDE || state.ScreenKind == SCREEN_VOLUME)
          SetScreen(SCREEN_MIRROR_VIDEO, 0);
        AskRepaintIfChanged(changed);
      } else {
        // Reached when a notice is there or has just ended. An ended one only clears NoticeIndex
        // here, and the branch above takes over from the next wake-up.
        if (frame[BYTE_NOTICE] != NO_VALUE) SetScreen(SCREEN_MIRROR_VIDEO, 1);
        state.NoticeIndex = frame[BYTE_NOTICE];
      }
      break;
    default:  // 0xE2 and any other ModeCode: nothing
      break;
  }
}

kernel::Handle SyncEvent() { return CommLink().SyncEvent; }

}  // namespace

void SendVideoState(std::uint32_t present) {
  LauncherCommand command{};
  command.Code = LAUNCHER_VIDEO_STATE;
  command.Param0 = static_cast<std::uint8_t>(present);
  DD_AppSendToCRV(&command);
  // Set after the command has been handed over, so whoever waits on the event finds it already
  // sent.
  if (Handles().SysSaveEvent != kernel::kNoHandle) kernel::SetEvent(Handles().SysSaveEvent);
}

void OnShow(const SystemConfig& config) {
  MovixState& state = Movix();
  state.Config = config;
  // The texts are loaded again only when the language differs from the current one.
  if (config.LanguageIndex != state.CurLanguage) {
    state.CurLanguage = config.LanguageIndex;
    LoadMovixTexts(static_cast<int>(state.CurLanguage));
  }
  // Without a map the mode is 0, which takes the general branch below.
  const std::uint8_t mode = CommLink().CommMap ? CommLink().CommMap->McuState.ModeCode : 0;
  if (mode == MODE_MEDIA || mode == MODE_VOLUME) {
    ResetSourceState(0);
  } else {
    if (mode == MODE_CAMERA) state.VideoShown = 0;
    state.ConfirmCount = 0;
    state.NoSignalCount = 0;
    ResetSourceState(1);
  }
  state.LastRegisteredMode = DD_GetRegisterLastMode();
  state.MirrorKeySet = 0;
  if (state.LastRegisteredMode == REGISTERED_NAVI) state.VideoShown = 0;
  // Makes the first camera or touch video frame set its screen, whatever VideoShown holds.
  state.VideoStateShown = NO_VALUE;
  state.OsdWindowReady = 0;
  state.BarShown = 0;
  state.SeekDrag = 0;
  state.OsdPainted = 0;
  state.CameraKeySet = 0;
  state.ScreenKind = 0;
  state.PrevScreenKind = 0;
  state.PreviewState = 0;
  state.NeedRedraw = 1;
  state.NoticeIndex = NO_VALUE;
}

void OnHide() { win::KillWindowTimer(App().MainWindow, TIMER_LONG_PRESS); }

void OnFrame(const McuStateRecord& frame) {
  MovixState& state = Movix();
  // Step 2: whether the frame differs from the one taken last, then the copy.
  const std::size_t length = std::size_t{frame.LengthMinusOne} + 1;
  const bool changed = std::memcmp(&frame, &state.FrameCopy, length) != 0;
  std::memcpy(&state.FrameCopy, &frame, length);
  // Step 4: the SystemConfig on every wake (the shell copies it only on a show).
  CopyConfig();

  const std::uint8_t mode = frame.ModeCode;
  // Read before the new mode replaces it, because TrackSource needs both to see a change.
  const std::uint32_t oldSource = state.SourceModeCode;
  if (mode != MODE_VOLUME) {
    state.SourceModeCode = mode;
    state.VolumeFromCameraDone = 0;
  }
  const bool settleBegun = TrackSource(mode, oldSource, frame);
  const bool settling = Settling(settleBegun);
  if (!settling && IsOwnModeCode(CurrentProgram(), mode)) {
    if (mode != MODE_VOLUME) {
      Detect(mode);
    } else if (state.LastRegisteredMode == REGISTERED_NAVI || oldSource == MODE_CAMERA) {
      DetectUnderVolume(frame);
    }
  }
  // Comes after the detection, whose VideoShown and OsdPainted decide the screen in this same
  // wake-up.
  ChooseScreen(mode, frame, changed);
  state.LastModeCode = mode;
}

void OnAppCommand(std::uint32_t command, const SystemConfig&) {
  MovixState& state = Movix();
  // The low byte is the parameter and the rest names the command: 0x12345 splits into 0x12300 and
  // 0x45. The stop command is compared whole.
  const std::uint32_t kind = command & 0xFFFFFF00u;
  const std::uint32_t value = command & 0xFFu;
  if (command == APP_CMD_AV_STOP) {
    CameraPreviewState(PREVIEW_STOP);
    state.Frozen = 1;
    kernel::SetEvent(SyncEvent());
  } else if (kind == AvChannelCommand(0)) {
    CamSetWbCoord(value);
    // The waiting side is released only after 200 ms, not as soon as the request returns.
    kernel::Sleep(CHANNEL_WAIT_MS);
    kernel::SetEvent(SyncEvent());
  } else if (kind == AppCommand(0xA8, PROGRAM_MOVIX, 0)) {
    state.VideoRequestResult = 0;
    std::uint32_t result = 0;
    std::array<std::uint8_t, 2> status{};
    CamGetAsicStatus(status);
    // Two reads 100 ms apart must both be free of the no-signal bit, but 0x40 is not asked for.
    // The local status keeps the detection's SignalStatus untouched.
    if (!NoSignal(status)) {
      kernel::Sleep(VIDEO_REQUEST_WAIT_MS);
      CamGetAsicStatus(status);
      if (!NoSignal(status)) {
        result = 1;
        state.VideoRequestResult = 1;
      }
    }
    DebugOut(u"[Movix] ----requst video state == " + DebugNumber(result) + u"\r\n");
    SendVideoState(result);
  } else if (kind == AppCommand(0xA9, PROGRAM_MOVIX, 0)) {
    CamPreviewStop(value);
    kernel::SetEvent(SyncEvent());
  }
}

// Takes a bar down and returns to the matching video screen. The screens without video are not
// matched and stay, though BarShown is cleared for them too.
void OnWaitObject(std::size_t) {
  MovixState& state = Movix();
  win::KillWindowTimer(App().MainWindow, TIMER_BAR_TIMEOUT);
  state.BarShown = 0;
  if (state.ScreenKind == SCREEN_DISC_BAR || state.ScreenKind == SCREEN_AV_BAR) SetScreen(SCREEN_VIDEO, 0);
  else if (state.ScreenKind == SCREEN_IPOD_BAR) SetScreen(SCREEN_IPOD_VIDEO, 0);
}

}  // namespace movix
