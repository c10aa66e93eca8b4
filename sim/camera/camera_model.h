#pragma once
// The camera interface's state and its answers to the requests of "CIS1:", apart from its
// transport: the sources with their pictures, signals and formats, the source shown, the channel,
// the preview, the colour key, the requests made to fail and the record of every request.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "sim/camera/video_source.h"

namespace sim::camera {

class V4l2Camera;

// Status bytes of CAM_IOCTL_GET_ASIC.
inline constexpr std::uint8_t kSignalConfirmed = 0x40;
inline constexpr std::uint8_t kNoSignal = 0x80;
// The error of a request made to fail (the platform's ERROR_GEN_FAILURE).
inline constexpr std::uint32_t kRequestFailedError = 31;

struct SourceState {
  std::string picture = "test";          // "test", the PNG file or the V4L2 camera it shows
  std::vector<std::uint16_t> image;      // the PNG's or the camera's pixels, screen-sized, when not "test"
  std::shared_ptr<V4l2Camera> device;    // the V4L2 camera, while it shows one
  bool signal = true;
  std::uint8_t format = 0;               // 0..7
};

struct RequestRecord {
  std::uint64_t unitMs;
  std::uint32_t code;
  std::uint32_t value;  // the 32-bit input, or the status answered, or 0
  bool failed;
};

struct RequestOutcome {
  std::uint32_t error = 0;
  std::vector<std::uint8_t> output;
  bool previewStarted = false;  // the preview went from off to on
  bool previewStopped = false;
};

class CameraModel {
 public:
  // Answers a request (its sizes checked by the device already) and records it.
  RequestOutcome Request(std::uint32_t code, std::span<const std::uint8_t> input, std::uint64_t unitMs);

  // Follows a ModeCode frame: true when the shown source changed.
  bool Follow(std::uint8_t modeCode, std::uint8_t subInput);

  // Makes requests of `code` fail (all: every request; none: none).
  void FailCode(std::uint32_t code) { failing_.insert(code); }
  void FailAll() { failAll_ = true; }
  void FailNone() {
    failAll_ = false;
    failing_.clear();
  }

  SourceState& source(VideoSource which) { return sources_[static_cast<std::size_t>(which)]; }
  const SourceState& source(VideoSource which) const { return sources_[static_cast<std::size_t>(which)]; }
  VideoSource shown() const { return shown_; }
  bool previewOn() const { return previewOn_; }
  std::uint32_t channel() const { return channel_; }
  std::optional<std::uint32_t> colourKey() const { return colourKey_; }
  std::uint64_t frames() const { return frames_; }
  void CountFrame() { ++frames_; }
  const std::vector<RequestRecord>& requests() const { return requests_; }
  // The status CAM_IOCTL_GET_ASIC answers now.
  std::array<std::uint8_t, 2> Status() const;

 private:
  bool Fails(std::uint32_t code) const { return failAll_ || failing_.count(code) != 0; }

  std::array<SourceState, kVideoSources> sources_{};
  VideoSource shown_ = VideoSource::Camera;
  bool previewOn_ = false;
  std::uint32_t channel_ = 0;
  std::optional<std::uint32_t> colourKey_;
  std::uint64_t frames_ = 0;
  bool failAll_ = false;
  std::set<std::uint32_t> failing_;
  std::vector<RequestRecord> requests_;
};

}  // namespace sim::camera
