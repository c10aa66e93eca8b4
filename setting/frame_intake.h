#pragma once
// Setting's side of its receive thread: the show and hide hooks, and the mapping of each frame's
// ModeCode to a screen with the StatusBlock fields and per-screen data it refreshes.
//
// The frame is the receive thread's copy of byte 0 + 1 bytes of the McuStateRecord. A field is
// refreshed only from a byte inside that length: a frame too short for its ModeCode's bytes gives a
// debug line and leaves the fields beyond it as they were.

#include <cstdint>

#include "framework/comm_map_layout.h"

namespace setting {

inline constexpr std::uint8_t FLAGS30_DELAY_PAGE = 0x20;
inline constexpr std::uint8_t MARK_BYTE_SIX = 111;

// Changes the screen: a new screen asks for a paint and closes the main menu's panel.
void SetScreen(std::uint32_t screen);

// The shell's hooks on the receive thread.
void OnShow(const SystemConfig& config);
void OnHide();
void OnFrame(const McuStateRecord& frame);

}  // namespace setting
