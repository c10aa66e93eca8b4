#pragma once
// This process's attachment to its unit: the mapped object table and the unit's run folder.
#include <string>

#include "platform/kernel/unit_table.h"

namespace kernel::detail {

// The table of this process's unit, attaching to the unit of fs::UnitRoot() on first use (and
// creating the unit when the root has none yet). Null, with the last error set, when there is no
// unit root or its table cannot be used.
UnitTable* Table();

// The table when this process is attached, without attaching.
UnitTable* TableIfAttached();

// Numbers this process's attachments: a new number each time it attaches (to a new unit or after
// leaving one), 0 while it is not attached.
std::uint32_t AttachmentNumber();

// The unit's run folder; empty when not attached.
std::string RunDir();

// Attaches to the unit of fs::UnitRoot(); with `fresh`, first removes its run state and makes a
// new unit (the boot).
bool Attach(bool fresh);

// Stops this process's keeper, drops its views and start gates and unmaps the table.
void Detach();

// Enters this process into the unit's process table when it is not there yet: on attaching, and
// in a forked child before it takes a mutex, so that its death is seen.
void EnsureRegistered();

}  // namespace kernel::detail
