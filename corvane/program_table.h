#pragma once
// The launcher's program table: where each program's file lies, the title of its window (also the
// name of its event), and the order in which the resident programs start.

#include <string_view>

#include "framework/comm_map_layout.h"

inline constexpr std::u16string_view APP_WINDOW_CLASS = u"VORNAWIN";

// The resident programs, started one after another at start-up.
inline constexpr ProgramIndex RESIDENT_START_ORDER[] = {PROGRAM_TUNER, PROGRAM_SETTING, PROGRAM_BLUETOOTH,
                                                        PROGRAM_MOVIX};

// The file of program 1..4 and 6 ("\NandStore\VRN\Tuner.exe"); empty for the navigation program
// (its path is in the SystemConfig) and other indices.
std::u16string_view ProgramFile(unsigned program);

// The window title and event name of program 1..4 and 6 ("Bluetooth"); empty for the others.
std::u16string_view ProgramTitle(unsigned program);
