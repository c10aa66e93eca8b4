#pragma once
// The launcher's reads and writes of the McuStateRecord at "CommMapFile"+0. The microcontroller link
// writes it from another process, so each byte is read and written whole; the launcher's rewrites of
// a ModeCode are written there so that the programs see the rewritten value.

#include <cstddef>
#include <cstdint>

// Byte n (below 256) of the record; 0 before "CommMapFile" exists.
std::uint8_t FrameByte(std::size_t n);

// Writes byte n (below 256) of the record.
void SetFrameByte(std::size_t n, std::uint8_t value);
