#pragma once
// Movix's receive side: what each wake-up of the receive thread does with the launcher's mailboxes,
// the navigation events and the microcontroller's frame of a Movix ModeCode.
#include <cstddef>
#include <cstdint>

#include "framework/comm_map_layout.h"

namespace movix {

// Timers of the window (ids).
inline constexpr std::uintptr_t TIMER_LONG_PRESS = 1;
inline constexpr std::uintptr_t TIMER_BAR_TIMEOUT = 3;

// LauncherCommand 0x401: whether video is present.
inline constexpr std::uint32_t LAUNCHER_VIDEO_STATE = 0x401;

// The show's part of the receive side, after the SystemConfig was copied.
void OnShow(const SystemConfig& config);
// The hide's part: the long-press timer goes.
void OnHide();
// One frame (steps after the mailboxes): sources, detection, StatusBlocks and the screen choice.
void OnFrame(const McuStateRecord& frame);
// A command of the AppCommandBlock.
void OnAppCommand(std::uint32_t command, const SystemConfig& image);
// "NAV_SDCARD_INSERT" (0) or "SYSNAVIVOICESTART_EVENT" (1): the bars give way to the video.
void OnWaitObject(std::size_t index);

// Sends LauncherCommand 0x401 with the video state and sets the SysSaveEvent.
void SendVideoState(std::uint32_t present);

}  // namespace movix
