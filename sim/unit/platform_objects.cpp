#include "sim/unit/platform_objects.h"

#include <cstring>

#include "platform/kernel/bsp_args.h"
#include "platform/kernel/event.h"

namespace unitsim {

kernel::Handle CreatePlatformObjects(std::uint32_t bootMode) {
  std::uint8_t* args = kernel::MapBspArgs();
  if (!args) return kernel::kNoHandle;
  // The frame event has no name: the launcher finds it only through the boot argument area.
  const kernel::Handle frameEvent = kernel::CreateEvent(u"", kernel::ResetMode::Auto, false);
  if (frameEvent == kernel::kNoHandle) return kernel::kNoHandle;
  std::memcpy(args + kernel::kBspBootModeOffset, &bootMode, sizeof bootMode);
  std::memcpy(args + kernel::kBspFrameEventOffset, &frameEvent, sizeof frameEvent);
  return frameEvent;
}

}  // namespace unitsim
