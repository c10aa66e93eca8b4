#pragma once
// The framework's debug lines: UTF-16 texts that end in "\r\n", as every debug line of the suite.

#include <string>
#include <string_view>

// Writes one debug line.
void DebugOut(std::u16string_view line);

// Where the lines go: by default the unit log, with the program's name. Tests and the fuzz target put
// a sink of their own in its place; null restores the default.
using DebugOutSink = void (*)(std::u16string_view line);
void SetDebugOutSink(DebugOutSink sink);

// A number in decimal, for composing debug lines.
std::u16string DebugNumber(long long value);
