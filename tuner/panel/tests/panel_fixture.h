#pragma once
// The QuickSettingsPanel and the FunctionDrawer over the radio screen, driven as the unit drives
// them: taps on the skin's rectangles, each paint one call of the radio renderer (radio_fixture.h).
#include "platform/pixbase/launcher_channel.h"
#include "tuner/drawer/drawer_state.h"
#include "tuner/panel/panel_state.h"
#include "tuner/tests/radio_fixture.h"
#include "tuner/tuner_start.h"

namespace tuner_testing {

class PanelTest : public RadioScreenTest {
 public:
  void SetUp() override {
    RadioScreenTest::SetUp();
    Enter(Station(1, 9810, 3));
    PaintUntilTheSweepEnds();
  }

  static tuner::ButtonRect Radio(std::size_t index) { return tuner::ButtonRectsOf(1)[index]; }
  static tuner::ButtonRect Cell(std::uint32_t id) { return tuner::RadioSkin().PanelCellRects[id - 30]; }
  void TapIn(const tuner::ButtonRect& rect) { Tap((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2); }
  void TapCell(std::uint32_t id) { TapIn(Cell(id)); }

  // Button 4 (the drawer key), then the drawer's paints until it stands.
  void ToggleDrawer() {
    TapIn(Radio(3));
    for (int i = 0; i < 6; ++i) Paint();
  }
  // The drawer's item 2 opens the panel; it is painted once.
  void OpenPanel() {
    ToggleDrawer();
    TapIn(Radio(21));
    Paint();
  }
  // Paints until the selected tab's slide has ended.
  static void PaintSettled() {
    for (int i = 0; i < 10 && tuner::Panel().PanelSettledTab != tuner::Panel().PanelTab; ++i) Paint();
    Paint();
  }
  static SystemConfig HandedOver() {
    SystemConfig config{};
    EXPECT_EQ(DD_GetSystemConfig(&config), 1) << "nothing handed to the launcher";
    return config;
  }
};

}  // namespace tuner_testing
