/*
 * Answers requests from the state it holds and changes that state as they ask. A request set to
 * fail gets an error and leaves the state alone, yet it is recorded like the others. The shown
 * source changes only through Follow, and Status reports on that source.
 */
#include "sim/camera/camera_model.h"

#include <cstring>

#include "platform/devices/camera_device.h"

namespace sim::camera {
namespace {

// At most this many requests are kept; the oldest go first.
constexpr std::size_t kKeptRequests = 4096;

// Input shorter than four bytes counts as 0; longer input is read only up to there.
std::uint32_t ValueOf(std::span<const std::uint8_t> input) {
  std::uint32_t value = 0;
  if (input.size() >= sizeof value) std::memcpy(&value, input.data(), sizeof value);
  return value;
}

}  // namespace

std::array<std::uint8_t, 2> CameraModel::Status() const {
  const SourceState& state = source(shown_);
  if (!state.signal) return {kNoSignal, 0};
  return {kSignalConfirmed, static_cast<std::uint8_t>(state.format & 7)};
}

RequestOutcome CameraModel::Request(std::uint32_t code, std::span<const std::uint8_t> input, std::uint64_t unitMs) {
  RequestOutcome outcome;
  std::uint32_t value = ValueOf(input);
  const bool fails = Fails(code);
  if (fails) {
    outcome.error = kRequestFailedError;
  } else {
    switch (code) {
      case devices::kCamPreviewOn:
        // Reports a start only when the preview was off, so a repeated request starts nothing
        // twice.
        outcome.previewStarted = !previewOn_;
        previewOn_ = true;
        break;
      case devices::kCamStop:
      case devices::kCamStopEx:
      case devices::kCamPreviewStop:
        outcome.previewStopped = previewOn_;
        previewOn_ = false;
        break;
      case devices::kCamGetAsicStatus: {
        const auto status = Status();
        outcome.output.assign(status.begin(), status.end());
        // The record keeps the answer instead of the input: with a signal and format 3 it is
        // 0x0340.
        value = status[0] | std::uint32_t{status[1]} << 8;
        break;
      }
      case devices::kCamSetColourKey:
        colourKey_ = value;
        break;
      case devices::kCamSetWbCoord:
        channel_ = value;
        break;
      default:  // CAM_IOCTL_SAMSUNG_CAM: the camera is the interface's only input
        break;
    }
  }
  if (requests_.size() == kKeptRequests) requests_.erase(requests_.begin());
  requests_.push_back({unitMs, code, value, fails});
  return outcome;
}

bool CameraModel::Follow(std::uint8_t modeCode, std::uint8_t subInput) {
  const auto next = SourceOfFrame(modeCode, subInput);
  // A frame that names no source, or the one already shown, changes nothing.
  if (!next || *next == shown_) return false;
  shown_ = *next;
  return true;
}

}  // namespace sim::camera
