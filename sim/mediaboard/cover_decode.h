#pragma once
// A cover picture (PNG or JPEG bytes) decoded into RGB565 at its own size.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/devices/media_state.h"

namespace sim::mediaboard {

// Empty for bytes that do not decode, with `problem` saying why.
std::optional<devices::media::Cover> DecodeCover(std::span<const std::uint8_t> bytes, std::string* problem);

inline std::uint16_t Rgb565(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

}  // namespace sim::mediaboard
