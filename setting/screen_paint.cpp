/*
 * Takes a pending redraw request, runs the current screen's renderer under the mutex and brings
 * its picture to the display. The renderer brackets its drawing with BeginScreenPaint and
 * EndScreenPaint, and the ScreenPaint passed between them carries the buffer and the fade
 * decision. LastDrawnScreen and FirstPaintDone persist between paints and tell a first paint from
 * a repaint.
 */
#include "setting/screen_paint.h"

#include "platform/kernel/mutex.h"
#include "platform/kernel/wait.h"
#include "platform/pixbase/alpha_blend.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/front_registration.h"
#include "platform/pixbase/screen_image.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/surfaces.h"
#include "platform/pixbase/text_texture.h"
#include "setting/screen_handlers.h"
#include "setting/setting_objects.h"
#include "setting/setting_state.h"
#include "setting/status_overlay.h"

namespace setting {

ScreenPaint BeginScreenPaint(std::uint32_t screen) {
  ScreenState& s = Screens();
  // Both flags describe the screen drawn last, so a change of screen must clear them before they
  // are read.
  if (s.LastDrawnScreen != screen) {
    s.FirstPaintDone = 0;
    s.StaticLayerSaved = 0;
    s.LastDrawnScreen = screen;
  }
  ScreenPaint paint;
  paint.firstPaint = s.FirstPaintDone == 0;
  if (paint.firstPaint) DD_ReleaseAllTexture();
  paint.fadeIn = paint.firstPaint && DD_GetRegisterLastMode() != NO_FADE_LAST_MODE;
  if (paint.fadeIn) {
    DD_SaveScreenImage(nullptr);
    paint.buffer = DD_GetGuiBuffer();
  } else {
    paint.buffer = DD_GetBufferAddr();
  }
  return paint;
}

void EndScreenPaint(const ScreenPaint& paint, bool statusOverlay) {
  if (statusOverlay) DrawStatusOverlay(paint.buffer, Status().OverlayByte);
  if (paint.fadeIn) {
    // Each step restores the old picture first, otherwise the blends would add up. The last alpha,
    // 32 of 32, leaves the new picture alone.
    for (const int alpha : FADE_IN_ALPHAS) {
      std::uint16_t* target = DD_GetBufferAddr();
      DD_RestoreScreenImage(target);
      SW_Mem_AlphaBlend(target, paint.buffer, pixbase::kScreenWidth, pixbase::kScreenHeight, alpha, 0);
      DD_ReleaseBufferAndShow();
    }
  } else {
    DD_ReleaseBuffer();
    DD_Show();
  }
  Screens().FirstPaintDone = 1;
}

void DrawBackgroundScreen(std::uint32_t screen) {
  const ScreenPaint paint = BeginScreenPaint(screen);
  Bg_DrawUiObject(paint.buffer, Objects().BackgroundBuffer);
  EndScreenPaint(paint);
}

void PaintCurrentScreen() {
  ScreenState& s = Screens();
  // The exchange clears the flag before painting, so a request made during the paint survives for
  // the next call.
  if (s.RedrawFlag.exchange(0) == 0) return;
  const kernel::Handle mutex = Objects().DrawingMutex;
  const bool locked = mutex != kernel::kNoHandle && kernel::WaitForObject(mutex, kernel::kInfinite) != kernel::kWaitFailed;
  const std::uint16_t inFront = static_cast<std::uint16_t>(SETTING_APP_ID_BASE + s.CurrentModeCode);
  if (DD_GetRegisterAppId() == inFront && DD_GetInitState() != 0) {
    const std::uint32_t screen = s.CurrentScreen;
    if (const ScreenHandlers* handlers = HandlersOf(screen)) {
      if (handlers->Draw) {
        handlers->Draw();
      } else {
        DrawBackgroundScreen(screen);
      }
    }
  }
  // Released only if the wait gained it.
  if (locked) kernel::ReleaseMutex(mutex);
}

}  // namespace setting
