#pragma once
// The one way Setting saves its configuration: the shared save of framework/config_save.h with
// Setting's whole 484-byte copy (ConfigCopy) and its SysSaveEvent.

#include "framework/config_save.h"

namespace setting {

// Runs on the window thread (pen up). `change` may be empty (the copy is saved as published).
// Returns DD_SaveSystemConfig's result: 1, or 0 when nothing was handed over.
int SaveSettingConfig(const ConfigChange& change);

// Refreshes ConfigCopy from "CommMapFile"+0x800 (all 484 bytes); nothing without a mapped link.
void RefreshConfigCopy();

}  // namespace setting
