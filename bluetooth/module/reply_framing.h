#pragma once
// The framing of what the module sends: bytes become reply lines (ended by CR LF), "AR" upload
// frames ("AR", a 16-bit big-endian length N, N bytes, two end bytes: N + 6 in all), and the
// length-taken messages "H#" (tag, length n, n bytes, CR LF) and "QA" (six address bytes, CR LF),
// whose bytes may hold CR LF. The collected bytes live in a 1024-byte ReplyLine that survives
// between chunks. What cannot be framed is dropped with a debug line, and the reader then skips to
// the next CR LF: a line past 1024 bytes without CR LF, an "AR" length of 0 or one whose frame
// does not fit the buffer, an "H#" or "QA" message whose two end bytes are not CR LF.
#include <cstddef>
#include <cstdint>
#include <span>

namespace bluetooth {

inline constexpr std::size_t REPLY_LINE_BYTES = 1024;

class ReplyFramer {
 public:
  // A complete line or frame, with its end bytes; valid until the next Take.
  using Sink = void (*)(std::span<const std::uint8_t> reply, void* context);

  void Take(std::uint8_t byte, Sink sink, void* context);
  void Clear();

  std::size_t Length() const { return length_; }
  bool Resynchronising() const { return skipping_; }

 private:
  void Complete(Sink sink, void* context);
  void Drop(const char16_t* why);

  std::uint8_t line_[REPLY_LINE_BYTES] = {};
  std::size_t length_ = 0;
  std::uint8_t previous_ = 0;
  std::uint32_t frameLength_ = 0;  // N of an "AR" frame, once taken
  bool frameLengthTaken_ = false;
  bool skipping_ = false;  // after a drop: up to the next CR LF
};

}  // namespace bluetooth
