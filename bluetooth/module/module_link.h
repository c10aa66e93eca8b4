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

// Bytes CommRecvTread has read since the link opened and handed to ParseModuleData, counted once
// every reply among them was handled (a test's way to know the program took what it was sent).
std::uint64_t ModuleLinkBytesHandled();
// The host thread id of CommRecvTread; 0 while the link is down.
std::uint32_t ModuleLinkThreadId();

}  // namespace bluetooth
