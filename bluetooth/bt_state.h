#pragma once
// BlueTooth's process-wide state: the StatusBlock of microcontroller bytes and phone state, and the
// program-state flags its threads share. Each field is a byte or an aligned 32-bit word written
// whole; the threads share them without locks. ResetBtState puts everything back as at start-up
// (tests).
#include <atomic>
#include <cstdint>

#include "bluetooth/link_state.h"
#include "bluetooth/mirror/mirror_state.h"
#include "bluetooth/page_state.h"
#include "framework/comm_map_layout.h"

namespace bluetooth {

// Named indexes of McuBytes.
inline constexpr std::size_t MCU_CLOCK_HOUR = 5;
inline constexpr std::size_t MCU_CLOCK_MINUTE = 6;
inline constexpr std::size_t MCU_VOLUME_BYTE = 7;
inline constexpr std::size_t MCU_SOURCE_TYPE = 20;

inline constexpr std::uint8_t SOURCE_BT_MUSIC = 7;
inline constexpr std::uint8_t SOURCE_MIRROR_BOX = 11;
inline constexpr std::uint8_t SOURCE_LEFT = 0xFF;

enum CallStateCode : std::uint8_t {
  CallIdle = 0,
  CallOutgoing = 1,
  CallActive = 2,
  CallEnded = 3,
  CallOnPhone = 4,
  CallIncoming = 5,
};

enum MainViewCode : std::uint8_t { PhoneView = 0, MusicView = 1 };

struct StatusBlock {
  std::uint8_t McuBytes[24];
  char PhoneName[30];
  std::uint8_t HfState;  // bit 0 the hands-free link is up
  std::uint8_t CallState;
  std::uint8_t ListState;
  std::uint8_t CallMinutes, CallSeconds;
  std::uint8_t ConnectWait;
  std::uint8_t ViewCode;
  char DialNumber[30];
  char CallerName[40];
  std::uint8_t ScreenRequest;
  std::uint8_t McuStatusFlags;
  std::uint8_t CallKeys;
  std::uint8_t MusicKey;
  char LastDevice[12 + 30];
  std::uint8_t LocalAddress[6];
};

struct BtState {
  StatusBlock Status{};
  SystemConfig Config{};  // the program's copy of the first 420 bytes
  std::uint32_t TextLanguage = 0;
  std::uint32_t CurrentScreen = 0;
  std::uint32_t RedrawFlag = 0;
  std::uint32_t ScreenDrawn = 0;
  std::uint32_t CallTimeShown = 0;
  std::uint32_t ListTop = 0;
  std::uint8_t CurrentModeCode = 0;
  std::uint32_t PenIsDown = 0, PenDownTick = 0, PenUpTick = 0;
  std::uint8_t UpgradeStarted = 0;
  std::uint32_t UpgradeWaitsForCard = 0, ReceivedImageReady = 0;
  std::uint32_t MusicSearchStarted = 0;
  std::atomic<std::uint32_t> ResetDone{0};  // taken with one exchange: the pairing reset runs once
  std::uint32_t ReadyNoticeSent = 0, ReadyNoticeArmed = 0, AutoConnectArmed = 0;
  std::uint8_t LastSourceType = 0, LastModeCode = 0;
  std::uint32_t DeferredMusicConnect = 0;
  std::uint32_t MusicConnectPending = 0, MusicReconnect = 0, PlayAsked = 0, MusicDropArmed = 0;
  std::uint32_t MirrorStatusAsked = 0, MirrorQueryPending = 0;
  std::uint8_t MirrorQueryTag = 0;
  std::uint32_t MirrorDropTimerArmed = 0, MirrorStateTimerArmed = 0;
  std::uint32_t ShutdownHandled = 0;
  std::uint32_t MusicKeyBusy = 0, CallKeyBusy = 0;
  // Link fields the poll, the keys and the handshake read.
  std::uint8_t MusicLinkState = 0;  // bit 0 the music link is up
  std::uint8_t MusicPlayState = 0;
  std::uint32_t UserPaused = 0;
  std::uint32_t HidLinkUp = 0;
  std::uint32_t DataLinkUp = 0;
  std::uint8_t MirrorDisplayUp = 0;
  std::uint32_t HangupNoticeArmed = 0;
  std::uint32_t PhonePage = 0;
  std::uint8_t MainView = PhoneView;
  // The music view's idle timer.
  std::uint32_t MusicIdleTimerStarted = 0;
  // The module's handshake.
  std::uint32_t InitStep = 0;
  char16_t ModuleVersion[16] = {};  // UTF-16, at most 12 characters
  char ModuleVersionNarrow[16] = {};
  std::uint8_t OptionBit26 = 0, OptionBit27 = 0;
  std::uint32_t HidDownReported = 0;  // timer 25 reported the HID link down in this run
  // The phone behind the module (link_state.h).
  LinkState Links{};
  MusicInfo Music{};
  PhonebookBuffers Phonebook{};
  ViewResets Views{};
  PageState Pages{};  // the main screen's pages (page_state.h)
  // The mirror box, its HID area and calibration, and the file it sends (mirror/mirror_state.h).
  MirrorState Mirror{};
  CalibrationState Calib{};
  UploadState Upload{};
};

BtState& Bt();
void ResetBtState();

}  // namespace bluetooth
