#pragma once
// The McuCommands a program in the test's process wrote to "IRC1:" since the test last looked: a
// marker command is written after them and awaited, and what came before it is new (each write
// arrives in order).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/comm_link.h"
#include "sim/mcu/simulator.h"

namespace shell_testing {

// The commands after the first `seen` ones up to the marker; `seen` then counts the marker too.
inline std::vector<std::vector<std::uint8_t>> NewCommandsSince(const sim::mcu::McuSimulator& simulator,
                                                               std::size_t& seen) {
  const std::vector<std::uint8_t> marker = {0x7E, 0x7E};
  WriteMcuCommand(marker);
  for (std::size_t count = seen + 1; simulator.WaitForCommands(count, 20000); ++count) {
    const std::vector<sim::mcu::CommandRecord> all = simulator.Commands();
    if (all[count - 1].bytes != marker) continue;
    std::vector<std::vector<std::uint8_t>> fresh;
    for (std::size_t i = seen; i + 1 < count; ++i) fresh.push_back(all[i].bytes);
    seen = count;
    return fresh;
  }
  ADD_FAILURE() << "the marker command never reached the simulator";
  return {};
}

}  // namespace shell_testing
