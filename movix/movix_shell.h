#pragma once
// Movix in the framework's shell: ProgramIndex 4, the window and event "Movix". Its receive thread
// also wakes on the navigation program's two events, and takes the launcher's audio/video commands
// from the AppCommandBlock.
#include <string_view>

#include "framework/program_shell.h"

namespace movix {

inline constexpr std::u16string_view NAV_SDCARD_INSERT_EVENT = u"NAV_SDCARD_INSERT";
inline constexpr std::u16string_view NAVI_VOICE_START_EVENT = u"SYSNAVIVOICESTART_EVENT";

extern const ProgramShell MOVIX_SHELL;

}  // namespace movix
