// Screen 6: the volume overlay over the current video.
#include <cstdio>
#include <string>

#include "movix/movix_skin.h"
#include "movix/movix_state.h"
#include "movix/osd/osd_core.h"
#include "movix/osd/osd_text.h"
#include "movix/osd/painters.h"
#include "movix/source_state.h"
#include "platform/pixbase/display_driver.h"
#include "platform/pixbase/osd_window.h"

namespace movix {

void DrawVolumeScreen() {
  MovixState& state = Movix();
  state.BarShown = 0;
  state.OsdPainted = 1;
  // This comes before the overlay because turning the preview on can rewrite VideoShown, which
  // DrawVolumeOverlay reads to choose between video and dark fill.
  if (state.VideoShown) CameraPreviewState(PREVIEW_ON);
  InitOsdWindow(CurrentColour());
  DrawVolumeOverlay();
  SetShowHardwareWin(1, 1);
}

void DrawVolumeOverlay() {
  const MovixState& state = Movix();
  const MovixSkin& skin = Skin();
  const bool blocked = (state.VideoBlockByte & 0x80) != 0;
  if (state.VideoShown && !blocked) {
    OSDWin_Clear();
    VideoWindow(1);
  } else {
    FillDark();
    VideoWindow(0);
    if (state.VideoShown) BlockedNotice(6, 7);
  }
  const SkinIcon& icon = skin.Icons[8];
  // Bit 7 is tested first, so 0x8A shows the mute block although level 10 is still written and
  // drawn. If neither test holds, no icon is drawn.
  if ((state.VolumeByte & 0x80) != 0) ShowAtlasBlock(0, 2535, icon);
  else if ((state.VolumeByte & 0x60) != 0) ShowAtlasBlock(0, 2453, icon);

  const SkinText& text = skin.Texts[4];
  if (state.MediaStatus[0x20] == 2) {
    CreateOsdTextTexture(text, u"R ", 0, 5);
    OSD_DrawTexture(icon.x + 6, icon.y + 4, 5);
  }
  // The low six bits give 0 to 63, so two digits are always enough; level 5 is written as 05.
  const int level = state.VolumeByte & 0x3F;
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", level);
  const std::u16string levelText(digits, digits + std::char_traits<char>::length(digits));
  CreateOsdTextTexture(text, levelText.c_str(), 0, 4);
  DrawOsdTextAt(text, 4);

  // Level 50 fills the bar; above it the bar runs on past ICON 11.
  const SkinIcon& bar = skin.Icons[11];
  // The cast cuts the fraction off: level 33 on a bar 130 wide gives 85.8 and is drawn 85 wide.
  const int width = static_cast<int>(static_cast<float>(level) * static_cast<float>(bar.width) * 0.02f);
  OSDWin_BrushRect(bar.x, bar.y, width, bar.height, state.OsdThemeIndex);
  OSDWin_Show();
  OSDWin_ReleaseAllTexture();
}

}  // namespace movix
