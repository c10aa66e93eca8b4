#pragma once
// The gates that hold this process's suspended children before they run any code of their own:
// the write end of a pipe the child reads before it executes its program. Opening the gate lets
// it go on; a gate that closes without opening (its starter ended, or gave up the thread handle)
// makes the child end without running.
#include <cstdint>

namespace kernel::detail {

void KeepGate(std::uint16_t object, std::uint16_t generation, int writeEnd);

// Lets the child go; false when this process holds no gate for it.
bool OpenGate(std::uint16_t object, std::uint16_t generation);

// Closes the gate without opening it.
void CloseGate(std::uint16_t object, std::uint16_t generation);

void DropAllGates();

}  // namespace kernel::detail
