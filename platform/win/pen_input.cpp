// The touch screen: pen presses, moves and releases routed to windows by the shared z-order.
#include <algorithm>
#include <string>

#include "platform/win/activation.h"
#include "platform/win/input.h"
#include "platform/win/queue_store.h"
#include "platform/win/table_access.h"
#include "platform/win/win_log.h"
#include "platform/win/window_records.h"
#include "platform/win/window_removal.h"

namespace win {
namespace {

constexpr std::int32_t kLargestCoordinate = 0x7FFF;

struct Point {
  std::int32_t x;
  std::int32_t y;
};

// Points off the range are moved to its nearest edge, not refused: (-5, 40000) becomes (0, 32767),
// with a debug line.
Point Limited(const char* what, std::int32_t x, std::int32_t y) {
  const Point point{std::clamp(x, 0, kLargestCoordinate), std::clamp(y, 0, kLargestCoordinate)};
  if (point.x != x || point.y != y) {
    detail::DebugLine(std::string(what) + ": point (" + std::to_string(x) + ", " + std::to_string(y) +
                      ") limited to (" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")");
  }
  return point;
}

// The right and bottom edges lie outside: a window at x 120 with width 560 contains 120 to 679.
bool Contains(const detail::WindowRecord& record, Point point) {
  return point.x >= record.x && point.y >= record.y && point.x - record.x < record.width &&
         point.y - record.y < record.height;
}

// The point in the window's own coordinates, as lParam.
LParam WindowPoint(const detail::WindowRecord& record, Point point) {
  // A captured move may lie outside the window. A point 5 to the left of it gives x -5, which is
  // packed as 0xFFFB and which PenX reads as 65531.
  return PenLParam(static_cast<std::uint32_t>(point.x - record.x), static_cast<std::uint32_t>(point.y - record.y));
}

// The topmost shown top-level window under the point, whether or not it takes input.
std::optional<std::uint16_t> WindowUnder(const detail::WinTable& table, Point point) {
  // zOrder runs front first, so the first match is the topmost window.
  for (std::uint32_t i = 0; i < table.zCount; ++i) {
    const std::uint16_t index = table.zOrder[i];
    const detail::WindowRecord& record = table.windows[index];
    if (!record.dying && record.shown && detail::IsTopLevel(record) && Contains(record, point)) return index;
  }
  return std::nullopt;
}

// Sends a move or the release to the window holding the press.
Hwnd ToPressedWindow(std::uint32_t message, WParam wParam, Point point, bool release) {
  detail::WinTable* table = detail::Table();
  if (!table) return kNoWindow;
  detail::Locked lock(*table);
  if (!table->pen.down) return kNoWindow;
  const Hwnd target = table->pen.captured;
  // The press ends here before the window is looked up, so a release clears the pen state even
  // when the window has gone or its queue takes no more.
  if (release) {
    table->pen.down = 0;
    table->pen.captured = kNoWindow;
  }
  const detail::WindowRecord* record = detail::ResolveLive(*table, target);
  if (!record) return kNoWindow;
  return detail::PostToWindow(lock, target, message, wParam, WindowPoint(*record, point)) ? target : kNoWindow;
}

}  // namespace

Hwnd PenPress(std::int32_t x, std::int32_t y) {
  const Point point = Limited("PenPress", x, y);
  detail::WinTable* table = detail::Table();
  if (!table) return kNoWindow;
  detail::Locked lock(*table);
  detail::SweepDeadOwners(lock);
  // A press that reaches no window still counts as down, with nothing captured.
  table->pen.down = 1;
  table->pen.captured = kNoWindow;
  const auto index = WindowUnder(*table, point);
  if (!index) return kNoWindow;
  const detail::WindowRecord& record = table->windows[*index];
  if (!record.enabled) return kNoWindow;  // a disabled window swallows the press
  const Hwnd target = detail::HandleOf(*table, *index);
  // A window with WS_EX_NOACTIVATE still gets the press, but the active window stays as it is.
  if (table->active != target && (record.exStyle & WS_EX_NOACTIVATE) == 0) {
    detail::ChangeActive(lock, target, WA_CLICKACTIVE);
  }
  // The capture is set only after the button message is queued, so a window that missed the press
  // gets no moves or release for it.
  if (!detail::PostToWindow(lock, target, WM_LBUTTONDOWN, MK_LBUTTON, WindowPoint(record, point))) return kNoWindow;
  table->pen.captured = target;
  return target;
}

Hwnd PenMove(std::int32_t x, std::int32_t y) {
  // Moves are delivered only while the pen is down, so the button is always given as held; the
  // release passes 0.
  return ToPressedWindow(WM_MOUSEMOVE, MK_LBUTTON, Limited("PenMove", x, y), false);
}

Hwnd PenRelease(std::int32_t x, std::int32_t y) {
  return ToPressedWindow(WM_LBUTTONUP, 0, Limited("PenRelease", x, y), true);
}

}  // namespace win
