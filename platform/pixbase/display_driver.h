#pragma once
// The display hardware's calls that the launcher, Movix and Refitter make. The simulated unit has no
// display hardware beyond its screen: each call is recorded in the unit's display state
// (display_state.h), which a test or the control command reads.
#include <cstdint>

namespace pixbase {

// Escape codes of the display driver.
inline constexpr uint32_t kEscapeDisplayLevel = 0x196F;  // 4-byte value: the display level 0..3
inline constexpr uint32_t kEscapeBeforeLink = 0x1975;    // the launcher before the link starts; Refitter at its start
inline constexpr uint32_t kEscapeStartupDone = 0x1976;   // the launcher at the end of its start-up
inline constexpr uint32_t kEscapeUpdateDone = 0x1AF5;    // Refitter at the end of a silent update

}  // namespace pixbase

// Sends an escape with `inputBytes` bytes of input (a 4-byte value, or none) and no output to the
// display driver, as the platform's escape on the screen's device context does. Every escape is
// recorded; the display-level escape also sets the unit's display level. 1 when the driver took it;
// 0 for a code it does not know; -1 for input it refuses (a display level without its 4 bytes or
// above 3), which leaves the level as it was.
int DisplayDriverEscape(uint32_t code, const void* input, uint32_t inputBytes);

// Switches the LCD's video on (1) or off (0). Always 1.
int LcdVidOnOff(int on);

// Shows (on 1) or takes away (on 0) a hardware window: layer 0 the video window, layer 1 the OSD
// layer (screen_layers.h); a change recomposes the screen. 1, or 0 for another layer (not recorded).
int SetShowHardwareWin(int layer, int on);

// Takes the OSD layer away, whichever process of the unit opened it, until its next OSDWin_init;
// counted in the display state.
void OSD_Close();
