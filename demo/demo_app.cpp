/*
 * Paints the demo from an idle call: the menu while it is shown, otherwise the next picture of a
 * show that starts over at its end. InitApp has to come first, since it opens the picture data and
 * gets the mutex that painting waits for. OnShow restarts the show and OnHide clears RedrawFlag,
 * without which OnIdle does nothing. All of them work on one shared DemoState, where each paint
 * leaves the earliest time of the next.
 */
#include "demo/demo_app.h"

#include <string>

#include "demo/demo_menu.h"
#include "demo/demo_picture.h"
#include "demo/demo_skin.h"
#include "demo/demo_state.h"
#include "demo/show_timing.h"
#include "framework/debug_out.h"
#include "framework/language_text.h"
#include "framework/skin_text_texture.h"
#include "platform/fs/path.h"
#include "platform/fs/utf.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/mutex.h"
#include "platform/kernel/wait.h"
#include "platform/pixbase/picture_pack.h"
#include "platform/pixbase/shared_objects.h"
#include "platform/pixbase/surfaces.h"

namespace demo {
namespace {

// The loop body runs at least once, so 0 gives "0". Digits come lowest first and go in at the
// front: 31 gives f, then 1, so "1f".
std::u16string Hex(unsigned value) {
  constexpr char16_t kDigits[] = u"0123456789abcdef";
  std::u16string text;
  do {
    text.insert(text.begin(), kDigits[value % 16]);
    value /= 16;
  } while (value != 0);
  return text;
}

std::FILE* OpenDataFile(const char* unitPath) {
  const auto host = fs::ToHostPath(fs::ToUtf16(unitPath));
  std::FILE* file = host ? std::fopen(host->c_str(), "rb") : nullptr;
  if (!file) DebugOut(u"[Demo] no picture data " + fs::ToUtf16(unitPath) + u": black in place of the pictures\r\n");
  return file;
}

void DrawShow() {
  DemoState& state = Demo();
  state.MenuShown = 0;
  std::uint16_t* buffer = DD_GetBufferAddr();
  if (state.ShowFrame >= SHOW_PICTURES) {
    state.ShowFrame = 0;
    state.ShowLoopPass = 0;
  }
  const std::uint32_t shown = state.ShowFrame;
  DrawPicture(buffer, shown);
  // The picture just drawn is passed counted from 1, so picture 0 goes in as 1.
  const ShowStep step = StepAfterPicture(shown + 1, state.ShowLoopPass, state.FirstFrameHold != 0);
  state.ShowFrame = step.NextFrame;
  state.ShowLoopPass = step.LoopPass;
  if (step.FirstHoldUsed) state.FirstFrameHold = 0;
  DD_ReleaseBuffer();
  DD_Show();
  // The pause counts from after the picture is shown, so the drawing time is not part of it.
  state.NextPaintTick = kernel::TickCount() + step.PauseMs;
}

}  // namespace

void InitApp() {
  DemoObjects& objects = Objects();
  Demo_ImageResLoad(DEMO_PACK_PATH);
  objects.DataFile = OpenDataFile(DEMO_DATA_PATH);
  objects.SysSaveEvent = SysSave_CreateEvent();
  objects.DrawingMutex = G2D_CreateMutex();
  objects.SyncEvent = DD_CreateSynEvent();
  LoadDemoSkin(0);
  UseTextTable(TextTable());
  DemoState& state = Demo();
  state.RedrawFlag = 1;
  state.ShowFrame = 0;
  state.ShowLoopPass = 0;
  state.NextPaintTick = kernel::TickCount();
}

void SetScreen(std::uint32_t screen, int force) {
  DemoState& state = Demo();
  if (state.CurrentScreen == screen && force == 0) return;
  state.PreviousScreen = state.CurrentScreen.load();
  state.CurrentScreen = screen;
  state.RedrawFlag = 1;
}

void OnShow(const SystemConfig& config) {
  DemoState& state = Demo();
  state.LanguageIndex = config.LanguageIndex;
  state.ColourIndex = config.ColourIndex;
  LoadLanguageText(static_cast<int>(config.LanguageIndex), TextTable(), DEMO_LANGUAGE_FILES);
  state.CurrentScreen = 0;
  state.RedrawFlag = 1;
  state.MenuPressed = 0;
  state.MenuHighlight = 0;
  state.ShowLoopPass = 0;
  state.ShowFrame = 0;
  state.MenuShown = 0;
  state.FirstFrameHold = 1;
  state.NextPaintTick = kernel::TickCount();
}

void OnHide() { Demo().RedrawFlag = 0; }

void OnFrame(const McuStateRecord& frame) {
  DebugOut(u"\r\n[Setting] mode=0x" + Hex(frame.ModeCode) + u"\r\n");
  if (frame.ModeCode == MAIN_MENU_MODE) {
    SetScreen(4, 0);
    // SetScreen returns early when screen 4 is already current, so the redraw is asked for here as
    // well.
    Demo().RedrawFlag = 1;
  }
}

void OnIdle() {
  DemoState& state = Demo();
  if (state.RedrawFlag == 0) return;
  // The signed difference stays right when the tick count wraps: at tick 5 with a due time of
  // 0xFFFFFFF0 it is 21, so the paint is due.
  if (static_cast<std::int32_t>(kernel::TickCount() - state.NextPaintTick) < 0) return;
  const kernel::Handle mutex = Objects().DrawingMutex;
  state.WaitingForDrawingMutex = 1;
  // False without a mutex or after a failed wait; painting then goes on, but nothing is released.
  const bool locked = mutex != kernel::kNoHandle && kernel::WaitForObject(mutex, kernel::kInfinite) != kernel::kWaitFailed;
  state.WaitingForDrawingMutex = 0;
  // A hide that ran while this thread waited has cleared the flag: nothing is painted after its answer.
  if (state.RedrawFlag != 0 && DD_GetInitState() != 0) DrawDemo();
  if (locked) kernel::ReleaseMutex(mutex);
}

void DrawDemo() {
  if (Demo().MenuShown == 1) {
    DrawMenu();
    Demo().NextPaintTick = kernel::TickCount() + PAINT_PERIOD_MS;
  } else {
    DrawShow();
  }
}

void OnDestroy() {
  DemoObjects& objects = Objects();
  if (objects.DataFile) std::fclose(objects.DataFile);
  // Cleared so that a second call does not close the file again.
  objects.DataFile = nullptr;
  Demo_ImageResUnLoad();
}

}  // namespace demo
