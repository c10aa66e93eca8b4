/*
 * Holds the single set of shared objects, created on first use.
 */
#include "setting/setting_objects.h"

namespace setting {

SettingObjects& Objects() {
  static SettingObjects objects;
  return objects;
}

void ResetSettingObjects() { Objects() = SettingObjects{}; }

}  // namespace setting
