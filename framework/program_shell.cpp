/*
 * Keeps one atomic pointer to the running program's table. It starts at an empty table, so
 * CurrentProgram returns a valid reference even before UseProgramShell is called.
 */
#include "framework/program_shell.h"

#include <algorithm>
#include <atomic>

namespace {

// Until a program is chosen: no ModeCodes, no hooks, so nothing paints and nothing is called.
constexpr ProgramShell kNoProgram = {
    .Title = u"",
    .Index = PROGRAM_NONE,
    .ModeCodes = {},
    .ReceivePriority = 3,
    .ConfigCopyBytes = SYSTEM_CONFIG_PROGRAM_COPY_BYTES,
    .HasRedrawThread = false,
    .Pacing = RedrawPacing::None,
    .ForeignModeCodeLine = {},
    .Card = CardScan::None,
    .InitOk = InitOkAt::InitApp,
    .TakesAppCommands = false,
    .HidesUnderDrawingMutex = false,
    .Hooks = {},
};

std::atomic<const ProgramShell*> current{&kNoProgram};

}  // namespace

// Only the address is kept, so the table must outlive every later use of CurrentProgram; a
// temporary would leave it dangling.
void UseProgramShell(const ProgramShell& program) { current.store(&program); }

const ProgramShell& CurrentProgram() { return *current.load(); }

bool IsOwnModeCode(const ProgramShell& program, ModeCode code) {
  return std::find(program.ModeCodes.begin(), program.ModeCodes.end(), code) != program.ModeCodes.end();
}
