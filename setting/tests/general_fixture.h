#pragma once
// The general screen, the version screen and the card program list in the test's process: the
// sample skin's layout, texts and image sizes, Setting's link writing to the simulator, the unit's
// "CommMapFile" as Setting's mapped view, the test's clock, and the pen driven as the window
// procedure drives it. Paints call the renderers straight; the text textures made are recorded by
// slot.
#include <map>

#include "framework/app_state.h"
#include "framework/comm_link.h"
#include "framework/language_text.h"
#include "framework/skin_text_texture.h"
#include "platform/kernel/clock.h"
#include "platform/pixbase/comm_map.h"
#include "setting/frame_intake.h"
#include "setting/general_state.h"
#include "setting/tests/setting_fixture.h"
#include "setting/touch_core.h"

namespace setting_testing {

inline std::map<int, std::u16string>& MadeTextures() {
  static std::map<int, std::u16string> made;
  return made;
}
inline int RecordMadeTexture(const char16_t* text, const pixbase::FontDescription&, int, std::uint32_t, int slot) {
  MadeTextures()[slot] = text;
  return 1;
}

// The text a skin text id shows in the loaded language.
inline std::u16string EntryTextOf(std::u16string_view id) {
  for (const TextEntry& entry : setting::TextTable()) {
    if (std::u16string_view(entry.TextId) == id) return TextToDraw(entry, nullptr);
  }
  return u"<no entry>";
}

class GeneralScreenTest : public SettingTest {
 protected:
  static constexpr std::uint32_t START_TICK = 70000;

  void SetUp() override {
    SettingTest::SetUp();
    LinkSampleSkin();
    region_.assign(pixbase::kSlotRegionBytes[0] / 2, 0);
    ASSERT_TRUE(pixbase::LoadImagePack("\\NandStore\\VRN\\Skin\\Setting_Red.pak", 0, region_.data(), region_.size() * 2));
    setting::LoadHomeSkin();
    setting::BuildButtonRects();
    LoadLanguageText(0, setting::TextTable());
    UseTextTable(setting::TextTable());
    MadeTextures().clear();
    SetTextTextureMaker(RecordMadeTexture);
    OpenMcuLink();
    CommLink().CommMap = reinterpret_cast<CommMapFile*>(pixbase::CommMap());
    kernel::TakeOverClock(START_TICK);
  }
  void TearDown() override {
    kernel::ReleaseClock();
    SettingTest::TearDown();
  }

  // The commands written to "IRC1:" since the last call.
  std::vector<Bytes> NewCommands() {
    std::vector<Bytes> all = CommandsSoFar();
    std::vector<Bytes> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(seen_, all.size())), all.end());
    seen_ = all.size();
    return fresh;
  }
  std::size_t seen_ = 0;

  static CommMapFile& Map() { return *reinterpret_cast<CommMapFile*>(pixbase::CommMap()); }

  static void Show(std::uint32_t screen) { setting::SetScreen(screen); }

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

  // Sample places: the tab buttons (240 x 80 from y 90, 175, 260, 345) and the five list rows
  // (540 x 80 from x 250, y 85 + 80k).
  static constexpr int TAB_X = 100;
  static int TabY(int tab) { return 90 + 85 * (tab - 1) + 40; }
  static constexpr int ROW_X = 500;
  static int RowY(int position) { return 85 + 80 * position + 40; }
};

}  // namespace setting_testing
