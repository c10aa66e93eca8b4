/*
 * Cuts digits, numbers, addresses and texts out of a reply line for the handlers. The functions
 * work on ReplyPayload's result, so the ending CR LF does not count as content, and a position
 * past the end gives -1, 0, false or a cleared field. TakeAddress leaves its target alone on bad
 * input, while the copying functions clear theirs first.
 */
#include "bluetooth/module/reply_fields.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "bluetooth/module/handshake.h"
#include "framework/debug_out.h"

namespace bluetooth {
namespace {

bool IsHex(std::uint8_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

}  // namespace

// Only the position is checked: 'D' gives 20 and a space -16, so callers test the range they need.
int ReplyDigit(ReplyBytes line, std::size_t at) { return at < ReplyPayload(line).size() ? line[at] - '0' : -1; }

ReplyBytes ReplyPayload(ReplyBytes line) {
  const bool ended = line.size() >= 2 && line[line.size() - 2] == 0x0D && line[line.size() - 1] == 0x0A;
  return ended ? line.first(line.size() - 2) : line;
}

bool TakeAddress(ReplyBytes line, std::size_t at, char (&address)[12], const char16_t* reply) {
  const ReplyBytes payload = ReplyPayload(line);
  const bool whole = payload.size() >= at + sizeof address &&
                     std::all_of(payload.begin() + static_cast<std::ptrdiff_t>(at),
                                 payload.begin() + static_cast<std::ptrdiff_t>(at + sizeof address), IsHex);
  if (!whole) {
    DebugOut(std::u16string(u"[BBT] ") + reply + u" dropped: its address is not 12 hexadecimal characters\r\n");
    return false;
  }
  std::memcpy(address, payload.data() + at, sizeof address);
  return true;
}

void CopyText(void* field, std::size_t size, ReplyBytes line, std::size_t from) {
  CopyUntil(field, size, line, from, {});
}

// Scans on after the field is full, so the returned index is that of the stop byte even when the
// text was cut.
std::size_t CopyUntil(void* field, std::size_t size, ReplyBytes line, std::size_t from,
                      std::span<const std::uint8_t> stops) {
  auto* out = static_cast<std::uint8_t*>(field);
  std::memset(out, 0, size);
  const ReplyBytes payload = ReplyPayload(line);
  std::size_t at = from, stored = 0;
  for (; at < payload.size(); ++at) {
    if (std::find(stops.begin(), stops.end(), payload[at]) != stops.end()) return at;
    if (stored < size) out[stored++] = payload[at];
  }
  return payload.size();
}

// A missing number and a written 0 both give 0. The test also keeps subspan within the payload.
std::uint32_t ReplyNumber(ReplyBytes line, std::size_t from) {
  const ReplyBytes payload = ReplyPayload(line);
  return from < payload.size() ? PayloadNumber(payload.subspan(from)) : 0;
}

std::uint8_t ReplyByteNumber(ReplyBytes line, std::size_t from) {
  return static_cast<std::uint8_t>(std::min<std::uint32_t>(ReplyNumber(line, from), 255));
}

}  // namespace bluetooth
