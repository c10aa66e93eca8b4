#pragma once
// The microcontroller as the firmware peer of a transfer: it leads, asking Tuner for an image on
// the card one request frame at a time, each after the reply to the one before, and checks what
// came against the card's file.
//   microcontroller image (started by [69 02]): 0xA0 (the block count N), then 0xA1 for blocks
//     1..N; 0xA2 once the image (N × 128 bytes: the file and its zero padding) is whole and equal,
//     else it stops with the first differing block in its log.
//   Bluetooth image (started by the control request `firmware bt`): 0xA4 (the length L), then 0xA5
//     for 220-byte chunks from position 1, the last one shorter; 0xA6 with byte 2 = 100 when the
//     image is whole and equal, 255 otherwise.
// A quirk makes a transfer repeat one request, ask two out of order, or ignore one reply. This is
// the model alone: the caller sends its frames and tells it when a reply did not come in time.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sim/mcu/frame_record.h"

namespace sim::mcu {

enum class FirmwareTarget { Mcu, Bluetooth };

struct TransferQuirk {
  enum class Kind { None, Repeat, Reorder, Ignore };
  Kind kind = Kind::None;
  // The block (chunk) it applies to, counted from 1: Repeat asks it twice, Reorder asks the one
  // after it first, Ignore drops the first reply to it.
  std::uint32_t request = 0;
};

enum class TransferState { Idle, Running, Whole, Differs, Stopped };

struct TransferOutcome {
  TransferState state = TransferState::Idle;
  std::string text;  // what the log says of the end
};

inline constexpr std::uint32_t kFirmwareReplyWindowMs = 500;
inline constexpr std::uint32_t kFirmwareAskAgain = 3;
inline constexpr std::size_t kMcuBlockBytes = 128;
inline constexpr std::size_t kBtChunkBytes = 220;

class FirmwarePeer {
 public:
  // Starts a transfer and gives its first request. `expected` is the card's file as the transfer
  // starts (none: no file, so the image cannot turn out equal).
  Record Start(FirmwareTarget target, TransferQuirk quirk, std::optional<std::vector<std::uint8_t>> expected);

  // A McuCommand from the unit: true when it is a reply of the running transfer (taken, also when
  // stale or ignored); `next` is then the frame to send, if any.
  bool TakeReply(std::span<const std::uint8_t> command, std::optional<Record>* next);

  // The reply window of the latest request passed: the request again, or none once it was asked
  // again three times (the transfer then stops).
  std::optional<Record> TimedOut();

  bool Running() const { return outcome_.state == TransferState::Running; }
  const TransferOutcome& Outcome() const { return outcome_; }

 private:
  Record Ask();  // the frame of the current request
  std::optional<Record> Advance();
  std::optional<Record> Finish();
  void End(TransferState state, std::string text);
  void PlanRequests(std::uint32_t count);
  std::uint32_t Asked() const { return order_[next_]; }
  std::size_t PieceBytes() const { return target_ == FirmwareTarget::Mcu ? kMcuBlockBytes : kBtChunkBytes; }
  std::string PieceName() const { return target_ == FirmwareTarget::Mcu ? "block" : "chunk"; }

  FirmwareTarget target_ = FirmwareTarget::Mcu;
  TransferQuirk quirk_;
  std::optional<std::vector<std::uint8_t>> expected_;
  bool sized_ = false;              // the count (length) request was answered
  std::uint64_t length_ = 0;        // Bluetooth: the length the unit told
  std::uint32_t pieces_ = 0;        // blocks or chunks
  std::vector<std::uint32_t> order_;  // the pieces in the order asked, counted from 1
  std::size_t next_ = 0;            // index into order_ of the piece asked now
  std::vector<std::uint8_t> image_;  // what came
  std::uint32_t askedAgain_ = 0;
  bool ignoredOnce_ = false;
  TransferOutcome outcome_;
};

}  // namespace sim::mcu
