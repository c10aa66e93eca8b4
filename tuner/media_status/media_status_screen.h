#pragma once
// The media status screen (screen 8): what the media board does with the chosen source, as a
// title naming the source, a message by MediaStatusCode, a picture (the animation while something
// is in progress, else a fixed image) and for code 20 a control bar. Painted at every wake of the
// redraw thread while shown; in English its first paint also sets the code page of the media texts.

#include <cstdint>

namespace tuner {

void DrawMediaStatus();

}  // namespace tuner
