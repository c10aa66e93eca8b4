#pragma once
// Demo's code in the test's process on a unit laid out from this build (the sample skin with its
// picture pack, the fonts, lzip.dll): the microcontroller simulator taking what Demo writes to
// "IRC1:", the test's clock, InitApp and a show as the receive thread takes it, and the idle hook,
// the pen hooks and the hide called as the window and receive threads call them. The unit screen
// tells which picture is shown: each picture of the sample skin is a card in the colour of its
// number.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "demo/demo_app.h"
#include "demo/demo_picture.h"
#include "demo/demo_skin.h"
#include "demo/demo_state.h"
#include "demo/demo_touch.h"
#include "framework/app_state.h"
#include "framework/comm_link.h"
#include "framework/debug_out.h"
#include "framework/skin_text_texture.h"
#include "framework/tests/marked_commands.h"
#include "framework/tests/pen_hooks.h"
#include "platform/devices/device.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/pixbase/picture_pack.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/surfaces.h"
#include "platform/pixbase/text_texture.h"
#include "sim/mcu/simulator.h"
#include "sim/unit/layout.h"
#include "skin/generator/numbered_card_colour.h"

namespace demo_testing {

using Bytes = std::vector<std::uint8_t>;

inline std::string BuildDir() {
  if (const char* build = std::getenv("UNIT_BUILD_DIR")) return build;
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

inline std::vector<std::u16string>& SeenLines() {
  static std::vector<std::u16string> lines;
  return lines;
}

// A text texture as the menu made it.
struct MadeTexture {
  std::u16string text;
  int width = 0;  // the font's character width
};
inline std::map<int, MadeTexture>& TexturesBySlot() {
  static std::map<int, MadeTexture> made;
  return made;
}
inline int RecordTexture(const char16_t* text, const pixbase::FontDescription& font, int, std::uint32_t, int slot) {
  TexturesBySlot()[slot] = {text, font.width};
  return 1;
}

// Demo's state, its skin and its link as before InitApp.
inline void ResetDemo() {
  demo::ResetDemoState();
  demo::ResetDemoSkin();
  demo::ResetPictureReports();
  Demo_ImageResUnLoad();
  ResetCommLink();
  ResetAppState();
  SetTextTextureMaker(nullptr);
  DD_ReleaseAllObjects();
}

class DemoTest : public ::testing::Test {
 protected:
  static constexpr std::uint32_t START_TICK = 100000;
  static constexpr int COLOUR_PIXEL_X = 8;  // a place no digit and no menu covers
  static constexpr int COLOUR_PIXEL_Y = 8;

  void SetUp() override {
    ASSERT_TRUE(unit_.ok());
    std::string error;
    const unitsim::LayoutOptions layout{.root = unit_.root(), .buildDir = BuildDir(), .linked = true};
    ASSERT_TRUE(unitsim::LayOutUnitRoot(layout, &error)) << error;
    ResetDemo();
    SeenLines().clear();
    SetDebugOutSink([](std::u16string_view line) { SeenLines().emplace_back(line); });
    std::string problem;
    ASSERT_TRUE(simulator_.Start({}, &problem)) << problem;
    CommLink().Irc1 = devices::OpenDevice(u"IRC1:");
    ASSERT_NE(CommLink().Irc1, devices::kInvalidDevice);
    kernel::TakeOverClock(START_TICK);
  }

  void TearDown() override {
    if (CommLink().Irc1 != devices::kInvalidDevice) devices::CloseDevice(CommLink().Irc1);
    simulator_.Stop();
    demo::OnDestroy();
    ResetDemo();
    kernel::ReleaseClock();
    SetDebugOutSink(nullptr);
  }

  // Demo as before InitApp again, its link still open (for a table of cases in one test).
  void Restart() {
    if (CommLink().Irc1 != devices::kInvalidDevice) devices::CloseDevice(CommLink().Irc1);
    demo::OnDestroy();
    ResetDemo();
    CommLink().Irc1 = devices::OpenDevice(u"IRC1:");
    ASSERT_NE(CommLink().Irc1, devices::kInvalidDevice);
  }

  std::filesystem::path Host(const std::string& relative) const { return std::filesystem::path(unit_.root()) / relative; }

  // InitApp, then a show with the language and colour theme, as the receive thread takes it.
  static void StartAndShow(std::uint32_t language = 0, std::uint32_t colour = 0) {
    demo::InitApp();
    Show(language, colour);
  }
  static void Show(std::uint32_t language = 0, std::uint32_t colour = 0) {
    DD_Init(1);
    SystemConfig config{};
    config.LanguageIndex = language;
    config.ColourIndex = colour;
    demo::OnShow(config);
  }

  // One pass of the window thread's idle step; true when it put a frame on the screen.
  static bool Idle() {
    const std::uint32_t before = pixbase::ScreenFrameNumber();
    demo::OnIdle();
    return pixbase::ScreenFrameNumber() != before;
  }

  static std::uint16_t ScreenPixel(int x, int y) {
    pixbase::ScreenLock lock;
    return pixbase::ScreenPixels()[static_cast<std::size_t>(y) * pixbase::kScreenWidth + x];
  }
  // The picture on the screen, read from its colour; nothing for a colour no picture has.
  static std::optional<int> PictureOnScreen() {
    return skingen::NumberedCardOf(ScreenPixel(COLOUR_PIXEL_X, COLOUR_PIXEL_Y));
  }

  // The pen as the window procedure drives the hooks.
  static void Down(int x, int y) { PenToHook(demo::OnPenDown, x, y); }
  static void Up(int x, int y) { PenToHook(demo::OnPenUp, x, y); }
  static void Tap(int x, int y) {
    Down(x, y);
    Up(x, y);
  }
  // A point inside menu button i (1..3), left of its label.
  static PenPoint InButton(int i) {
    const SkinFlag& flag = demo::Skin().Flags[static_cast<std::size_t>(i - 1)];
    return {flag.x + 3, flag.y + 28};
  }

  // The commands written to "IRC1:" since the last call: a marker is written after them, and what
  // came before it is taken (each write arrives in order).
  std::vector<Bytes> NewCommands() { return shell_testing::NewCommandsSince(simulator_, seen_); }


  static std::size_t LinesWith(std::u16string_view text) {
    std::size_t count = 0;
    for (const std::u16string& line : SeenLines()) count += line.find(text) != std::u16string::npos ? 1 : 0;
    return count;
  }

  kernel::ScopedTestUnit unit_;
  sim::mcu::McuSimulator simulator_;
  std::size_t seen_ = 0;
};

}  // namespace demo_testing
