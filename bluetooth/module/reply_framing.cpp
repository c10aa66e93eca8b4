/*
 * Collects bytes in line_ until a reply is whole, then lends it to the sink. Take tells the kind
 * from the first two bytes: "AR", "H#" and "QA" end at a length, the rest at CR LF. After a drop,
 * bytes are only watched for the next CR LF. Each path completes or drops by 1024 bytes, so line_
 * has room for the next byte.
 */
#include "bluetooth/module/reply_framing.h"

#include <cstring>

#include "framework/debug_out.h"

namespace bluetooth {
namespace {

constexpr std::uint8_t CR = 0x0D, LF = 0x0A;

// "H#": tag, length, text, CR LF; "QA": six bytes, CR LF.
constexpr std::size_t MIRROR_HEAD_BYTES = 4;
constexpr std::size_t QA_BYTES = 2 + 6 + 2;

}  // namespace

// previous_ and skipping_ stay, since they describe the stream and not the collected line.
void ReplyFramer::Clear() {
  std::memset(line_, 0, length_);
  length_ = 0;
  frameLength_ = 0;
  frameLengthTaken_ = false;
}

void ReplyFramer::Drop(const char16_t* why) {
  DebugOut(std::u16string(u"[BBT] reply dropped: ") + why + u"\r\n");
  Clear();
  skipping_ = true;
}

void ReplyFramer::Complete(Sink sink, void* context) {
  // The sink gets a view of line_ itself, so clearing waits until it returns.
  sink(std::span<const std::uint8_t>(line_, length_), context);
  Clear();
}

void ReplyFramer::Take(std::uint8_t byte, Sink sink, void* context) {
  const std::uint8_t previous = previous_;
  previous_ = byte;
  const bool lineEnd = byte == LF && previous == CR;
  if (skipping_) {
    if (lineEnd) skipping_ = false;
    return;
  }
  line_[length_++] = byte;
  if (length_ < 2) return;
  const bool upload = line_[0] == 'A' && line_[1] == 'R';
  const bool mirror = line_[0] == 'H' && line_[1] == '#';
  const bool address = line_[0] == 'Q' && line_[1] == 'A';
  if (upload) {
    if (length_ == 4 && !frameLengthTaken_) {
      // Length bytes 01 00 mean 256, a frame of 262 bytes; the largest N that fits is 1018.
      frameLength_ = std::uint32_t{line_[2]} << 8 | line_[3];
      frameLengthTaken_ = true;
      if (frameLength_ == 0) return Drop(u"an upload frame of length 0");
      if (frameLength_ + 6 > REPLY_LINE_BYTES) return Drop(u"an upload frame longer than the buffer");
    }
    if (frameLengthTaken_ && length_ == frameLength_ + 6) return Complete(sink, context);
    return;
  }
  if (mirror || address) {
    if (mirror && length_ < MIRROR_HEAD_BYTES) return;
    // A length byte of 5 makes 4 + 5 + 2 = 11 bytes; the largest, 255, makes 261.
    const std::size_t whole = mirror ? MIRROR_HEAD_BYTES + line_[3] + 2 : QA_BYTES;
    if (length_ < whole) return;
    if (line_[whole - 2] != CR || line_[whole - 1] != LF) {
      // The message's own end byte may be its CR: the skip then ends at this LF.
      const bool endsHere = lineEnd;
      Drop(mirror ? u"a mirror message without CR LF at its length" : u"an address reply without CR LF after six bytes");
      if (endsHere) skipping_ = false;
      return;
    }
    return Complete(sink, context);
  }
  if (lineEnd) return Complete(sink, context);
  // Tested after the line end, so a line whose CR LF fills the last two bytes of the buffer still
  // completes.
  if (length_ == REPLY_LINE_BYTES) Drop(u"a line of more than 1024 bytes without CR LF");
}

}  // namespace bluetooth
