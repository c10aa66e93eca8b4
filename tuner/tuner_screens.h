#pragma once
// Tuner's screens and its redraw state: which screen is shown, whether a paint is due, and the
// first-paint markers of the renderers. Written by the receive thread (SetScreen, the show and
// hide), the window thread (a pen down asks for a paint) and the renderers on the redraw thread,
// without a lock: every field is one word written whole.

#include <cstdint>

#include "framework/shared_word.h"

namespace tuner {

// CurrentScreen numbers.
enum TunerScreen : std::uint32_t {
  SCREEN_NONE = 0,             // after start-up and after a show: nothing is painted
  SCREEN_RADIO = 4,            // ModeCode 0x20
  SCREEN_WAVE = 5,             // 0x21
  SCREEN_NOW_PLAYING = 6,      // 0x30, and 0x31 while ReturnToPlaying is set
  SCREEN_MEDIA_STATUS = 8,     // 0x12
  SCREEN_UPGRADE_PROGRESS = 10,  // 0xA0..0xA2, 0xA4..0xA6
  SCREEN_BROWSER = 11,         // 0x31
  SCREEN_UPGRADE_MENU = 13,    // 0xFD
  SCREEN_SETTINGS = 15,        // 0x1A and 0x5A: the QuickSettingsPanel alone
  SCREEN_DIAGNOSTICS = 21,     // 0xFB
};

struct ScreenState {
  SharedWord<std::uint32_t> CurrentScreen;   // TunerScreen
  SharedWord<std::uint32_t> PreviousScreen;  // the one before the last SetScreen that changed it
  SharedWord<std::uint32_t> RedrawFlag;      // one paint is due; PaintCurrentScreen takes it
  SharedWord<std::uint32_t> AnimationFlag;   // the screen is painted on every wake (the wave screen)
  SharedWord<std::uint32_t> PaintedScreen;   // the screen whose first paint was done; 0 after show and hide
  SharedWord<std::uint32_t> FirstPaintDone;  // 0 while a renderer's first paint fades in; a show sets 1
  SharedWord<std::uint32_t> RadioFadeDone;   // the radio screen's own fade-in marker
  SharedWord<std::uint8_t> CurrentModeCode{0xFF};  // of the latest frame; 255 until the first
  SharedWord<std::uint32_t> ReturnToPlaying;  // ModeCode 0x31 shows the now-playing screen, not the browser
  SharedWord<std::uint8_t> TuneState;         // radio tuning: 1 dial touched, 2 TuneCommand sent, 3, 0
  SharedWord<std::uint32_t> ControlsVisible;  // the radio's controls show over the animated background
  SharedWord<std::uint32_t> AnimCounter;      // step counter of the animated background
};

ScreenState& Screens();

// Changes the screen: when `screen` is current and `force` is 0, nothing happens; otherwise the
// screen becomes current, a paint is asked for, the animation and the paint passes restart and the
// radio fades in again.
void SetScreen(std::uint32_t screen, std::uint32_t force);

}  // namespace tuner
