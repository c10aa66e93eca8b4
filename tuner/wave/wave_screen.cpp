/*
 * Paints one frame of a looping wave animation over two still pictures, choosing the frame from
 * the redraw thread's pass count.
 */
#include "tuner/wave/wave_screen.h"

#include "framework/redraw_thread_slot.h"
#include "platform/pixbase/surfaces.h"
#include "tuner/skin_draw.h"
#include "tuner/tuner_screens.h"

namespace tuner {
namespace {

constexpr int WAVE_Y = 189;

}  // namespace

std::u16string WaveFrameName(std::uint32_t pass) {
  // Counts down: pass 1 gives 31 - 1 = 30, pass 30 gives 1.
  const std::uint32_t frame = (pass >= 1 && pass <= WAVE_FRAMES) ? WAVE_FRAMES + 1 - pass : WAVE_FRAMES;
  std::u16string name = u"Wave_00A";
  name[5] = static_cast<char16_t>(u'0' + frame / 10);
  name[6] = static_cast<char16_t>(u'0' + frame % 10);
  return name;
}

void DrawWaveScreen() {
  Screens().AnimationFlag = 1;
  std::uint16_t* buffer = DD_GetBufferAddr();
  DrawImageAt(buffer, u"bg_2", 0, 0, 1);
  DrawImageAt(buffer, u"Tuner1", 0, 0, 513);
  const std::uint32_t pass = RedrawSlot().PaintPassCount;
  // Restarts the count outside 1..30; the local copy still names this paint's frame, Wave_30A.
  if (pass < 1 || pass > WAVE_FRAMES) RedrawSlot().PaintPassCount = 0;
  DrawImageAt(buffer, WaveFrameName(pass).c_str(), 0, WAVE_Y, 1);
  DD_ReleaseBuffer();
  DD_Show();
}

}  // namespace tuner
