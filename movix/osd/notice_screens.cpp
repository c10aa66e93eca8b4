// Screens 13 (the disc notice) and 19 (the skin page of section 3).
#include "movix/movix_skin.h"
#include "movix/movix_state.h"
#include "movix/osd/osd_core.h"
#include "movix/osd/osd_text.h"
#include "movix/osd/painters.h"
#include "movix/source_state.h"
#include "platform/pixbase/display_driver.h"
#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/osd_window.h"
#include "platform/pixbase/surfaces.h"

namespace movix {
namespace {

constexpr std::uint32_t LANGUAGE_RUSSIAN = 5;
// Replaces the skin's x for the first notice text in Russian; y still comes from the skin.
constexpr int RUSSIAN_NOTICE_X = 220;
constexpr std::uint32_t DRAW_PLAIN = 0;
constexpr std::uint32_t DRAW_KEYED = 512;

}  // namespace

void DrawDiscNotice() {
  const MovixState& state = Movix();
  const MovixSkin& skin = Skin();
  InitOsdWindow(CurrentColour());
  FillDark();
  ShowAtlasBlock(0, 2173, skin.Icons[16]);
  // Bit 4 of status byte 0x48 chooses between texts 6 and 7.
  const bool first = (state.MediaStatus[0x48] & 0x10) != 0;
  const SkinText& text = skin.Texts[first ? 6 : 7];
  CreateOsdTextTexture(text, nullptr, 0, 0);
  const int x = first && state.CurLanguage == LANGUAGE_RUSSIAN ? RUSSIAN_NOTICE_X : text.x;
  OSD_DrawTexture(x, text.y, 0);
  OSDWin_Show();
  // The text slot is released only after the window has been presented with it.
  OSDWin_ReleaseAllTexture();
  // VideoWindow switches hardware window 0 off, and the next call switches window 1 on.
  VideoWindow(0);
  SetShowHardwareWin(1, 1);
}

// Draws straight into the display buffer instead of the OSD window, so the buffer is held for all
// the drawing and released before the page is shown.
void DrawSkinPage() {
  MovixState& state = Movix();
  const MovixSkin& skin = Skin();
  std::uint16_t* buffer = DD_GetBufferAddr();
  // The full picture goes first and plain, because the icons, flags and buttons are then drawn
  // keyed on top of it.
  DD_DrawUiObject(buffer, 0, skin.S3Flashes[0].Name[0], 0, 0, DRAW_PLAIN);
  for (std::size_t i = 0; i < 2; ++i)
    DD_DrawUiObject(buffer, 0, skin.S3Icons[i].Name, skin.S3Icons[i].x, skin.S3Icons[i].y, DRAW_KEYED);
  for (std::size_t i = 0; i < 3; ++i)
    DD_DrawUiObject(buffer, 0, skin.S3Flags[i].Name0, skin.S3Flags[i].x, skin.S3Flags[i].y, DRAW_KEYED);
  // Entries 0 to 2 of this button list are not drawn on this page.
  for (std::size_t i = 3; i <= 18; ++i)
    DD_DrawUiObject(buffer, 0, skin.S3Buttons1[i].Name, skin.S3Buttons1[i].x, skin.S3Buttons1[i].y, DRAW_KEYED);
  DD_ReleaseBuffer();
  if (state.OsdWindowReady) {
    // The flag must fall together with the close; left set, the next InitOsdWindow would return
    // early and never set the window up again.
    state.OsdWindowReady = 0;
    OSD_Close();
  }
  DD_Show();
  SetShowHardwareWin(1, 1);
  CameraPreviewState(PREVIEW_STOP);
  VideoWindow(0);
}

}  // namespace movix
