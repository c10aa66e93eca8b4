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
#include "setting/tests/sample_skin_fixture.h"
#include "setting/touch_core.h"

namespace setting_testing {

inline std::map<int, std::u16string>& MadeTextures() { return TexturesBySlot(); }

// The text a skin text id shows in the loaded language.
inline std::u16string EntryTextOf(std::u16string_view id) {
  for (const TextEntry& entry : setting::TextTable()) {
    if (std::u16string_view(entry.TextId) == id) return TextToDraw(entry, nullptr);
  }
  return u"<no entry>";
}

class GeneralScreenTest : public SampleSkinTest {
 protected:
  static constexpr std::uint32_t START_TICK = 70000;

  void SetUp() override {
    SampleSkinTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(UseSampleSkin());
    OpenMcuLink();
    CommLink().CommMap = reinterpret_cast<CommMapFile*>(pixbase::CommMap());
    kernel::TakeOverClock(START_TICK);
  }
  void TearDown() override {
    kernel::ReleaseClock();
    SampleSkinTest::TearDown();
  }

  static CommMapFile& Map() { return *reinterpret_cast<CommMapFile*>(pixbase::CommMap()); }

  static void Show(std::uint32_t screen) { setting::SetScreen(screen); }

  // Sample places: the tab buttons (240 x 80 from y 90, 175, 260, 345) and the five list rows
  // (540 x 80 from x 250, y 85 + 80k).
  static constexpr int TAB_X = 100;
  static int TabY(int tab) { return 90 + 85 * (tab - 1) + 40; }
  static constexpr int ROW_X = 500;
  static int RowY(int position) { return 85 + 80 * position + 40; }
};

}  // namespace setting_testing
