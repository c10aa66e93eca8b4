#pragma once
// Where a ModeCode leads the launcher: the skin it needs in the image map and the program the
// frame's dispatch switches to.

#include <cstdint>

#include "framework/comm_map_layout.h"

// The ModeNotice's skin index of the navigation screen: it has no pack of its own.
inline constexpr std::uint8_t NAVIGATION_SKIN_INDEX = 6;

struct ModeRoute {
  std::uint8_t SkinIndex = 0;           // ProgramIndex of the skin it needs; 0 none, 6 navigation
  ProgramIndex SwitchTo = PROGRAM_NONE;  // Setting, Tuner, BlueTooth or Movix; none for the others
};

// 0x5A takes Tuner's skin without a switch; 0xE2 is no screen the launcher switches to; Demo's
// 0x19 has no skin, and it and 0xFE have switches of their own.
ModeRoute RouteOfModeCode(ModeCode code);

// The ModeCodes that neither change the screen nor write a ModeNotice (status, none).
bool IsStatusModeCode(ModeCode code);
