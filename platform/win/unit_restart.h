#pragma once
// The unit-wide restart request: a program asks for it (through the kernel's I/O control), the
// unit's boot process waits for it and then ends every process of the unit and boots it again (or,
// for a unit booted for a test, records it and stops).
#include <cstdint>
#include <optional>

#include "platform/kernel/handle.h"

namespace win {

void RequestUnitRestart();
// A restart into an update boot: the boot writes `bootMode` into BOOTMODE and starts the updater.
void RequestUnitRestartForUpdate(std::uint32_t bootMode);
// The update boot's BOOTMODE that the request asks for; none for a plain restart.
std::optional<std::uint32_t> RequestedUpdateBootMode();
bool UnitRestartRequested();
// Waits at most timeoutMs of the unit clock (kernel::kInfinite: no limit); true once requested.
bool WaitForUnitRestartRequest(std::uint32_t timeoutMs);
// The request as a manual-reset event of the unit, for a wait on it beside other objects.
kernel::Handle UnitRestartRequestEvent();
// The boot takes the request back once it has acted on it.
void ClearUnitRestartRequest();

}  // namespace win
