#pragma once
// Demo in the framework's shell: ProgramIndex 6, the window and event "Demo". It has no redraw
// thread: its window thread paints from the idle hook while the window is active.
#include "framework/program_shell.h"

namespace demo {

extern const ProgramShell DEMO_SHELL;

}  // namespace demo
