/*
 * Converts video sources to and from names through one table indexed by the enum's value, and
 * picks the source that a ModeCode frame selects.
 */
#include "sim/camera/video_source.h"

#include <array>

namespace sim::camera {
namespace {

// The order must be that of VideoSource, because both lookups use the position as the enum value:
// entry 3, "media", is MediaBoard. A new source needs its name at the same position.
constexpr std::array<std::string_view, kVideoSources> kNames = {"camera", "av1", "av2", "media",
                                                                "ipod",   "touch", "mirror"};

}  // namespace

std::string_view SourceName(VideoSource source) { return kNames[static_cast<std::size_t>(source)]; }

std::optional<VideoSource> ParseSource(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<VideoSource>(i);
  }
  return std::nullopt;
}

std::optional<VideoSource> SourceOfFrame(std::uint8_t modeCode, std::uint8_t subInput) {
  switch (modeCode) {
    case 0xE3:
      return VideoSource::Camera;
    case 0xE1:
      return subInput == 2 ? VideoSource::Av2 : VideoSource::Av1;
    case 0xE0:
      return VideoSource::MediaBoard;
    case 0xE5:
      return VideoSource::Ipod;
    case 0xE6:
      return VideoSource::TouchVideo;
    case 0xE7:
      return VideoSource::MirrorBox;
    default:
      return std::nullopt;
  }
}

}  // namespace sim::camera
