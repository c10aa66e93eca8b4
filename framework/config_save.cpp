/*
 * Saves one configuration change by laying it over freshly copied published data; without a mapped
 * link the change lands on the caller's copy as it stood.
 */
#include "framework/config_save.h"

#include "framework/comm_link.h"
#include "framework/control_block.h"
#include "platform/kernel/event.h"
#include "platform/pixbase/launcher_channel.h"

void RefreshConfigCopy(SystemConfig& copy, std::size_t bytes) {
  if (const CommMapFile* map = CommLink().CommMap) CopyPublishedConfig(*map, copy, bytes);
}

int SaveConfigChange(SystemConfig& copy, std::size_t bytes, kernel::Handle sysSaveEvent, const ConfigChange& change) {
  // Must come before the change, which this copy would otherwise overwrite.
  RefreshConfigCopy(copy, bytes);
  if (change) change(copy);
  const int saved = DD_SaveSystemConfig(&copy, bytes);
  if (sysSaveEvent != kernel::kNoHandle) kernel::SetEvent(sysSaveEvent);
  return saved;
}
