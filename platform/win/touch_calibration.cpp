/*
 * Runs the calibration screen as a modal window on the calling thread. TouchCalibrate makes the
 * window, points the thread's `running` at a Calibration on its stack and loops until that is
 * finished. Meanwhile CalibrationProc, which reaches the same object through `running`, records
 * presses and draws the next target. Five presses without a cancel are written to the registry as
 * one string.
 */
#include "platform/win/touch_calibration.h"

#include <mutex>
#include <string>

#include "platform/fs/registry.h"
#include "platform/fs/utf.h"
#include "platform/pixbase/screen_size.h"
#include "platform/win/message_queue.h"
#include "platform/win/modal_loop.h"
#include "platform/win/screen_overlay.h"
#include "platform/win/table_access.h"
#include "platform/win/win_log.h"
#include "platform/win/window.h"

namespace win {
namespace {

constexpr std::u16string_view kClassName = u"platform.touch-calibration";

struct Calibration {
  detail::ScreenOverlay overlay;
  std::array<CalibrationPoint, kCalibrationTargets> pressed{};
  std::size_t next = 0;  // the target shown
  bool cancelled = false;

  // `next` counts the presses taken, so it reaches 5 only after the last target was pressed.
  bool Finished() const { return cancelled || next == kCalibrationTargets; }

  // Needs `next` below kCalibrationTargets, because it indexes the target points with it.
  void DrawTarget() {
    overlay.Clear(detail::kBlack565);
    const CalibrationPoint target = kCalibrationTargetPoints[next];
    overlay.Cross(target.x, target.y, 20, detail::kWhite565);
    overlay.Text(u"Tap the centre of the cross", pixbase::kScreenWidth / 2, 300, 28, detail::kWhite565, true);
    overlay.Show();
  }
};

// The calibration of this thread (one at a time: it blocks the thread).
thread_local Calibration* running = nullptr;

// The calibration screen takes the keys while it runs, so that the launcher's Escape reaches it
// even when another program came to the front meanwhile.
void HoldKeys(Hwnd window) {
  detail::WinTable* table = detail::Table();
  if (!table) return;
  detail::Locked lock(*table);
  table->keyHolder = window;
}

LResult CalibrationProc(Hwnd window, std::uint32_t message, WParam wParam, LParam lParam) {
  Calibration* calibration = running;
  // TouchCalibrate clears `running` before it destroys the window, so the WM_ACTIVATE and
  // WM_DESTROY of that step end up here and cancel nothing.
  if (!calibration) return DefaultWindowProc(window, message, wParam, lParam);
  switch (message) {
    case WM_LBUTTONDOWN:
      // A press handled after the fifth would otherwise write to pressed[5], past the end of the
      // array.
      if (calibration->Finished()) return 0;
      calibration->pressed[calibration->next] = {static_cast<int>(PenX(lParam)), static_cast<int>(PenY(lParam))};
      // The first press moves `next` from 0 to 1 and draws the second target; the fifth makes it
      // 5, which draws nothing and ends the loop.
      if (++calibration->next < kCalibrationTargets) calibration->DrawTarget();
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) calibration->cancelled = true;
      return 0;
    case WM_CLOSE:
    case WM_DESTROY:
      if (!calibration->Finished()) calibration->cancelled = true;
      // WM_CLOSE stops here because the default processing would destroy the window while the loop
      // still runs; TouchCalibrate destroys it afterwards.
      return message == WM_CLOSE ? 0 : DefaultWindowProc(window, message, wParam, lParam);
    default:
      return DefaultWindowProc(window, message, wParam, lParam);
  }
}

bool EnsureClass() {
  static std::once_flag once;
  static bool registered = false;
  // Registering the same name twice in a process gives 0, so it is done once and the outcome kept.
  // A failure is kept too and not tried again.
  std::call_once(once, [] { registered = RegisterWindowClass(WindowClass{0, CalibrationProc, 0, 0, kClassName}) != 0; });
  return registered;
}

bool StoreResult(const std::array<CalibrationPoint, kCalibrationTargets>& pressed) {
  auto key = fs::RegistryKey::Create(kTouchKey);
  const std::u16string text = FormatCalibrationData(pressed);
  if (!key || key->WriteString(kCalibrationValue, text) != fs::RegResult::Ok) {
    detail::DebugLine("touch calibration: the result cannot be stored");
    return false;
  }
  detail::DebugLine("touch calibration stored: " + fs::ToUtf8(text));
  return true;
}

}  // namespace

bool TouchCalibrate() {
  // The modal loop serves the thread's other windows, and one of their procedures may call this
  // again; a second run would replace `running` under the first.
  if (running) {
    detail::DebugLine("touch calibration: already running on this thread");
    return false;
  }
  if (!EnsureClass()) return false;
  const Hwnd window = CreateWindowFor(WindowSpec{WS_EX_TOPMOST, kClassName, u"Touch calibration", WS_POPUP, 0, 0,
                                                 pixbase::kScreenWidth, pixbase::kScreenHeight, kNoWindow});
  if (window == kNoWindow) return false;
  bool stored = false;
  {
    Calibration calibration;
    running = &calibration;
    // The first cross is drawn and `running` is set before the window, made hidden, is shown, so
    // the first press already finds its calibration.
    calibration.DrawTarget();
    PlaceWindow(window, HWND_TOPMOST, 0, 0, pixbase::kScreenWidth, pixbase::kScreenHeight, SWP_SHOWWINDOW);
    MakeForegroundWindow(window);
    HoldKeys(window);
    detail::RunModalLoop([&] { return calibration.Finished(); });
    HoldKeys(kNoWindow);
    running = nullptr;
    DestroyWindowAndChildren(window);
    // An Escape handled after the fifth press but before the loop ends still cancels, although all
    // five points are there.
    if (calibration.cancelled || calibration.next != kCalibrationTargets) {
      detail::DebugLine("touch calibration cancelled");
    } else {
      stored = StoreResult(calibration.pressed);
    }
  }
  return stored;
}

bool TouchCalibrationInFront() {
  // The class name is compared rather than the atom, since atoms have a meaning only inside the
  // process that registered them.
  const std::optional<WindowInfo> front = QueryWindow(ForegroundWindow());
  return front && front->className == kClassName;
}

}  // namespace win
