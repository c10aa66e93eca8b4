#pragma once
#include <cstdint>

#include "platform/kernel/handle.h"

namespace unitsim {

// Creates the kernel objects the platform owns before any program runs: the boot argument area
// with the microcontroller-frame event's handle at its offset 100 and BOOTMODE at 88, and the frame
// counter (platform/kernel/frame_counter.h). Returns the
// frame event, or kNoHandle on failure.
kernel::Handle CreatePlatformObjects(std::uint32_t bootMode);

}  // namespace unitsim
