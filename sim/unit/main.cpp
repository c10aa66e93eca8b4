// unit-boot: boots a unit on this machine.
//   unit-boot --build DIR [--root DIR] [--headless] [--fresh] [--no-card] [--program UNITPATH] [--test]
//             [--update silent|registry|fixed]
// Lays out the unit root from the build, creates the platform's objects, starts the peer
// simulators and the launcher, and on Ctrl-C ends every process of the unit. A restart request
// from a program boots the unit again; with --test it stops the boot (exit code 3) instead. With
// --update the boot writes the update's BOOTMODE and starts the updater in place of the launcher.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sim/unit/boot.h"
#include "sim/unit/boot_options.h"

int main(int argc, char** argv) {
  unitsim::BootOptions options;
  std::string error;
  if (!unitsim::ParseBootOptions(std::vector<std::string>(argv + 1, argv + argc), &options, &error)) {
    std::fprintf(stderr, "unit-boot: %s\n", error.c_str());
    return 2;
  }
  options.headless = options.headless || std::getenv("DISPLAY") == nullptr;
  return unitsim::RunUnit(options);
}
