#pragma once
// The messages "HSP1:" sends to the media board simulator over its link endpoint
// (<root>/run/mediaboard-link.sock), one text message each and no answer:
//   "start"     SPI_IOCTL_START: the launcher's handle is connected
//   "transfer"  SPI_IOCTL_SDMA_RX: write the whole state into the receive area and keep it current
#include <string>
#include <string_view>

namespace devices {

inline constexpr std::string_view kBoardStart = "start";
inline constexpr std::string_view kBoardTransfer = "transfer";

// Empty without a unit root.
std::string MediaBoardLinkPath();
// Where the board takes its control requests: <root>/run/mediaboard-control.sock.
std::string MediaBoardControlPath();

}  // namespace devices
