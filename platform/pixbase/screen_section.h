#pragma once
// The layout of the unit screen's section: the frame counter, the display state, the layers and
// the composed picture.
#include <cstdint>

#include "platform/pixbase/display_state.h"
#include "platform/pixbase/screen_size.h"

namespace pixbase {

// The two hardware layers over the main screen, as the processes of the unit left them.
struct LayerState {
  std::uint32_t videoRunning;  // the camera's preview delivers frames into videoPixels
  std::uint32_t osdOpen;       // OSDWin_init opened the OSD layer and no OSD_Close came since
  std::uint32_t osdPresented;  // OSDWin_Show presented a picture into osdPixels
  std::uint32_t osdOwner;      // the process whose OSDWin_Show wrote the OSD rows last
  std::uint32_t osdSerial;     // counts the presentations, so that the owner knows the rows are its last
};

struct ScreenSection {
  std::uint32_t frameNumber;  // frames shown; readers sleep on it (a futex word), so it is only
                              // touched through std::atomic_ref
  std::uint32_t frontAppId;     // the program registered in front at the newest frame's show
  std::uint32_t framesOfFront;  // the frames shown in a row while it was registered
  std::int64_t frontSinceNs;    // the monotonic time of the first of them
  DisplayState display;
  LayerState layers;
  alignas(64) std::uint16_t pixels[kScreenPixels];       // the composition: what the unit shows
  alignas(64) std::uint16_t mainPixels[kScreenPixels];   // the last DD_Show
  alignas(64) std::uint16_t videoPixels[kScreenPixels];  // the video window's latest frame
  alignas(64) std::uint16_t osdPixels[kScreenPixels];    // the presented OSD layer in RGB565
  alignas(64) std::uint16_t osdMask[kScreenPixels];      // 0xFFFF where the OSD layer covers what lies under it
  std::uint8_t osdRowCover[kScreenHeight];               // a RowCover (osd_rows.h) of each row of osdMask
};

}  // namespace pixbase
