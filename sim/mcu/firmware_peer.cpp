/*
 * Plays the microcontroller's side of a firmware transfer: asks for the size, then for each piece
 * in a planned order, and compares the collected image with the card's. Start gives the first
 * request, and TakeReply and TimedOut give the following ones, so the caller does the sending and
 * the timing. sized_ separates the size phase from the piece phase, and next_ marks the place in
 * order_. A transfer ends through End, which logs the result and stores it as the outcome.
 */
#include "sim/mcu/firmware_peer.h"

#include <algorithm>

#include "sim/mcu/sim_log.h"

namespace sim::mcu {
namespace {

constexpr std::uint8_t kMcuCount = 0xA0;
constexpr std::uint8_t kMcuBlock = 0xA1;
constexpr std::uint8_t kMcuDone = 0xA2;
constexpr std::uint8_t kBtLength = 0xA4;
constexpr std::uint8_t kBtChunk = 0xA5;
constexpr std::uint8_t kBtDone = 0xA6;
constexpr std::uint8_t kBtWhole = 100;
constexpr std::uint8_t kBtFailed = 255;
constexpr std::size_t kBtChunkHeader = 8;

std::uint32_t BigEndian(std::span<const std::uint8_t> bytes) {
  std::uint32_t value = 0;
  // Takes at most four bytes, or the first ones are shifted out: 01 02 gives 258.
  for (const std::uint8_t byte : bytes) value = value << 8 | byte;
  return value;
}

}  // namespace

Record FirmwarePeer::Start(FirmwareTarget target, TransferQuirk quirk,
                           std::optional<std::vector<std::uint8_t>> expected) {
  *this = FirmwarePeer{};
  target_ = target;
  quirk_ = quirk;
  expected_ = std::move(expected);
  outcome_ = {TransferState::Running, ""};
  SimLine(std::string("starts the transfer of the ") + (target == FirmwareTarget::Mcu ? "microcontroller" : "Bluetooth") +
          " image" + (expected_ ? " of " + std::to_string(expected_->size()) + " bytes" : " (none on the card)"));
  return Ask();
}

// Changes no state, so asking again repeats the same frame. Once the size is known a piece must be
// left to ask for; TakeReply goes to Finish instead when none is.
Record FirmwarePeer::Ask() {
  if (!sized_) return *BuildRecord(target_ == FirmwareTarget::Mcu ? kMcuCount : kBtLength, {});
  const std::uint32_t piece = Asked();
  if (target_ == FirmwareTarget::Mcu) {
    const std::uint8_t block[] = {static_cast<std::uint8_t>(piece >> 8), static_cast<std::uint8_t>(piece)};
    return *BuildRecord(kMcuBlock, block);
  }
  const std::uint64_t offset = std::uint64_t{piece - 1} * kBtChunkBytes;
  const auto position = static_cast<std::uint32_t>(offset + 1);
  // Positions on the wire count from 1, so piece 1 starts at position 1 with offset 0. The last
  // chunk asks only for the bytes that remain.
  const auto count = static_cast<std::uint8_t>(std::min<std::uint64_t>(kBtChunkBytes, length_ - offset));
  const std::uint8_t request[] = {static_cast<std::uint8_t>(position >> 24), static_cast<std::uint8_t>(position >> 16),
                                  static_cast<std::uint8_t>(position >> 8), static_cast<std::uint8_t>(position), count};
  return *BuildRecord(kBtChunk, request);
}

// Lays out the pieces 1 to count, then bends the order for the quirk. With three pieces and N = 2,
// Repeat gives 1 2 2 3 and Reorder gives 1 3 2. A number out of range leaves the plain order, and
// so does Reorder on the last piece, which has no successor.
void FirmwarePeer::PlanRequests(std::uint32_t count) {
  pieces_ = count;
  order_.clear();
  for (std::uint32_t piece = 1; piece <= count; ++piece) order_.push_back(piece);
  const std::uint32_t n = quirk_.request;
  if (quirk_.kind == TransferQuirk::Kind::Repeat && n >= 1 && n <= count) {
    order_.insert(order_.begin() + n, n);
  } else if (quirk_.kind == TransferQuirk::Kind::Reorder && n >= 1 && n < count) {
    std::swap(order_[n - 1], order_[n]);
  }
  next_ = 0;
}

// True means the command belongs to the transfer, even when it is stale and changes nothing.
// `next` is filled only when a frame is to be sent.
bool FirmwarePeer::TakeReply(std::span<const std::uint8_t> command, std::optional<Record>* next) {
  next->reset();
  if (!Running() || command.empty()) return false;
  const std::uint8_t code = command[0];
  const bool mcu = target_ == FirmwareTarget::Mcu;
  if (mcu ? (code != kMcuCount && code != kMcuBlock) : (code != kBtLength && code != kBtChunk)) return false;

  if (code == (mcu ? kMcuCount : kBtLength)) {
    const bool wellFormed = mcu ? command.size() == 3 : command.size() == 7 && command[1] == 0 && command[2] == 0;
    // A second count reply must not get further: it would lay out the plan anew and wipe the
    // pieces already held.
    if (sized_ || !wellFormed) {
      SimLine("takes no notice of a count reply of " + std::to_string(command.size()) + " bytes it did not ask for");
      return true;
    }
    sized_ = true;
    askedAgain_ = 0;
    if (mcu) {
      PlanRequests(BigEndian(command.subspan(1, 2)));
      image_.assign(std::size_t{pieces_} * kMcuBlockBytes, 0);
    } else {
      length_ = BigEndian(command.subspan(3, 4));
      // Rounds up, so a remainder of a single byte still gets its own chunk. Length 0 gives an
      // empty plan, which goes straight to Finish.
      PlanRequests(static_cast<std::uint32_t>((length_ + kBtChunkBytes - 1) / kBtChunkBytes));
      image_.assign(length_, 0);
    }
    *next = order_.empty() ? Finish() : std::optional<Record>(Ask());
    return true;
  }

  // A block or chunk: it must be the one asked now (a late answer to a request asked again is stale).
  std::uint32_t piece = 0;
  std::size_t offset = 0;
  std::span<const std::uint8_t> data;
  if (sized_ && mcu && command.size() == 3 + kMcuBlockBytes) {
    piece = BigEndian(command.subspan(1, 2));
    // For piece 0 the subtraction wraps, but the check below returns before the offset is used.
    // The same holds for position 0 of a chunk.
    offset = std::size_t{piece - 1} * kMcuBlockBytes;
    data = command.subspan(3);
  } else if (sized_ && !mcu && command.size() >= kBtChunkHeader && command.size() == kBtChunkHeader + command[5]) {
    const std::uint32_t position = BigEndian(command.subspan(1, 4));
    piece = position == 0 ? 0 : (position - 1) / kBtChunkBytes + 1;
    const Record asked = Ask();
    // Position and count, five bytes, must equal those of the request, which start at record byte
    // 2 after the length and the ModeCode. A chunk that starts elsewhere or is shorter is dropped,
    // which also keeps the copy inside image_.
    if (!std::equal(command.begin() + 1, command.begin() + 6, asked.begin() + 2)) piece = 0;
    offset = position - 1;
    data = command.subspan(kBtChunkHeader);
  }
  if (piece == 0 || piece != Asked()) {
    SimLine("takes no notice of a reply of " + std::to_string(command.size()) + " bytes: it asked for " + PieceName() +
            " " + (sized_ ? std::to_string(Asked()) : std::string("count")));
    return true;
  }
  // The reply is dropped once without a next frame, so the reply window runs out and TimedOut asks
  // again; ignoredOnce_ lets the second answer through.
  if (quirk_.kind == TransferQuirk::Kind::Ignore && quirk_.request == piece && !ignoredOnce_) {
    ignoredOnce_ = true;
    SimLine("ignores the reply to " + PieceName() + " " + std::to_string(piece) + "; it will ask again");
    return true;
  }
  std::copy(data.begin(), data.end(), image_.begin() + static_cast<std::ptrdiff_t>(offset));
  // The limit on asking again counts per request, not over the whole transfer.
  askedAgain_ = 0;
  ++next_;
  *next = next_ == order_.size() ? Finish() : std::optional<Record>(Ask());
  return true;
}

std::optional<Record> FirmwarePeer::TimedOut() {
  if (!Running()) return std::nullopt;
  const std::string what = sized_ ? PieceName() + " " + std::to_string(Asked()) : "the count";
  // If the limit were 3, the request would go out four times in all, and the fourth timeout would
  // stop the transfer.
  if (askedAgain_ == kFirmwareAskAgain) {
    End(TransferState::Stopped, "stops the transfer: no reply to its request for " + what + " after asking " +
                                    std::to_string(kFirmwareAskAgain) + " times again");
    return std::nullopt;
  }
  ++askedAgain_;
  SimLine("asks again for " + what + ": no reply within " + std::to_string(kFirmwareReplyWindowMs) + " ms");
  return Ask();
}

std::optional<Record> FirmwarePeer::Finish() {
  const bool mcu = target_ == FirmwareTarget::Mcu;
  const std::string image = mcu ? "microcontroller image" : "Bluetooth image";
  std::vector<std::uint8_t> expected = expected_.value_or(std::vector<std::uint8_t>{});
  // The microcontroller image comes in whole blocks, so a shorter card image is padded to compare.
  // This is a copy: the messages still give the card's own size.
  if (mcu && expected.size() <= image_.size()) expected.resize(image_.size(), 0);  // the zero padding
  std::string why;
  if (!expected_) {
    why = "there is no image on the card to compare with";
  } else if (expected.size() != image_.size()) {
    why = "the unit sent " + std::to_string(image_.size()) + " bytes, the card's image has " +
          std::to_string(expected_->size());
  } else {
    // The sizes are equal here, so the walk cannot run past the end of `expected`.
    const auto differ = std::mismatch(image_.begin(), image_.end(), expected.begin());
    if (differ.first != image_.end()) {
      const auto at = static_cast<std::size_t>(differ.first - image_.begin());
      // Turns a byte index into a piece number from 1: with pieces of 128 bytes, index 300 would
      // be in piece 3.
      why = PieceName() + " " + std::to_string(at / PieceBytes() + 1) + " differs from the card's image";
    }
  }
  if (why.empty()) {
    End(TransferState::Whole, "the " + image + " came whole and equal: " + std::to_string(pieces_) + " " + PieceName() +
                                  "s, " + std::to_string(expected_->size()) + " bytes");
    const std::uint8_t done[] = {kBtWhole};
    return mcu ? BuildRecord(kMcuDone, {}) : BuildRecord(kBtDone, done);
  }
  End(TransferState::Differs, "stops the transfer of the " + image + ": " + why);
  // Only the Bluetooth transfer has a frame for failure; the microcontroller one ends in silence.
  if (mcu) return std::nullopt;
  const std::uint8_t failed[] = {kBtFailed};
  return BuildRecord(kBtDone, failed);
}

void FirmwarePeer::End(TransferState state, std::string text) {
  // Logged first, because the next line moves the text away.
  SimLine(text);
  outcome_ = {state, std::move(text)};
}

}  // namespace sim::mcu
