/*
 * Shows a message box as a full-screen topmost window, with the box itself drawn on a screen
 * overlay. ShowMessageBox records the box in the table the unit shares, then serves the thread's
 * messages until BoxProc marks the box closed. A tap inside the box or a WM_CLOSE does that. Other
 * processes can list the open boxes from the table and close one by posting WM_CLOSE to its
 * window.
 */
#include "platform/win/message_box.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "platform/fs/utf.h"
#include "platform/pixbase/screen_size.h"
#include "platform/win/message_queue.h"
#include "platform/win/modal_loop.h"
#include "platform/win/owner.h"
#include "platform/win/screen_overlay.h"
#include "platform/win/table_access.h"
#include "platform/win/text_fields.h"
#include "platform/win/win_log.h"
#include "platform/win/window.h"

namespace win {
namespace {

constexpr std::u16string_view kClassName = u"platform.message-box";
constexpr int kTextHeight = 24;

// The window covers the whole screen from (0, 0), so pen positions relative to it are screen
// positions and compare directly with the box's edges. Right and bottom lie outside.
bool InBox(LParam lParam) {
  const auto x = static_cast<std::int32_t>(PenX(lParam));
  const auto y = static_cast<std::int32_t>(PenY(lParam));
  return x >= kBoxLeft && x < kBoxRight && y >= kBoxTop && y < kBoxBottom;
}

// Lives on the stack of ShowMessageBox; the thread's list holds only a pointer to it.
struct Box {
  Hwnd window = kNoWindow;
  bool pressedInside = false;
  bool closed = false;
};

// The open boxes of this thread, the newest last (a box's caller may open another meanwhile).
thread_local std::vector<Box*> open;

// Null for a window not in the list yet or no longer in it, as while it is created or destroyed;
// BoxProc then uses the default handling.
Box* BoxOf(Hwnd window) {
  for (Box* box : open) {
    if (box->window == window) return box;
  }
  return nullptr;
}

LResult BoxProc(Hwnd window, std::uint32_t message, WParam wParam, LParam lParam) {
  Box* box = BoxOf(window);
  if (!box) return DefaultWindowProc(window, message, wParam, lParam);
  switch (message) {
    case WM_LBUTTONDOWN:
      box->pressedInside = InBox(lParam);
      return 0;
    case WM_LBUTTONUP:
      // Both press and release must fall inside the box, anywhere in it and not just on OK.
      // Sliding out before the release cancels the tap.
      if (box->pressedInside && InBox(lParam)) box->closed = true;
      box->pressedInside = false;
      return 0;
    case WM_CLOSE:  // the control command
      box->closed = true;
      return 0;
    default:
      return DefaultWindowProc(window, message, wParam, lParam);
  }
}

bool EnsureClass() {
  static std::once_flag once;
  static bool registered = false;
  // The class is registered once per process; a failure is remembered and makes later boxes fail
  // as well.
  std::call_once(once, [] { registered = RegisterWindowClass(WindowClass{0, BoxProc, 0, 0, kClassName}) != 0; });
  return registered;
}

void Draw(detail::ScreenOverlay& overlay, std::u16string_view text, std::u16string_view caption) {
  const PixRect rect{kBoxLeft, kBoxTop, kBoxRight, kBoxBottom};
  overlay.Fill(rect, detail::kGrey565);
  overlay.Frame(rect, 2, detail::kWhite565);
  int y = kBoxTop + 12;
  if (!caption.empty()) {
    overlay.Text(caption, pixbase::kScreenWidth / 2, y, kTextHeight, detail::kWhite565, true);
    y += kTextHeight + 8;
  }
  // One line per line of the text, as many as the box holds above its OK.
  std::size_t start = 0;
  // A line must end 40 pixels above the bottom edge; OK starts at 34 above it, which leaves a gap
  // of 6. Lines that do not fit are left out.
  while (start <= text.size() && y + kTextHeight <= kBoxBottom - kTextHeight - 16) {
    std::size_t end = text.find(u'\n', start);
    // The last line ends at the text's end, so start becomes size + 1 and the loop stops. An empty
    // text makes one pass and draws nothing.
    if (end == std::u16string_view::npos) end = text.size();
    std::u16string_view line = text.substr(start, end - start);
    while (!line.empty() && (line.back() == u'\r' || line.back() == u'\n')) line.remove_suffix(1);
    if (!line.empty()) overlay.Text(line, pixbase::kScreenWidth / 2, y, kTextHeight, detail::kWhite565, true);
    // Advances for blank lines too, so they keep their space.
    y += kTextHeight + 4;
    start = end + 1;
  }
  overlay.Text(u"OK", pixbase::kScreenWidth / 2, kBoxBottom - kTextHeight - 10, kTextHeight, detail::kWhite565, true);
  overlay.Show();
}

// Enters the box in the unit's list; false when the list is full.
bool Record(Hwnd window, std::u16string_view text, std::u16string_view caption, std::uint32_t flags) {
  detail::WinTable* table = detail::Table();
  if (!table) return false;
  detail::Locked lock(*table);
  for (detail::MessageBoxRecord& record : table->boxes) {
    // A record without a window is free to take.
    if (record.window != kNoWindow) continue;
    record.window = window;
    record.pid = detail::CurrentOwner().pid;
    record.flags = flags;
    // Slots are reused, so their order says nothing about age. This number, counted under the
    // lock, lets OpenMessageBoxes sort by opening.
    record.sequence = ++table->boxSequence;
    record.textLength = detail::StoreText(record.text, text);
    record.captionLength = detail::StoreText(record.caption, caption);
    return true;
  }
  detail::DebugLine("message box: " + std::to_string(detail::kMaxMessageBoxes) + " boxes are open already");
  return false;
}

}  // namespace

int ShowMessageBox(Hwnd, std::u16string_view text, std::u16string_view caption, std::uint32_t flags) {
  detail::DebugLine("message box \"" + fs::ToUtf8(caption) + "\": " + fs::ToUtf8(text));
  // One unit below the limit is the longest text kept, so a text of exactly kMaxBoxText units
  // loses its last one. The cut comes before drawing, so the screen and the record show the same
  // text.
  if (text.size() >= detail::kMaxBoxText) {
    detail::DebugLine("message box: text cut to " + std::to_string(detail::kMaxBoxText - 1) + " units");
    text = text.substr(0, detail::kMaxBoxText - 1);
  }
  if (caption.size() >= detail::kMaxBoxCaption) {
    detail::DebugLine("message box: caption cut to " + std::to_string(detail::kMaxBoxCaption - 1) + " units");
    caption = caption.substr(0, detail::kMaxBoxCaption - 1);
  }
  if (!EnsureClass()) return 0;
  // Made without WS_VISIBLE: the window is shown by PlaceWindow below, once the box is drawn.
  const Hwnd window = CreateWindowFor(WindowSpec{WS_EX_TOPMOST, kClassName, caption, WS_POPUP, 0, 0,
                                                 pixbase::kScreenWidth, pixbase::kScreenHeight, kNoWindow});
  if (window == kNoWindow) return 0;
  // The record needs the window's handle, so the window is made first and must be destroyed again
  // when the list is full.
  if (!Record(window, text, caption, flags)) {
    DestroyWindowAndChildren(window);
    return 0;
  }
  Box box{window};
  // The pointer must leave the list before this function returns, as box ends with it.
  open.push_back(&box);
  bool answered = false;
  {
    // The overlay lasts as long as this block, so it goes away as soon as the loop ends and before
    // the window is destroyed.
    detail::ScreenOverlay overlay;
    Draw(overlay, text, caption);
    PlaceWindow(window, HWND_TOPMOST, 0, 0, pixbase::kScreenWidth, pixbase::kScreenHeight, SWP_SHOWWINDOW);
    MakeForegroundWindow(window);
    // Also stops when the window is gone, since no message could then set closed and the loop
    // would wait for good.
    answered = detail::RunModalLoop([&] { return box.closed || !WindowExists(window); });
  }
  std::erase(open, &box);
  DestroyWindowAndChildren(window);
  // Gives 0 when the loop ended before its condition was met, the same value as for a box that
  // could not be opened.
  return answered ? IDOK : 0;
}

std::vector<OpenMessageBox> OpenMessageBoxes() {
  std::vector<std::pair<std::uint32_t, OpenMessageBox>> found;
  detail::WinTable* table = detail::Table();
  if (!table) return {};
  {
    detail::Locked lock(*table);
    for (const detail::MessageBoxRecord& record : table->boxes) {
      if (record.window == kNoWindow) continue;
      // Texts are copied while the lock is held, as the record may be reused once it is released.
      found.emplace_back(record.sequence,
                         OpenMessageBox{record.window, static_cast<std::uint32_t>(record.pid),
                                        std::u16string(detail::TextOf(record.text, record.textLength)),
                                        std::u16string(detail::TextOf(record.caption, record.captionLength))});
    }
  }
  // Oldest first, so the newest box is the last; CloseMessageBox relies on this.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<OpenMessageBox> boxes;
  for (auto& entry : found) boxes.push_back(std::move(entry.second));
  return boxes;
}

bool CloseMessageBox(Hwnd box) {
  const std::vector<OpenMessageBox> boxes = OpenMessageBoxes();
  // kNoWindow stands for the newest open box. With none open it stays kNoWindow, matches nothing
  // and gives false.
  if (box == kNoWindow && !boxes.empty()) box = boxes.back().box;
  for (const OpenMessageBox& known : boxes) {
    // Only windows in the list get the message, so other windows cannot be closed this way. True
    // means it was posted; the box closes when its own thread handles it.
    if (known.box == box) return PostMessageTo(box, WM_CLOSE, 0, 0);
  }
  return false;
}

}  // namespace win
