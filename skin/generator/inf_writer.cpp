/*
 * Encodes lines of text as UTF-16 bytes in memory first, then hands the finished buffer over to
 * replace the file in one step.
 */
#include "skin/generator/inf_writer.h"

#include "platform/fs/atomic_file.h"
#include "platform/fs/utf.h"

namespace skingen {
namespace {

// Shifting puts the low byte first whatever the host's byte order: 'A' becomes 41 00.
void AppendUnit(std::vector<uint8_t>& bytes, char16_t unit) {
  bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
  bytes.push_back(static_cast<uint8_t>(unit >> 8));
}

}  // namespace

// An empty list still yields the two bytes of the mark.
std::vector<uint8_t> EncodeInfFile(std::span<const std::string> lines) {
  std::vector<uint8_t> bytes;
  AppendUnit(bytes, u'\uFEFF');
  for (const std::string& line : lines) {
    for (char16_t unit : fs::ToUtf16(line)) AppendUnit(bytes, unit);
    AppendUnit(bytes, u'\r');
    AppendUnit(bytes, u'\n');
  }
  return bytes;
}

bool WriteInfFile(const std::string& hostPath, std::span<const std::string> lines) {
  return fs::ReplaceFileAtomically(hostPath, EncodeInfFile(lines));
}

}  // namespace skingen
