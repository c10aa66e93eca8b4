#pragma once
// The pictures of the sources: a moving test picture with the source's name and a frame counter,
// a PNG file scaled to the screen, or a V4L2 camera's newest frame (black before its first); black
// without signal.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/camera/camera_model.h"

namespace sim::camera {

// The eight bars of the test picture, left to right before they move.
inline constexpr std::uint16_t kTestBars[8] = {0xFFFF, 0xFFE0, 0x07FF, 0x07E0, 0xF81F, 0xF800, 0x001F, 0x4208};
// Pixels the bars move to the left with every frame.
inline constexpr int kBarStep = 4;

// The screen-sized RGB565 frame number `frame` of a source.
std::vector<std::uint16_t> RenderPicture(const SourceState& state, VideoSource source, std::uint64_t frame);

// A PNG file (host path) as a screen-sized RGB565 picture, scaled to it; empty with the fault told
// for a file that is missing or no PNG.
std::optional<std::vector<std::uint16_t>> ReadPicture(const std::string& hostPath, std::string* fault);

}  // namespace sim::camera
