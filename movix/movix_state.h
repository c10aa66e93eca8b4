#pragma once
// Movix's process-wide state: the state words the receive, window and redraw threads share (plain
// 32-bit words written whole), the frame copy and the four StatusBlocks. One place, reset between
// tests by ResetMovixState.
#include <array>
#include <cstdint>

#include "framework/comm_map_layout.h"
#include "framework/program_shell.h"
#include "platform/devices/device.h"
#include "platform/kernel/handle.h"

namespace movix {

inline constexpr std::uint32_t NO_VALUE = 255;

// A StatusBlock: the frame bytes its ModeCode's copy form takes, kept at their frame byte numbers,
// so a reader names a field by the frame byte it holds (MediaStatus[0x40]). A byte no form of the
// block takes stays 0.
struct StatusBlock {
  std::array<std::uint8_t, MCU_STATE_RECORD_BYTES> Bytes{};
  std::uint8_t operator[](std::size_t frameByte) const { return Bytes[frameByte]; }
  std::uint8_t& operator[](std::size_t frameByte) { return Bytes[frameByte]; }
  // Frame bytes 2 and 3: the 16-bit first field, big-endian.
  std::uint16_t FirstWord() const { return static_cast<std::uint16_t>(Bytes[2] << 8 | Bytes[3]); }
};

struct MovixState {
  // Screen choice.
  std::uint32_t ScreenKind = 0;
  std::uint32_t PrevScreenKind = 0;
  std::uint32_t NeedRedraw = 0;
  std::uint32_t Frozen = 0;
  // Video source and detection.
  std::uint32_t LastModeCode = NO_VALUE;
  std::uint32_t SourceModeCode = 0;
  std::uint32_t CurLanguage = NO_VALUE;
  std::uint32_t VideoShown = 0;
  std::uint32_t PreviewState = 0;
  std::uint32_t InputSelector = NO_VALUE;
  std::array<std::uint8_t, 2> SignalStatus = {0xFF, 0xFF};
  std::uint8_t LastFormat = 0xFF;
  std::uint32_t NoSignalCount = 0;
  std::uint32_t ConfirmCount = 0;
  std::uint32_t SettleActive = 0;
  std::uint32_t SettleCount = 0;
  std::uint32_t SettleLimit = 0;
  std::uint32_t OsdPainted = 0;
  std::uint32_t VideoStateShown = NO_VALUE;
  std::uint32_t CameraKeySet = 0;
  std::uint32_t MirrorKeySet = 0;
  std::uint32_t VolumeFromCameraDone = 0;
  std::uint32_t VideoRequestResult = 0;
  std::uint32_t LastRegisteredMode = 0;
  std::uint32_t NoticeIndex = 0;
  std::uint8_t VideoBlockByte = 0;
  std::uint8_t VolumeByte = 0;
  std::uint32_t VideoOsdPending = 0;
  std::uint32_t BarShown = 0;
  std::uint32_t OsdWindowReady = 0;
  // Pen input's words that a screen change clears.
  std::uint32_t TouchCount = 0;
  std::uint32_t SeekDrag = 0;
  std::uint32_t PenDownButton = 0;  // the id hit at pen down, bit 31 set until pen up
  // The other pen words (movix/touch/): the last pen point, the release's id, the fast scan of a
  // held button, the slider's pen x and play position, the picture settings of screen 3 and the
  // tick of the last move relayed to the mirror box.
  ::PenPoint PenPoint{};
  std::uint32_t PenUpButton = 0;
  std::uint32_t LongPress = 0;
  std::int32_t SeekX = 0;
  std::uint32_t SeekSeconds = 0;
  std::uint32_t PictureMode = 0;
  std::uint32_t PictureItem = 0;
  std::uint32_t LastMoveTick = 0;

  // The frame as last taken (byte 0 + 1 bytes of it) and the StatusBlocks.
  McuStateRecord FrameCopy{};
  StatusBlock MediaStatus;       // 0xE0, 0xE5, 0xE7
  StatusBlock AuxInputStatus;    // 0xE1
  StatusBlock CameraStatus;      // 0xE3
  StatusBlock TouchVideoStatus;  // 0xE6
  // The two OSD palette entries of the theme in use (set by the OSD window's set-up).
  std::uint8_t OsdDarkIndex = 0;
  std::uint8_t OsdThemeIndex = 0;

  // Movix's copy of the SystemConfig, taken on every wake.
  SystemConfig Config{};
};

// Handles kept for the process's lifetime.
struct MovixHandles {
  devices::DeviceHandle Camera = devices::kInvalidDevice;
  kernel::Handle SysSaveEvent = kernel::kNoHandle;
  kernel::Handle SyncEvent = kernel::kNoHandle;
  kernel::Handle DrawingMutex = kernel::kNoHandle;
  kernel::Handle MirrorBoxQueue = kernel::kNoHandle;
};

MovixState& Movix();
MovixHandles& Handles();

// Back to the values before InitApp (the camera handle is closed).
void ResetMovixState();

// InitApp's initial values of the state words (step 4 of the start-up).
void SetInitialState();

}  // namespace movix
