#pragma once
// The main menu painted in the test's process with a clock the test drives: the renderer draws into
// the drawing buffer and shows it on the unit screen, which the tests read at known pixels. Text
// textures are recorded by slot instead of drawn.
#include "platform/kernel/clock.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_size.h"
#include "setting/main_menu/main_menu_renderer.h"
#include "setting/main_menu/tests/main_menu_fixture.h"

namespace setting_testing {

class MainMenuRenderTest : public MainMenuTest {
 protected:
  void SetUp() override {
    MainMenuTest::SetUp();
    TexturesBySlot().clear();
    SetTextTextureMaker(RecordSlotTexture);
    LoadLanguageText(0, setting::TextTable());
    UseTextTable(setting::TextTable());
    setting::Objects().BackgroundBuffer = Bg_ImageCreateBuffer();
    kernel::TakeOverClock(100000);
    setting::Status().FeatureByte = 0x01;
    setting::Status().Flags30 = 0x80;
    setting::Status().ActiveSource = 0xFF;
  }
  void TearDown() override {
    kernel::ReleaseClock();
    MainMenuTest::TearDown();
  }

  static void Paint() { setting::DrawMainMenu(); }
  static void Later(std::uint32_t ms) { kernel::AdvanceClock(ms); }

  static std::uint16_t ScreenPixel(int x, int y) {
    pixbase::ScreenLock lock;
    return pixbase::ScreenPixels()[y * pixbase::kScreenWidth + x];
  }

  // Paints until the panel is open: the dock's first paint, then the slide.
  static void OpenPanel() {
    Paint();
    setting::Screens().HomePanelState = setting::PANEL_OPENING;
    for (int paint = 0; paint < 3; ++paint) Paint();
    ASSERT_EQ(setting::Screens().HomePanelState, setting::PANEL_OPEN);
  }
};

}  // namespace setting_testing
