#pragma once
// Who owns a window or a queue, and whether that process still runs.
#include "platform/win/win_table.h"

namespace win::detail {

// The calling thread as an owner.
Owner CurrentOwner();

bool SameThread(const Owner& a, const Owner& b);
bool SameProcess(const Owner& a, const Owner& b);

// False once the owner's process has ended (a zombie counts as ended), or when its id now names
// another process.
bool OwnerProcessAlive(const Owner& owner);

}  // namespace win::detail
