#pragma once
// The launcher's two devices: "IRC1:", the microcontroller link, and "HSP1:", the SPI link to the
// media board. Each failure is one debug line; the start-up goes on without the device.

#include <cstdint>
#include <span>

// The block of SPI_IOCTL_START: ten 32-bit words.
inline constexpr std::uint32_t SPI_START_BLOCK[] = {0, 0, 0, 0, 1, 0, 0, 0, 2, 0};

// The McuCommands of the start-up.
inline constexpr std::uint8_t MCU_CMD_BT_UPGRADE_UNFINISHED[] = {0xF1, 0x00};
inline constexpr std::uint8_t MCU_CMD_START_UP_DONE[] = {0xF3, 0x00};

// Opens both devices ("Error %d opening device '%s' \r\n" for one that does not open).
void OpenLauncherDevices();

// SPI_IOCTL_START with its block, then I/O control 0x1B0014, on "HSP1:".
void StartSpiLink();

// SPI_IOCTL_SDMA_RX on "HSP1:": (re)starts the media board's receive transfer.
void SpiSdmaRx();

// I/O control 0x80000001 on "IRC1:": the link's receive thread starts, and frames arrive from then on.
void StartMcuFrames();

// Writes one McuCommand to "IRC1:" in one write; without the link it is lost.
void SendMcuCommand(std::span<const std::uint8_t> command);
