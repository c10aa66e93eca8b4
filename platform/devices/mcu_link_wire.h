#pragma once
// The messages between "IRC1:" and the microcontroller simulator, one SOCK_SEQPACKET message each.
// All numbers little-endian:
//
//   byte 0       kind (MessageKind)
//   byte 1       length of the sender's program name, 0..64
//   bytes 2..3   0
//   bytes 4..7   the sender's process id
//   bytes 8..11  Control: the I/O control code; ControlReply: the platform error code, 0 = done
//   bytes 12..15 Control and ControlReply: the number that pairs a reply with its control
//   bytes 16..19 Control: the room for output bytes the caller gave
//   then         the sender's program name (printable ASCII, no spaces), then the payload:
//                Write: the McuCommand's bytes; Control: its input; ControlReply: its output;
//                Data: bytes for the device's reads.
//
// The device sends Write and Control (always with its program name and process id); the simulator
// sends ControlReply and Data (without them).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace devices::mculink {

enum class MessageKind : std::uint8_t { Write = 1, Control = 2, ControlReply = 3, Data = 4 };

inline constexpr std::size_t kHeaderBytes = 20;
inline constexpr std::size_t kMaxSenderBytes = 64;
inline constexpr std::size_t kMaxPayloadBytes = 16384;  // the longest McuCommand has 263 bytes
inline constexpr std::size_t kMaxMessageBytes = kHeaderBytes + kMaxSenderBytes + kMaxPayloadBytes;

struct LinkMessage {
  MessageKind kind = MessageKind::Write;
  std::uint32_t pid = 0;
  std::uint32_t code = 0;
  std::uint32_t sequence = 0;
  std::uint32_t capacity = 0;
  std::string sender;
  std::vector<std::uint8_t> payload;
};

// The message's bytes. The sender is cut to kMaxSenderBytes; the caller keeps the payload within
// kMaxPayloadBytes.
std::vector<std::uint8_t> EncodeLinkMessage(const LinkMessage& message);

// Reads a message. Empty for a short or garbled one, with `problem` saying what is wrong.
std::optional<LinkMessage> DecodeLinkMessage(std::span<const std::uint8_t> bytes, std::string* problem);

}  // namespace devices::mculink
