#pragma once
// The program in front and the one before it. The switching on the event thread and the navigation
// start on the window thread both change them; each change of the pair is made under one lock, held
// only while the two fields are read or written (never across a window search or a hide).

#include <cstdint>

struct FrontPrograms {
  std::uint32_t Current = 0;   // ProgramIndex in front; 0 none, 0xFF none after 0x6A
  std::uint32_t Previous = 0;
};

// Both fields as one consistent pair.
FrontPrograms ReadFrontPrograms();

// Previous = the current one, current = `program`; returns the pair as it was before.
FrontPrograms BringProgramToFront(std::uint32_t program);

// Current = `program`; the previous program is kept.
void SetCurrentProgram(std::uint32_t program);

// Current = `program` when the current one is `expected` (a program that ended leaves the front);
// true when it was replaced.
bool ReplaceCurrentProgram(std::uint32_t expected, std::uint32_t program);
