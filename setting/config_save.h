#pragma once
// The one way Setting saves its configuration: ConfigCopy is refreshed from the launcher's
// published copy at "CommMapFile"+0x800 (so that a change another program made meanwhile is not
// undone), the change is applied to it, the whole 484-byte image goes to the launcher with
// DD_SaveSystemConfig, and the SysSaveEvent tells the launcher to take it.

#include <functional>

#include "framework/comm_map_layout.h"

namespace setting {

using ConfigChange = std::function<void(SystemConfig&)>;

// Runs on the window thread (pen up). `change` may be empty (the copy is saved as published).
// Returns DD_SaveSystemConfig's result: 1, or 0 when nothing was handed over.
int SaveSettingConfig(const ConfigChange& change);

// Refreshes ConfigCopy from "CommMapFile"+0x800 (all 484 bytes); nothing without a mapped link.
void RefreshConfigCopy();

}  // namespace setting
