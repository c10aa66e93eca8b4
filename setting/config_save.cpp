#include "setting/config_save.h"

#include "framework/comm_link.h"
#include "framework/control_block.h"
#include "platform/kernel/event.h"
#include "platform/pixbase/launcher_channel.h"
#include "setting/setting_objects.h"
#include "setting/setting_state.h"

namespace setting {

void RefreshConfigCopy() {
  if (const CommMapFile* map = CommLink().CommMap) CopyPublishedConfig(*map, Screens().ConfigCopy, SYSTEM_CONFIG_BYTES);
}

int SaveSettingConfig(const ConfigChange& change) {
  RefreshConfigCopy();
  SystemConfig& copy = Screens().ConfigCopy;
  if (change) change(copy);
  const int saved = DD_SaveSystemConfig(&copy, SYSTEM_CONFIG_BYTES);
  if (const kernel::Handle save = Objects().SysSaveEvent; save != kernel::kNoHandle) kernel::SetEvent(save);
  return saved;
}

}  // namespace setting
