#pragma once
// A unit booted for a test: the microcontroller simulator in the test's process, the programs built
// from their folders installed in the unit, and the test in the launcher's place (launcher_stand_in.h).
// What the test reads back: the unit screen, the simulator's commands and the unit log.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "framework/placeholder_screen.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_layers.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/text_texture.h"
#include "platform/win/input.h"
#include "platform/win/window.h"
#include "sim/btmodule/unit_module.h"
#include "sim/mcu/simulator.h"
#include "tests/launcher_stand_in.h"

namespace unit_testing {

// A generous bound for something that must happen: only a fault takes this long.
inline constexpr std::uint32_t kMustHappenMs = 20000;

class UnitLauncherTest : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(unit_.ok());
    ASSERT_TRUE(InstallPrograms(unit_.root()));
    std::string problem;
    ASSERT_TRUE(simulator_.Start({}, &problem)) << problem;
    // No phone is paired with the module: a phone reconnecting by itself would add BlueTooth's link
    // notices to the commands the tests count.
    sim::btmodule::SimulatorOptions module;
    module.controlEndpoint = false;
    module.phone.pairedPhone = false;
    ASSERT_TRUE(module_.Start(&problem, module)) << problem;
    ASSERT_TRUE(launcher_.Boot());
  }

  void TearDown() override {
    EXPECT_TRUE(launcher_.hidesAnswered()) << "a program did not answer a hide";
    ResetLauncherShared();
  }

  void StartProgram(ProgramIndex program) {
    ASSERT_EQ(LauncherStandIn::StartProgram(program), 1) << "program " << int{program};
  }
  static void StartFrames() { LauncherStandIn::StartFrames(); }

  // The launcher takes the simulator's next frame; its ModeCode (0 when none came).
  ModeCode TakeFrame() {
    const auto code = launcher_.TakeFrame(kMustHappenMs);
    EXPECT_TRUE(code) << "no frame came";
    return code.value_or(0);
  }

  // The microcontroller shows the screen of a ModeCode; the launcher takes its frame.
  void ShowMode(ModeCode code) {
    simulator_.SetMode(code);
    EXPECT_EQ(TakeFrame(), code);
  }

  static std::vector<std::uint16_t> ScreenNow() {
    pixbase::ScreenLock lock;
    const std::uint16_t* pixels = pixbase::ScreenPixels();
    return {pixels, pixels + pixbase::kScreenPixels};
  }

  // The name screen of a program, as this process draws it.
  static std::vector<std::uint16_t> NameScreen(std::u16string_view name) {
    std::vector<std::uint16_t> expected(pixbase::kScreenPixels);
    DD_ReleaseAllTexture();
    DrawNameScreen(expected.data(), name);
    return expected;
  }

  // What program `title` paints first when it comes to the front: its name screen while it has no
  // screens of its own. BlueTooth's main screen without its skin and texts is the unit's background. Setting shows its main menu, settled (no frame changes it for 300 ms) once
  // its dock bar stands over the background at (5, 372) and the band between its clocks (x 320..459,
  // y 0..99) is the plain background, or the unit's background (its screens without a renderer, or
  // no images of its skin in the image map). Tuner shows its radio screen, which animates on entry: the screen it settles on, once its title band
  // stands over the background and the strip below its controls is the plain background (the
  // unit's background alone while no images of Tuner's skin are in the image map).
  static std::vector<std::uint16_t> FirstScreen(std::u16string_view title) {
    // Demo's show without its picture pack (this unit has no skin): black in each picture's place.
    if (title == u"Demo") return std::vector<std::uint16_t>(pixbase::kScreenPixels, 0);
    if (title != u"Tuner" && title != u"Setting" && title != u"Bluetooth") return NameScreen(title);
    std::vector<std::uint16_t> expected(pixbase::kScreenPixels);
    Bg_DrawUiObject(expected.data(), Bg_ImageCreateBuffer());
    if (title == u"Bluetooth") return expected;
    const std::size_t width = pixbase::kScreenWidth;
    if (title == u"Setting") {
      const auto looksLikeTheMainMenu = [&](const std::vector<std::uint16_t>& screen) {
        if (screen[372 * width + 5] == expected[372 * width + 5]) return false;
        for (std::size_t y = 0; y < 100; ++y) {
          const std::size_t row = y * width;
          if (!std::equal(screen.begin() + row + 320, screen.begin() + row + 460, expected.begin() + row + 320)) return false;
        }
        return true;
      };
      for (;;) {
        const std::uint32_t seen = pixbase::ScreenFrameNumber();
        std::vector<std::uint16_t> screen = ScreenNow();
        if (screen == expected) return expected;
        if (looksLikeTheMainMenu(screen)) {
          if (!pixbase::WaitForFrameAfter(seen, 300) || ScreenNow() == screen) return screen;
        } else if (!pixbase::WaitForFrameAfter(seen, kMustHappenMs)) {
          return expected;
        }
      }
    }
    const auto looksLikeTheRadio = [&](const std::vector<std::uint16_t>& screen) {
      bool titleDrawn = false;
      for (std::size_t y = 0; y < 80 && !titleDrawn; ++y) {
        for (std::size_t x = 0; x < 80 && !titleDrawn; ++x) titleDrawn = screen[y * width + x] != expected[y * width + x];
      }
      return (titleDrawn || screen == expected) &&
             std::equal(screen.begin() + 400 * width, screen.end(), expected.begin() + 400 * width);
    };
    std::vector<std::uint16_t> last;
    int sameFrames = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kMustHappenMs);
    while (std::chrono::steady_clock::now() < deadline) {
      const std::uint32_t seen = pixbase::ScreenFrameNumber();
      std::vector<std::uint16_t> screen = ScreenNow();
      sameFrames = looksLikeTheRadio(screen) && screen == last ? sameFrames + 1 : 0;
      if (sameFrames >= 10) return screen;
      last = std::move(screen);
      if (!pixbase::WaitForFrameAfter(seen, kMustHappenMs)) break;
    }
    return expected;
  }

  // Waits until the unit screen shows `expected`, frame by frame.
  static bool ScreenBecomes(const std::vector<std::uint16_t>& expected) {
    for (;;) {
      const std::uint32_t seen = pixbase::ScreenFrameNumber();
      if (ScreenNow() == expected) return true;
      if (!pixbase::WaitForFrameAfter(seen, kMustHappenMs)) return false;
    }
  }

  // Waits until the OSD layer is on the screen.
  static bool OsdLayerComesUp() {
    for (;;) {
      const std::uint32_t seen = pixbase::ScreenFrameNumber();
      if (pixbase::ReadLayerView().osdShown) return true;
      if (!pixbase::WaitForFrameAfter(seen, kMustHappenMs)) return false;
    }
  }

  // A tap in the middle of the screen, on whatever window is in front.
  static void Tap() {
    win::PenPress(400, 240);
    win::PenRelease(400, 240);
  }

  std::vector<std::string> LogLinesWith(const std::string& text) const {
    std::ifstream log(unit_.root() + "/unit.log");
    std::vector<std::string> found;
    for (std::string line; std::getline(log, line);) {
      if (line.find(text) != std::string::npos) found.push_back(line);
    }
    return found;
  }

  kernel::ScopedTestUnit unit_;
  sim::mcu::McuSimulator simulator_;
  sim::btmodule::UnitModule module_;  // BlueTooth's module on "COM3:"
  LauncherStandIn launcher_;
};

}  // namespace unit_testing
