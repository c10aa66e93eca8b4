#pragma once
// The unit's .inf files: UTF-16 little-endian with the byte-order mark FF FE (the reader skips the
// first unit whatever it holds), every line ended by CR LF, the last one too.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace skingen {

// The bytes of a file of these lines (UTF-8, checked well-formed before).
std::vector<uint8_t> EncodeInfFile(std::span<const std::string> lines);

// Writes them to `hostPath`, replacing the file as a whole; false when it cannot be written.
bool WriteInfFile(const std::string& hostPath, std::span<const std::string> lines);

}  // namespace skingen
