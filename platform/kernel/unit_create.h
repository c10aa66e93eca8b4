#pragma once
#include <string>

namespace kernel::detail {

// Makes the object table of a new unit in runDir (creating the folder): chooses the unit's section
// address range, starts its clock, and publishes the table at once and whole, so a process that
// attaches at the same time sees either no unit or a complete one. True when a table is there
// afterwards, made here or by a process that came first.
bool CreateUnitTable(const std::string& runDir);

}  // namespace kernel::detail
