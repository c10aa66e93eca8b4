#pragma once
// A booted unit with the camera simulator beside the microcontroller simulator, as `./unit run`
// boots it, and what a test reads of the composed screen.
#include <chrono>

#include "corvane/tests/boot_fixture.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_layers.h"
#include "platform/pixbase/screen_section.h"
#include "sim/camera/camera_simulator.h"

namespace corvane_testing {

class VideoUnitTest : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    std::string problem;
    ASSERT_TRUE(camera_.Start(&problem)) << problem;  // before Movix opens "CIS1:"
  }
  void TearDown() override {
    simulator_.ShowVideo("off", "");
    camera_.Stop();
  }

  // Waits (generously) until `holds` is true of the screen's section.
  template <class Check>
  static bool AwaitScreen(Check holds) {
    const auto until = std::chrono::steady_clock::now() + kMustHappen;
    while (std::chrono::steady_clock::now() < until) {
      const std::uint32_t seen = pixbase::ScreenFrameNumber();
      {
        pixbase::ScreenLock lock;
        if (holds(lock.section())) return true;
      }
      pixbase::WaitForFrameAfter(seen, 500);
    }
    return false;
  }
  static std::uint16_t At(const pixbase::ScreenSection& s, int x, int y) { return s.pixels[y * pixbase::kScreenWidth + x]; }
  // Waits until the video window and the OSD layer are both up.
  static bool AwaitVideoShown() {
    return AwaitScreen([](const pixbase::ScreenSection& s) {
      const pixbase::LayerView layers = pixbase::ReadLayerViewOf(s);
      return layers.videoShown && layers.osdShown;
    });
  }

  sim::camera::CameraSimulator camera_;
};

}  // namespace corvane_testing
