#include "sim/unit/platform_objects.h"

#include <cstring>

#include "platform/kernel/bsp_args.h"
#include "platform/kernel/frame_counter.h"

namespace unitsim {

kernel::Handle CreatePlatformObjects(std::uint32_t bootMode) {
  std::uint8_t* args = kernel::MapBspArgs();
  if (!args) return kernel::kNoHandle;
  std::memcpy(args + kernel::kBspBootModeOffset, &bootMode, sizeof bootMode);
  // The frame counter lives as long as the unit, beside the frame event.
  const kernel::Handle counter = kernel::OpenFrameCounter();
  if (counter == kernel::kNoHandle) return kernel::kNoHandle;
  kernel::CloseHandle(counter);
  // The frame event has no name: the launcher finds it only through the boot argument area.
  return kernel::BspFrameEvent();
}

}  // namespace unitsim
