#pragma once
// The radio's texts at their places and the dial strip: a scale of seven labels, 90 pixels apart,
// one per MHz on FM and per 100 kHz on AM, shifted by the fine part of the frequency and shown in
// a window that opens from the middle. Values off the band show the "--" marker.

#include <cstdint>
#include <optional>
#include <vector>

namespace tuner {

inline constexpr int DIAL_LABEL_PITCH = 90;

// One label of the scale: at x (its position's), the value (MHz on FM, kHz on AM) or the marker.
struct DialLabel {
  int Position = 0;  // 0..6, or -1 for the label carried over from the right edge
  int X = 0;
  std::optional<int> Value;  // none: the marker
};
std::vector<DialLabel> DialLabelsFor(std::int32_t frequency, std::uint8_t band);

// Draws the radio's text slots and, once the dial is open, the scale.
void DrawFrequencyDial(std::uint16_t* buffer, std::uint8_t band, std::int32_t frequency);

}  // namespace tuner
