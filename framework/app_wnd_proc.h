#pragma once
// AppWndProc: the window procedure of every program's class "VORNAWIN". It turns pen messages into
// calls of the program's pen hooks, keeps the activation state, and handles the storage card.

#include <cstdint>

#include "platform/win/messages.h"

win::LResult AppWndProc(win::Hwnd window, std::uint32_t message, win::WParam wParam, win::LParam lParam);
