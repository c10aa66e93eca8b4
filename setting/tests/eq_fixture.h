#pragma once
// The EQ screen (and the sound pages beside it) in the test's process: the sample skin's layout,
// texts and image sizes, Setting's link writing to the simulator, the test's clock, and the pen
// driven as the window procedure drives it. Paints call the renderer straight; the text textures
// made are recorded by slot.
#include "platform/kernel/clock.h"
#include "setting/eq/eq_carousel.h"
#include "setting/eq/eq_screen.h"
#include "setting/eq/eq_screen_state.h"
#include "setting/eq/eq_touch.h"
#include "setting/frame_intake.h"
#include "setting/tests/sample_skin_fixture.h"

namespace setting_testing {

// The values of a 0x62 frame.
struct EqValues {
  std::uint8_t type = 1;
  std::array<std::uint8_t, 3> knobs{14, 14, 14};
  std::array<std::uint8_t, 3> choices{1, 1, 1};
  std::array<std::uint8_t, 11> bands{14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14};
};

class EqScreenTest : public SampleSkinTest {
 protected:
  static constexpr std::uint32_t START_TICK = 50000;

  void SetUp() override {
    SampleSkinTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(UseSampleSkin());
    OpenMcuLink();
    kernel::TakeOverClock(START_TICK);
  }
  void TearDown() override {
    kernel::ReleaseClock();
    SampleSkinTest::TearDown();
  }

  static McuStateRecord EqFrame(const EqValues& v) {
    McuStateRecord frame = Frame(0x62, 100, 0);
    for (std::size_t n = 2; n < 100; ++n) frame[n] = 0;
    frame[7] = 0x40 | 12;
    frame[12] = v.type;
    for (int k = 0; k < 3; ++k) {
      frame[64 + k] = v.knobs[k];
      frame[67 + k] = v.choices[k];
    }
    for (int b = 0; b < 11; ++b) frame[75 + b] = v.bands[b];
    return frame;
  }

  // The frame arrives and the screen shows it.
  static void ShowEq(const EqValues& v) { setting::OnFrame(EqFrame(v)); }
  static void Paint(int times = 1) {
    for (int i = 0; i < times; ++i) setting::DrawEqScreen();
  }
  // Paints until the carousel rests, at most `limit` paints; the number of paints.
  static int PaintUntilRest(int limit = 100) {
    for (int i = 1; i <= limit; ++i) {
      Paint();
      if (setting::CarouselAtRest()) return i;
    }
    return -1;
  }
};

}  // namespace setting_testing
