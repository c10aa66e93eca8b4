/*
 * Reads and changes the front and previous program as a pair, with each function here holding the
 * same mutex for its whole body. The mutex is not recursive, so these functions must not call one
 * another.
 */
#include "corvane/front_program.h"

#include <mutex>

#include "corvane/launcher_shared.h"

namespace {

std::mutex& FrontLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

FrontPrograms ReadFrontPrograms() {
  const std::lock_guard hold(FrontLock());
  const LauncherState& state = Launcher().State;
  return {state.CurrentProgram, state.PreviousProgram};
}

FrontPrograms BringProgramToFront(std::uint32_t program) {
  const std::lock_guard hold(FrontLock());
  LauncherState& state = Launcher().State;
  const FrontPrograms before{state.CurrentProgram, state.PreviousProgram};
  // Asking for the program already in front makes both fields equal: {A, B} becomes {A, A}.
  state.PreviousProgram = before.Current;
  state.CurrentProgram = program;
  return before;
}

void SetCurrentProgram(std::uint32_t program) {
  const std::lock_guard hold(FrontLock());
  Launcher().State.CurrentProgram = program;
}

bool ReplaceCurrentProgram(std::uint32_t expected, std::uint32_t program) {
  const std::lock_guard hold(FrontLock());
  LauncherState& state = Launcher().State;
  // Check and write share one lock, so no other function here can change the program between them.
  if (state.CurrentProgram != expected) return false;
  state.CurrentProgram = program;
  return true;
}
