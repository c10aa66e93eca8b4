#pragma once
// The module link: the port, the stop event and CommRecvTread, which hands every received chunk
// to ParseModuleData and then posts the window a wake message, so that the frame poll sees what
// the replies changed.
#include <cstdint>

namespace bluetooth {

// The wake message CommRecvTread and the receive thread post to the window.
inline constexpr std::uint32_t WM_BT_WAKE = 0x0400 + 0x50;

// Opens "COM3:", starts CommRecvTread and, unless a module upgrade is pending, the handshake.
// 1 when the link is up; 0 with its log line.
int OpenModuleLink();

// Stops CommRecvTread cooperatively (stop event, the port's event mask cleared to end its wait,
// join) and closes the port.
void StopModuleLink();

std::uint32_t CommRecvTread(std::uintptr_t window);

}  // namespace bluetooth
