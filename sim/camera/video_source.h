#pragma once
// The video inputs of the unit's video switch and the ModeCode frames that select them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace sim::camera {

enum class VideoSource : std::uint8_t { Camera, Av1, Av2, MediaBoard, Ipod, TouchVideo, MirrorBox };
inline constexpr std::size_t kVideoSources = 7;

// "camera", "av1", "av2", "media", "ipod", "touch", "mirror".
std::string_view SourceName(VideoSource source);
std::optional<VideoSource> ParseSource(std::string_view name);

// The source a video ModeCode frame switches to: 0xE3 the camera, 0xE1 the AV input of its
// sub-input (frame byte 0x40: 2 is input 2, any other input 1), 0xE0 the media board, 0xE5 the
// iPod, 0xE6 the touch video, 0xE7 the mirror box. Nothing for 0xE4 (the volume overlay keeps the
// source) and every other ModeCode.
std::optional<VideoSource> SourceOfFrame(std::uint8_t modeCode, std::uint8_t subInput);

}  // namespace sim::camera
