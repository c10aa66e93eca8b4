#pragma once
// Painting Setting's current screen on the redraw thread, and the contract every renderer keeps:
//   - a first paint (the screen differs from LastDrawnScreen, or FirstPaintDone is 0) releases all
//     textures, draws into the GUI buffer and fades in over the saved old screen in four steps;
//     after DD_GetRegisterLastMode() 0xE0 it draws straight into the drawing buffer, without a fade;
//   - later paints draw into the drawing buffer and show it;
//   - the status overlay is drawn last.
// A renderer is BeginScreenPaint, its drawing into the paint's buffer, then EndScreenPaint.

#include <array>
#include <cstdint>

namespace setting {

inline constexpr std::array<int, 4> FADE_IN_ALPHAS = {11, 18, 25, 32};  // of 32
inline constexpr std::uint8_t NO_FADE_LAST_MODE = 0xE0;
inline constexpr std::uint16_t SETTING_APP_ID_BASE = 0x100;  // ProgramIndex 1 x 0x100

struct ScreenPaint {
  std::uint16_t* buffer = nullptr;  // where the renderer draws
  bool firstPaint = false;          // the renderer builds its text textures again
  bool fadeIn = false;
};

// The renderer's entry: the first-paint state of `screen`, the released textures of a first
// paint, and the buffer to draw into.
ScreenPaint BeginScreenPaint(std::uint32_t screen);
// The renderer's end: the status overlay (unless the screen draws none), then the fade-in or the
// show; the first paint is done.
void EndScreenPaint(const ScreenPaint& paint, bool statusOverlay = true);

// The renderer of a screen that has none of its own: the unit's background and the status overlay.
void DrawBackgroundScreen(std::uint32_t screen);

// Called by the redraw thread: when a paint is due (the request is used up either way) and, under
// the DrawingMutex, Setting is the program registered in front with the current ModeCode, runs the
// renderer of CurrentScreen.
void PaintCurrentScreen();

}  // namespace setting
