#pragma once
// The EQ screen (and the sound pages beside it) in the test's process: the sample skin's layout,
// texts and image sizes, Setting's link writing to the simulator, the test's clock, and the pen
// driven as the window procedure drives it. Paints call the renderer straight; the text textures
// made are recorded by slot.
#include <map>

#include "framework/app_state.h"
#include "framework/language_text.h"
#include "platform/kernel/clock.h"
#include "setting/eq_carousel.h"
#include "setting/eq_screen.h"
#include "setting/eq_screen_state.h"
#include "setting/eq_touch.h"
#include "setting/frame_intake.h"
#include "setting/tests/setting_fixture.h"
#include "setting/touch_core.h"

namespace setting_testing {

inline std::map<int, std::u16string>& TexturesBySlot() {
  static std::map<int, std::u16string> made;
  return made;
}
inline int RecordSlotTexture(const char16_t* text, const pixbase::FontDescription&, int, std::uint32_t, int slot) {
  TexturesBySlot()[slot] = text;
  return 1;
}

// The values of a 0x62 frame.
struct EqValues {
  std::uint8_t type = 1;
  std::array<std::uint8_t, 3> knobs{14, 14, 14};
  std::array<std::uint8_t, 3> choices{1, 1, 1};
  std::array<std::uint8_t, 11> bands{14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14};
};

class EqScreenTest : public SettingTest {
 protected:
  static constexpr std::uint32_t START_TICK = 50000;

  void SetUp() override {
    SettingTest::SetUp();
    LinkSampleSkin();
    region_.assign(pixbase::kSlotRegionBytes[0] / 2, 0);
    ASSERT_TRUE(pixbase::LoadImagePack("\\NandStore\\VRN\\Skin\\Setting_Red.pak", 0, region_.data(), region_.size() * 2));
    setting::LoadHomeSkin();
    setting::BuildButtonRects();
    LoadLanguageText(0, setting::TextTable());
    UseTextTable(setting::TextTable());
    TexturesBySlot().clear();
    SetTextTextureMaker(RecordSlotTexture);
    OpenMcuLink();
    kernel::TakeOverClock(START_TICK);
  }
  void TearDown() override {
    kernel::ReleaseClock();
    SettingTest::TearDown();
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

  std::size_t seen_ = 0;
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

  // The commands written since the last call.
  std::vector<Bytes> NewCommands() {
    std::vector<Bytes> all = CommandsSoFar();
    std::vector<Bytes> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(seen_, all.size())), all.end());
    seen_ = all.size();
    return fresh;
  }

  static void Down(int x, int y) {
    App().LastPenPoint.store({x, y});
    setting::OnPenDown(0, {x, y});
  }
  static void Move(int x, int y) {
    App().LastPenPoint.store({x, y});
    setting::OnPenMove(0, {x, y});
  }
  static void Up(int x, int y) {
    App().LastPenPoint.store({x, y});
    setting::OnPenUp(0, {x, y});
  }
  static void Tap(int x, int y) {
    Down(x, y);
    Up(x, y);
  }
};

}  // namespace setting_testing
