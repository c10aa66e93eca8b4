#include "sim/unit/platform_objects.h"

#include <cstring>

#include "platform/kernel/bsp_args.h"

namespace unitsim {

kernel::Handle CreatePlatformObjects(std::uint32_t bootMode) {
  std::uint8_t* args = kernel::MapBspArgs();
  if (!args) return kernel::kNoHandle;
  std::memcpy(args + kernel::kBspBootModeOffset, &bootMode, sizeof bootMode);
  // The frame event has no name: the launcher finds it only through the boot argument area.
  return kernel::BspFrameEvent();
}

}  // namespace unitsim
