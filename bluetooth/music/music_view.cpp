// The music view. Its player (titles, progress, keys) is drawn by the music screen once it is
// built; until then the view shows the background with the clock.
#include "bluetooth/music/music_view.h"

#include "bluetooth/bt_skin.h"
#include "bluetooth/init_app.h"
#include "bluetooth/main_screen.h"
#include "bluetooth/screen_draw.h"
#include "platform/pixbase/background.h"

namespace bluetooth {
namespace {

void DrawClock(std::uint16_t* buffer) {
  const SkinText& clock = Skin().Texts[0];
  DrawSlot(buffer, TextBox(clock.x, clock.y - 6, 300, 0), 0, 0);
}

}  // namespace

std::uint16_t* MusicViewFirstPaint() {
  std::uint16_t* buffer = BeginFirstPaint();
  DrawClock(buffer);
  return buffer;
}

void MusicViewLaterFrame(std::uint16_t* buffer) {
  Bg_DrawUiObject(buffer, DisplayObjects().BackgroundBuffer);
  DrawClock(buffer);
}

}  // namespace bluetooth
