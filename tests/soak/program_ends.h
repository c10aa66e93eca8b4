#pragma once
// How the unit's programs end, seen from outside through the unit's own process table: the soak
// holds a handle on every program it has seen running, and once one has ended its exit code, which
// the unit's keeper takes from the host, tells how. Demo ends by itself after its menu's buttons 1
// and 2 (exit code 0); the launcher ends a program that does not answer, and the unit's shutdown
// every program, with code 1; a program killed by a signal that the soak did not send crashed.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/kernel/handle.h"

namespace soak {

enum class ProgramEnd {
  DemoOwnEnd,   // Demo.exe with exit code 0
  Exited,       // another exit code below 128, or another program's code 0
  Crashed,      // killed by a signal (exit code 128 + the signal) that the soak did not send
  EndedBySoak,  // killed by the soak itself (a hung navigation stand-in)
};
ProgramEnd ClassifyProgramEnd(const std::string& image, std::uint32_t exitCode, bool killedBySoak);
const char* ProgramEndName(ProgramEnd end);

struct EndedProgram {
  std::uint32_t pid = 0;
  std::string image;
  std::uint32_t exitCode = 0;
  ProgramEnd how = ProgramEnd::Exited;
};

class ProgramWatch {
 public:
  ProgramWatch() = default;
  ProgramWatch(const ProgramWatch&) = delete;
  ProgramWatch& operator=(const ProgramWatch&) = delete;
  ~ProgramWatch();

  // The programs seen before that have ended since, and a handle taken on every program that runs
  // now and was not seen before.
  std::vector<EndedProgram> Look();
  // The soak is about to kill this process itself.
  void KilledBySoak(std::uint32_t pid) { killed_.insert(pid); }
  // The unit is gone (a restart): its handles are dropped unclosed, as they name its table.
  void Forget();

 private:
  struct Held {
    kernel::Handle handle;
    std::string image;
  };
  std::map<std::uint32_t, Held> held_;
  std::set<std::uint32_t> killed_;
};

}  // namespace soak
