#pragma once
// The kernel objects and devices the launcher makes or opens at start-up and keeps for its life.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/devices/device.h"
#include "platform/kernel/handle.h"

inline constexpr std::u16string_view SDCARD_REMOVED_EVENT_NAME = u"SDCARD_REMOVED";
inline constexpr std::u16string_view NAVI_PREPARE_FOREGROUND_EVENT_NAME = u"EVT_VRN_NAVI_PREPARE_SET_FOREGROUND";
inline constexpr std::u16string_view NAVI_PREPARE_BACKGROUND_EVENT_NAME = u"EVT_VRN_NAVI_PREPARE_SET_BACKGROUND";

// The objects LauncherEventThread waits on, in the order it handles them when several are signalled.
enum LauncherWaitObject : std::size_t {
  WAIT_MCU_FRAME = 0,     // the microcontroller-frame event, its handle taken from BspArgs+100
  WAIT_SYS_SAVE = 1,      // the display library's SysSaveEvent
  WAIT_CARD_REMOVED = 2,  // "SDCARD_REMOVED"
  WAIT_BT_QUEUE = 3,      // the read end of "BLUETOOTH_QUEUE_NAME"
  LAUNCHER_WAIT_OBJECTS = 4,
};

struct LauncherObjects {
  kernel::Handle DrawingMutex = kernel::kNoHandle;  // the display library's one drawing lock
  kernel::Handle InitOk = kernel::kNoHandle;        // "InitOK": a started program finished its start-up
  kernel::Handle SdCardRemoved = kernel::kNoHandle;
  kernel::Handle SysSaveEvent = kernel::kNoHandle;
  kernel::Handle NaviPrepareForeground = kernel::kNoHandle;
  kernel::Handle NaviPrepareBackground = kernel::kNoHandle;
  kernel::Handle WaitObjects[LAUNCHER_WAIT_OBJECTS] = {};
  std::uint8_t* BspArgs = nullptr;  // the boot argument area
  devices::DeviceHandle Irc1 = devices::kInvalidDevice;  // the microcontroller link
  devices::DeviceHandle Hsp1 = devices::kInvalidDevice;  // the SPI link to the media board
};
