#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kernel {

// Writes a debug line to the unit log <root>/unit.log as one UTF-8 line
// "<ms since boot> <program>: <text>", the text's trailing CR and LF removed (line breaks inside
// it are kept). Each line is one append, so the lines of the unit's processes never interleave.
// Without a unit root the line goes to the standard error.
void DebugOutput(std::u16string_view text);  // the programs' UTF-16 debug lines
void DebugPrint(std::string_view text);      // narrow prints

// The program name of this process's lines: the executable's name without ".exe" unless set.
void SetProgramName(std::string_view name);
std::string ProgramName();

// The log line for a text, without its final newline (for tests and tools).
std::string FormatDebugLine(std::uint64_t milliseconds, std::string_view program, std::string_view text);

}  // namespace kernel
