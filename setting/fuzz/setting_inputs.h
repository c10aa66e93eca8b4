#pragma once
// Setting's inputs from outside it, read from any bytes: the first 18 bytes are
// "\NandStore\Home_ID.inf" (fewer when the input is shorter), loaded as the start-up loads it; then
// a run of frames, each a length byte and that many bytes of the McuStateRecord from byte 0, taken
// by the frame intake and each followed by one paint of the screen it chose into the display
// library's buffer, since the renderers index their tables by frame bytes. Setting runs with the
// sample skin (its layout, image pack and texts) on a unit of the caller's, its clock held still.
// Shared by the fuzz target and the test that replays its inputs.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "framework/fuzz/program_inputs.h"
#include "framework/language_text.h"
#include "platform/fs/unit_root.h"
#include "platform/kernel/clock.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/image_pack.h"
#include "setting/button_rects.h"
#include "setting/frame_intake.h"
#include "setting/home_skin.h"
#include "setting/init_app.h"
#include "setting/main_menu/home_id_file.h"
#include "setting/main_menu_state.h"
#include "setting/screen_handlers.h"
#include "setting/screen_paint.h"
#include "setting/setting_objects.h"
#include "setting/setting_state.h"
#include "setting/text_table.h"

namespace setting_fuzz {

// Setting as its start-up leaves it, with the sample skin's files (in `skinFolder`) linked into
// the unit's skin folder. False when the skin does not load.
inline bool SetUpSetting(const std::string& skinFolder) {
  program_fuzz::UseSampleSkin(skinFolder);
  static std::vector<std::uint16_t> region(pixbase::kSlotRegionBytes[0] / 2);
  if (!pixbase::LoadImagePack(setting::SETTING_PACK_PATH, 0, region.data(), region.size() * 2)) return false;
  if (!setting::LoadHomeSkin()) return false;
  setting::BuildButtonRects();
  LoadLanguageText(0, setting::TextTable());
  UseTextTable(setting::TextTable());
  setting::Objects().BackgroundBuffer = Bg_ImageCreateBuffer();
  kernel::TakeOverClock(100000);
  return true;
}

inline void PaintScreen() {
  const std::uint32_t screen = setting::Screens().CurrentScreen;
  if (const setting::ScreenHandlers* handlers = setting::HandlersOf(screen)) {
    handlers->Draw ? handlers->Draw() : setting::DrawBackgroundScreen(screen);
  }
}

inline void ReadSettingInputs(std::span<const std::uint8_t> bytes) {
  setting::ResetSettingState();
  const std::size_t homeId = std::min<std::size_t>(bytes.size(), setting::ICON_POSITIONS);
  std::ofstream(fs::UnitRoot() + "/NandStore/Home_ID.inf", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(homeId));
  setting::LoadHomeIdFile();
  program_fuzz::ForEachFrame(bytes, homeId, 16, [](const McuStateRecord& frame) {
    setting::OnFrame(frame);
    PaintScreen();
  });
}

}  // namespace setting_fuzz
