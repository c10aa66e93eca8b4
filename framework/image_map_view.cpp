/*
 * Maps the image section and accepts it only at the expected address, returning 0 after a debug
 * line when a step fails.
 */
#include "framework/image_map_view.h"

#include <cstdint>

#include "framework/debug_out.h"
#include "platform/kernel/section.h"

int MapImageMap(std::uint32_t address) {
  const kernel::Handle section = kernel::OpenSection(IMAGE_MAP_NAME);
  if (section == kernel::kNoHandle) {
    DebugOut(u"MapImageMap --no image map VRN_IMGMAPFILE\r\n");
    return 0;
  }
  void* view = kernel::MapSection(section);
  if (view == nullptr) {
    DebugOut(u"MapImageMap --VRN_IMGMAPFILE cannot be mapped\r\n");
    return 0;
  }
  if (reinterpret_cast<std::uintptr_t>(view) != address) {
    DebugOut(u"MapImageMap --VRN_IMGMAPFILE lies at another address than the start argument\r\n");
    // A view at another address is given back, so a 0 return leaves no view mapped by this call.
    kernel::UnmapSection(view);
    return 0;
  }
  return 1;  // the view stays for the life of the process
}
