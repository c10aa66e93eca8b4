#pragma once
// How a program hands a changed SystemConfig to the launcher: its copy is first refreshed from the
// configuration the launcher published at "CommMapFile"+0x800 (so that what the launcher or another
// program changed since the copy was taken is not handed back undone), the change is applied to it,
// the copy goes to the launcher with DD_SaveSystemConfig and the SysSaveEvent tells the launcher to
// take it.

#include <cstddef>
#include <functional>

#include "framework/comm_map_layout.h"
#include "platform/kernel/handle.h"

using ConfigChange = std::function<void(SystemConfig&)>;

// Copies the first `bytes` of the published configuration over `copy`; nothing without a mapped
// link.
void RefreshConfigCopy(SystemConfig& copy, std::size_t bytes);

// Refreshes `copy`, applies `change` (may be empty), hands the first `bytes` of it over and sets
// `sysSaveEvent` (when there is one). Returns DD_SaveSystemConfig's result: 1, or 0 when nothing was
// handed over.
int SaveConfigChange(SystemConfig& copy, std::size_t bytes, kernel::Handle sysSaveEvent, const ConfigChange& change);
