/*
 * Binds the shared configuration calls to Setting's own copy, its size and its save event.
 */
#include "setting/config_save.h"

#include "setting/setting_objects.h"
#include "setting/setting_state.h"

namespace setting {

// The leading :: picks the shared function; without it the name would find this one.
void RefreshConfigCopy() { ::RefreshConfigCopy(Screens().ConfigCopy, SYSTEM_CONFIG_BYTES); }

int SaveSettingConfig(const ConfigChange& change) {
  return SaveConfigChange(Screens().ConfigCopy, SYSTEM_CONFIG_BYTES, Objects().SysSaveEvent, change);
}

}  // namespace setting
