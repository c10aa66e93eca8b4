#pragma once
// What Tuner's renderers share: the background with the title band under every screen, and the
// status overlay over it, drawn last before a frame is shown: the volume popup or the mute image,
// the channel indicator, the source banner sliding into the top band, and the home button.

#include <cstdint>

namespace tuner {

inline constexpr std::uint32_t CONTROLS_SHOWN_MS = 15000;  // the radio's controls over the animated background
inline constexpr int VOLUME_SEGMENTS_PITCH = 6;

// Texture slots of the overlay.
inline constexpr int SLOT_VOLUME = 19;
inline constexpr int SLOT_BANNER = 32;
inline constexpr int SLOT_CHANNEL = 34;
inline constexpr int SLOT_VOLUME_CAPTION = 35;

// The segments of the volume bar for a level: level x 56 / 50, rounded down.
constexpr int VolumeSegments(int level) { return level * 56 / 50; }

// Whether the animated background is on (SystemConfig flag bit 31).
bool AnimatedBackground();
// The radio's controls are drawn and count: always on a static background, else while
// ControlsVisible is 1.
bool ControlsActive();

// Sets ControlsVisible, draws the static or the animated background and the title band of the
// painted screen.
void DrawBackground(std::uint16_t* buffer);

// The overlay for the volume byte of the StatusBlock.
void DrawStatusOverlay(std::uint16_t* buffer, std::uint8_t volumeByte);

// The end of a media screen's paint: the status overlay, then the screen faded in over the saved
// one on the first paint or shown at once, and the first paint marked done.
void FinishMediaPaint(std::uint16_t* buffer, bool firstPaint);

}  // namespace tuner
