#pragma once
#include <string>

namespace fs {

// The host folder that holds this process's unit. Set explicitly (the boot, a test fixture) or taken
// from the environment variable UNIT_ROOT on first use; empty when neither gives one.
const std::string& UnitRoot();
void SetUnitRoot(const std::string& hostDir);

}  // namespace fs
