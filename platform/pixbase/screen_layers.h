#pragma once
// The unit screen as the composition of its layers: the main screen (DD_Show), the video window
// (while SetShowHardwareWin(0, 1) has it on and the camera's preview runs) and the presented OSD
// layer (while SetShowHardwareWin(1, 1) has it up and OSDWin_init opened it), in that order. The
// OSD layer's transparent pixels show what lies under them. Every change of a layer recomposes the
// screen and counts a frame.
#include <cstdint>
#include <span>

#include "platform/pixbase/screen_section.h"

namespace pixbase {

// Writes the composition into section.pixels and counts a frame; the caller holds the ScreenLock.
void ComposeScreen(ScreenSection& section);

// The camera's side of the video window: whether its preview runs, and the frame it delivers
// (kScreenPixels RGB565 pixels; a shorter span is refused with false).
void SetVideoRunning(bool running);
bool PutVideoFrame(std::span<const std::uint16_t> frame);

// What the layers are: for the control command and the tests.
struct LayerView {
  bool videoShown;  // on the screen now
  bool osdShown;
};
LayerView ReadLayerView();
// The same of a section the caller holds under the ScreenLock.
LayerView ReadLayerViewOf(const ScreenSection& section);

}  // namespace pixbase
