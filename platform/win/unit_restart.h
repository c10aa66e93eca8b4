#pragma once
// The unit-wide restart request: a program asks for it (through the kernel's I/O control), the
// unit's boot process waits for it and then ends every process of the unit and boots it again (or,
// for a unit booted for a test, records it and stops).
#include <cstdint>

#include "platform/kernel/handle.h"

namespace win {

void RequestUnitRestart();
bool UnitRestartRequested();
// Waits at most timeoutMs of the unit clock (kernel::kInfinite: no limit); true once requested.
bool WaitForUnitRestartRequest(std::uint32_t timeoutMs);
// The request as a manual-reset event of the unit, for a wait on it beside other objects.
kernel::Handle UnitRestartRequestEvent();
// The boot takes the request back once it has acted on it.
void ClearUnitRestartRequest();

}  // namespace win
