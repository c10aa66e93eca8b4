#pragma once
// Calling a window's procedure on its owner thread.
#include "platform/win/messages.h"

namespace win::detail {

// Runs the procedure of a window the calling thread owns; 0 (and no call) for a window that does
// not exist or belongs to another thread.
LResult CallWindowProcedure(Hwnd window, std::uint32_t message, WParam wParam, LParam lParam);

}  // namespace win::detail
