#pragma once
// Setting in the framework's shell: ProgramIndex 1, the window and event "Setting".
#include "framework/program_shell.h"

namespace setting {

extern const ProgramShell SETTING_SHELL;

}  // namespace setting
