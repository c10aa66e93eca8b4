#pragma once
// The control bars on the composed unit screen: a source's video shown, then its bar painted with
// the status bytes, PictureMode and the pressed button a case gives.
#include <gtest/gtest.h>

#include "movix/osd/tests/osd_fixture.h"
#include "movix/source_state.h"

namespace movix_testing {

inline constexpr int BAR_FREE_X = 100, BAR_FREE_Y = 150;  // a pixel no bar element covers

class BarScreenTest : public OsdScreenTest {
 protected:
  // The source's video, shown after its detection passes.
  void ShowVideo(std::uint8_t mode, const FrameBytes& bytes = {}) {
    ShowAndPaint(mode, bytes);
    for (int i = 0; i < 10 && S().VideoShown == 0; ++i) FrameAndPaint(mode, bytes);
    ASSERT_EQ(S().VideoShown, 1u);
  }
  // The screen shown (its change clears the seek drag), the status bytes set, the button held
  // down (0: none) and the screen painted.
  void PaintBar(std::uint32_t screen, movix::StatusBlock& block, const FrameBytes& bytes, std::uint32_t pressed = 0) {
    movix::SetScreen(screen, 0);
    for (const auto& [at, value] : bytes) block[at] = value;
    S().PenDownButton = pressed != 0 ? 0x80000000u | pressed : 0;
    S().NeedRedraw = 1;
    movix::PaintCurrentScreen();
  }
  static bool ShowsVideo(const Place& p) { return ShownIn(p) == VIDEO_COLOUR; }
  // Whether an entry shows its own place of atlas row `srcY`.
  static bool ShowsRow(int srcY, const Place& p) { return ShowsAtlas(p.x, srcY, p); }
  // White text pixels in a rectangle.
  static int Ink(int x0, int y0, int x1, int y1) {
    int ink = 0;
    for (int x = x0; x < x1; ++x)
      for (int y = y0; y < y1; ++y) ink += Shown(x, y) == Colour(255);
    return ink;
  }
};

}  // namespace movix_testing
