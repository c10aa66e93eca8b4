#pragma once
// The device names and I/O control codes the programs use.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace devices {

inline constexpr std::u16string_view kMcuLinkDevice = u"IRC1:";  // the microcontroller link
inline constexpr std::u16string_view kSpiDevice = u"HSP1:";      // the SPI link to the media board

// "IRC1:": starts the link's receive thread; the microcontroller's frames arrive from then on.
inline constexpr std::uint32_t kMcuLinkStartFrames = 0x80000001;

// "HSP1:".
inline constexpr std::uint32_t kSpiStart = 0x1B0000;        // SPI_IOCTL_START, with its block
inline constexpr std::uint32_t kSpiSecondStart = 0x1B0014;  // sent right after the start, no buffers
inline constexpr std::uint32_t kSpiSdmaRx = 0x1B0030;       // SPI_IOCTL_SDMA_RX: (re)starts the receive transfer
inline constexpr std::size_t kSpiStartBlockBytes = 40;      // ten 32-bit words

}  // namespace devices
