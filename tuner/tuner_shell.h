#pragma once
// Tuner in the framework's shell: ProgramIndex 2, the window and event "Tuner".
#include "framework/program_shell.h"

namespace tuner {

extern const ProgramShell TUNER_SHELL;

}  // namespace tuner
