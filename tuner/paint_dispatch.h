#pragma once
// Tuner's paint dispatch, called by the redraw thread (after it counted the pass): when a paint is
// due and the display library reports Tuner in front with the ModeCode of the latest frame, the
// renderer of the current screen paints. Tuner takes no lock around its paints.

#include <cstdint>

namespace tuner {

void PaintCurrentScreen();

// The renderer of a screen; null for screens that paint nothing (0 and unknown numbers).
using Renderer = void (*)();
Renderer RendererOf(std::uint32_t screen);

}  // namespace tuner
