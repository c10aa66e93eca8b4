#pragma once
// The upgrade port: "COM3:" opened by OpenDfuPort for the engine, bytes written one per write with
// a wait of at most 10 ms for the transmit-empty event, and DfuRecvThread, which puts every byte
// received into the engine's ring.
#include <cstdint>

#include "bluetooth/upgrade/dfu_session.h"

namespace bluetooth {

// Opens and sets up the port and starts DfuRecvThread at priority 1; on failure the port stays
// invalid (the engine then fails at its first baud change).
void OpenDfuPort(std::uint32_t baud, DfuRing* ring);
// Stops DfuRecvThread cooperatively (stop flag, event mask cleared, joined) and closes the port.
void CloseDfuPort();
std::uint32_t DfuRecvThread(DfuRing* ring);

void DfuPutByte(std::uint8_t byte);
bool SetDfuBaudRate(std::uint32_t baud);
void DfuSleep(std::uint32_t ms);
std::uint32_t DfuTickCount();
std::uint32_t TickDifference(std::uint32_t earlier, std::uint32_t later);
void ReadImageChunk(std::uint8_t* destination, std::uint32_t count);

// The engine's port layer over the functions above.
DfuPortOps& UpgradePortOps();

}  // namespace bluetooth
