/*
 * Turns a LinkMessage into the bytes of one link message and back, keeping no state between calls.
 * Encoding cuts an over-long sender and otherwise takes the fields as given. Decoding checks each
 * length before it uses what the length covers, then the sender and payload rules, and gives a
 * message only when all checks pass. Both directions use the word offsets 4, 8, 12 and 16, so a
 * change to one needs the same change to the other.
 */
#include "platform/devices/mcu_link_wire.h"

#include <algorithm>

namespace devices::mculink {
namespace {

void PutWord(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Each byte is widened before the shift: a plain byte would become a signed int, and 0x80 shifted
// by 24 would reach its sign bit. Bytes 01 00 00 80 give 0x80000001.
std::uint32_t GetWord(std::span<const std::uint8_t> in, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
  return value;
}

bool IsKnownKind(std::uint8_t kind) {
  return kind >= static_cast<std::uint8_t>(MessageKind::Write) && kind <= static_cast<std::uint8_t>(MessageKind::Data);
}

bool IsProgramName(std::span<const std::uint8_t> name) {
  // all_of holds for an empty range, so emptiness is tested apart.
  return !name.empty() && std::ranges::all_of(name, [](std::uint8_t c) { return c > 0x20 && c < 0x7F; });
}

std::optional<LinkMessage> Garbled(std::string* problem, std::string text) {
  if (problem) *problem = std::move(text);
  return std::nullopt;
}

}  // namespace

std::vector<std::uint8_t> EncodeLinkMessage(const LinkMessage& message) {
  const std::size_t senderBytes = std::min(message.sender.size(), kMaxSenderBytes);
  // The vector starts zeroed, which leaves bytes 2 and 3 at 0 though nothing writes them. A 5-byte
  // sender and 3 bytes of payload make 28 bytes.
  std::vector<std::uint8_t> out(kHeaderBytes + senderBytes + message.payload.size());
  out[0] = static_cast<std::uint8_t>(message.kind);
  out[1] = static_cast<std::uint8_t>(senderBytes);
  PutWord(out, 4, message.pid);
  PutWord(out, 8, message.code);
  PutWord(out, 12, message.sequence);
  PutWord(out, 16, message.capacity);
  std::copy_n(message.sender.begin(), senderBytes, out.begin() + kHeaderBytes);
  std::ranges::copy(message.payload, out.begin() + static_cast<std::ptrdiff_t>(kHeaderBytes + senderBytes));
  return out;
}

std::optional<LinkMessage> DecodeLinkMessage(std::span<const std::uint8_t> bytes, std::string* problem) {
  if (bytes.size() < kHeaderBytes) {
    return Garbled(problem, "a message of " + std::to_string(bytes.size()) + " bytes is shorter than its header");
  }
  if (!IsKnownKind(bytes[0])) return Garbled(problem, "unknown message kind " + std::to_string(bytes[0]));
  const std::size_t senderBytes = bytes[1];
  if (senderBytes > kMaxSenderBytes) {
    return Garbled(problem, "a sender name of " + std::to_string(senderBytes) + " bytes is longer than " +
                                std::to_string(kMaxSenderBytes));
  }
  // subspan below requires an offset within the bytes; equality passes and means an empty payload.
  if (kHeaderBytes + senderBytes > bytes.size()) {
    return Garbled(problem, "the sender name of " + std::to_string(senderBytes) + " bytes runs past the message's " +
                                std::to_string(bytes.size()) + " bytes");
  }
  LinkMessage message;
  message.kind = static_cast<MessageKind>(bytes[0]);
  message.pid = GetWord(bytes, 4);
  message.code = GetWord(bytes, 8);
  message.sequence = GetWord(bytes, 12);
  message.capacity = GetWord(bytes, 16);
  const auto sender = bytes.subspan(kHeaderBytes, senderBytes);
  const auto payload = bytes.subspan(kHeaderBytes + senderBytes);
  // Only the device's kinds must name their sender; a reply or data passes with whatever name
  // bytes it carries.
  const bool fromDevice = message.kind == MessageKind::Write || message.kind == MessageKind::Control;
  if (fromDevice && !IsProgramName(sender)) return Garbled(problem, "the sender has no valid program name");
  if (payload.size() > kMaxPayloadBytes) {
    return Garbled(problem, "a payload of " + std::to_string(payload.size()) + " bytes is longer than " +
                                std::to_string(kMaxPayloadBytes));
  }
  if (message.kind == MessageKind::Write && payload.empty()) return Garbled(problem, "a write without bytes");
  message.sender.assign(sender.begin(), sender.end());
  message.payload.assign(payload.begin(), payload.end());
  return message;
}

}  // namespace devices::mculink
