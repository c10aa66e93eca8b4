/*
 * Builds the visible picture from the main, video and OSD layers held in the shared section.
 * Changes to the video layer are made under the ScreenLock and lead to ComposeScreen when they can
 * alter what is seen; it writes the result and counts the frame.
 */
#include "platform/pixbase/screen_layers.h"

#include <algorithm>

#include "platform/pixbase/osd_rows.h"
#include "platform/pixbase/screen.h"

namespace pixbase {
namespace {

bool VideoShown(const ScreenSection& section) {
  return section.display.windowShown[0] != 0 && section.layers.videoRunning != 0;
}

// Needs the window on, the layer open and a picture presented; without the last, osdPixels would
// have nothing to show.
bool OsdShown(const ScreenSection& section) {
  return section.display.windowShown[1] != 0 && section.layers.osdOpen != 0 && section.layers.osdPresented != 0;
}

}  // namespace

void ComposeScreen(ScreenSection& section) {
  // Video replaces the main screen entirely, so just one of them is ever the base.
  const std::uint16_t* under = VideoShown(section) ? section.videoPixels : section.mainPixels;
  if (!OsdShown(section)) {
    std::copy_n(under, kScreenPixels, section.pixels);
    NoteFrameShown();
    return;
  }
  // Row by row: what lies under a row the layer leaves open, the layer's row where it covers all.
  for (std::size_t row = 0; row < std::size_t(kScreenHeight); ++row) {
    const std::size_t at = row * kScreenWidth;
    switch (static_cast<RowCover>(section.osdRowCover[row])) {
      case RowCover::None: std::copy_n(under + at, kScreenWidth, section.pixels + at); break;
      case RowCover::Full: std::copy_n(section.osdPixels + at, kScreenWidth, section.pixels + at); break;
      // Only mixed rows pay for the per-pixel mask; the other two kinds are plain copies.
      default:  // RowCover::Part
        ComposeRow(under + at, section.osdPixels + at, section.osdMask + at, section.pixels + at);
        break;
    }
  }
  NoteFrameShown();
}

void SetVideoRunning(bool running) {
  ScreenLock lock;
  ScreenSection& section = lock.section();
  // An unchanged state returns early, so repeated calls count no frames.
  if ((section.layers.videoRunning != 0) == running) return;
  section.layers.videoRunning = running ? 1 : 0;
  if (section.display.windowShown[0] != 0) ComposeScreen(section);
}

bool PutVideoFrame(std::span<const std::uint16_t> frame) {
  if (frame.size() < kScreenPixels) return false;
  ScreenLock lock;
  ScreenSection& section = lock.section();
  // Stored even while the video is hidden, so that a later composition has the latest frame.
  // Pixels beyond a screenful are ignored.
  std::copy_n(frame.begin(), kScreenPixels, section.videoPixels);
  if (VideoShown(section)) ComposeScreen(section);
  return true;
}

LayerView ReadLayerViewOf(const ScreenSection& section) { return {VideoShown(section), OsdShown(section)}; }

LayerView ReadLayerView() {
  ScreenLock lock;
  return ReadLayerViewOf(lock.section());
}

}  // namespace pixbase
