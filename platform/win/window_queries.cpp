// Looking windows up: by handle, by class and title, in z-order.
#include <vector>

#include "platform/fs/case_fold.h"
#include "platform/win/owner.h"
#include "platform/win/table_access.h"
#include "platform/win/text_fields.h"
#include "platform/win/window.h"
#include "platform/win/window_records.h"
#include "platform/win/window_removal.h"

namespace win {
namespace {

// Reads one window's record under the lock; false for no window.
template <class Read>
bool WithWindow(Hwnd window, Read&& read) {
  // The lock is held while `read` runs, so the record cannot change halfway. Callers pass short
  // readers that copy fields out. A window being destroyed counts as no window, and then `read`
  // does not run.
  detail::WinTable* table = detail::Table();
  if (!table) return false;
  detail::Locked lock(*table);
  const detail::WindowRecord* record = detail::ResolveLive(*table, window);
  if (!record) return false;
  read(*record);
  return true;
}

WindowInfo InfoOf(const detail::WinTable& table, std::uint16_t index) {
  const detail::WindowRecord& record = table.windows[index];
  WindowInfo info;
  // The handle is rebuilt from the slot's current generation, so `index` must be a slot in use,
  // with the lock still held by the caller.
  info.handle = detail::HandleOf(table, index);
  info.className = detail::TextOf(record.className, record.classLength);
  info.title = detail::TextOf(record.title, record.titleLength);
  info.processId = static_cast<std::uint32_t>(record.owner.pid);
  info.threadId = static_cast<std::uint32_t>(record.owner.tid);
  info.style = record.style;
  info.exStyle = record.exStyle;
  info.shown = record.shown != 0;
  info.enabled = record.enabled != 0;
  info.topmost = detail::IsTopmost(record);
  info.parent = record.parent;
  info.x = record.x;
  info.y = record.y;
  info.width = record.width;
  info.height = record.height;
  return info;
}

// The live top-level windows, front first, after taking out those of ended processes.
std::vector<Hwnd> TopLevelWindows() {
  // Handles are copied into a vector so that the lock is released on return, before the caller
  // does anything with them.
  std::vector<Hwnd> windows;
  detail::WinTable* table = detail::Table();
  if (!table) return windows;
  detail::Locked lock(*table);
  // The sweep comes before the walk because it removes entries from `zOrder` and lowers `zCount`,
  // which would shift positions under a running loop.
  detail::SweepDeadOwners(lock);
  for (std::uint32_t i = 0; i < table->zCount; ++i) {
    const std::uint16_t index = table->zOrder[i];
    const detail::WindowRecord& record = table->windows[index];
    if (!record.dying && detail::IsTopLevel(record)) windows.push_back(detail::HandleOf(*table, index));
  }
  return windows;
}

}  // namespace

bool WindowExists(Hwnd window) {
  // The reader is empty because the lookup's own result is the whole answer.
  return WithWindow(window, [](const detail::WindowRecord&) {});
}

bool IsWindowShown(Hwnd window) {
  // This value stays when the window is not found, so a missing window reads as not shown.
  bool shown = false;
  WithWindow(window, [&](const detail::WindowRecord& record) { shown = record.shown != 0; });
  return shown;
}

bool IsWindowEnabled(Hwnd window) {
  bool enabled = false;
  WithWindow(window, [&](const detail::WindowRecord& record) { enabled = record.enabled != 0; });
  return enabled;
}

Hwnd FindWindowByName(std::u16string_view className, std::u16string_view title) {
  detail::WinTable* table = detail::Table();
  if (!table) return kNoWindow;
  detail::Locked lock(*table);
  detail::SweepDeadOwners(lock);
  // The walk goes front to back and stops at the first match, so of two windows with the same
  // class and title the one nearer the front wins. An empty class name or title puts no condition
  // on that field; with both empty, the frontmost live top-level window is returned.
  for (std::uint32_t i = 0; i < table->zCount; ++i) {
    const std::uint16_t index = table->zOrder[i];
    const detail::WindowRecord& record = table->windows[index];
    if (record.dying || !detail::IsTopLevel(record)) continue;
    if (!className.empty() &&
        !fs::EqualIgnoringCase(detail::TextOf(record.className, record.classLength), className)) {
      continue;
    }
    if (!title.empty() && !fs::EqualIgnoringCase(detail::TextOf(record.title, record.titleLength), title)) continue;
    return detail::HandleOf(*table, index);
  }
  return kNoWindow;
}

std::size_t ForEachTopLevelWindow(const std::function<bool(Hwnd)>& visit) {
  std::size_t visited = 0;
  // `visit` runs on a snapshot with the lock released, so it may create, move or destroy windows.
  // A handle later in the list can therefore already be dead when its turn comes.
  for (const Hwnd window : TopLevelWindows()) {
    // Counted before the call, so the window that stops the walk is included: with five windows
    // and `visit` returning false on the second, the result is 2.
    ++visited;
    if (!visit(window)) break;
  }
  return visited;
}

std::uint32_t WindowThreadProcessId(Hwnd window, std::uint32_t* processId) {
  std::uint32_t thread = 0;
  std::uint32_t process = 0;
  WithWindow(window, [&](const detail::WindowRecord& record) {
    thread = static_cast<std::uint32_t>(record.owner.tid);
    process = static_cast<std::uint32_t>(record.owner.pid);
  });
  // Written even when the lookup failed, so the caller reads 0 and not an old value.
  if (processId) *processId = process;
  return thread;
}

Hwnd WindowParent(Hwnd window) {
  Hwnd parent = kNoWindow;
  WithWindow(window, [&](const detail::WindowRecord& record) { parent = record.parent; });
  return parent;
}

bool WindowTitle(Hwnd window, std::u16string* title) {
  return WithWindow(window, [&](const detail::WindowRecord& record) {
    // A null `title` turns the call into an existence test. When the window is not found, the
    // caller's string is left as it was.
    if (title) *title = detail::TextOf(record.title, record.titleLength);
  });
}

bool SetWindowTitle(Hwnd window, std::u16string_view title) {
  detail::WinTable* table = detail::Table();
  if (!table) return false;
  detail::Locked lock(*table);
  detail::WindowRecord* record = detail::ResolveLive(*table, window);
  if (!record) return false;
  // Text and length are updated under one lock, because readers rebuild the title from both and
  // would otherwise see a new text with an old length.
  record->titleLength = detail::StoreText(record->title, title);
  return true;
}

std::optional<WindowInfo> QueryWindow(Hwnd window) {
  detail::WinTable* table = detail::Table();
  if (!table) return std::nullopt;
  detail::Locked lock(*table);
  // The index is looked up here, not the record, because InfoOf needs it to build the handle.
  // IndexOf accepts windows being destroyed, hence the separate `dying` test.
  const auto index = detail::IndexOf(*table, window);
  if (!index || table->windows[*index].dying) return std::nullopt;
  return InfoOf(*table, *index);
}

std::vector<WindowInfo> WindowsInZOrder() {
  std::vector<WindowInfo> windows;
  detail::WinTable* table = detail::Table();
  if (!table) return windows;
  detail::Locked lock(*table);
  detail::SweepDeadOwners(lock);
  for (std::uint32_t i = 0; i < table->zCount; ++i) {
    // There is no top-level test here, so child windows in the z-order are listed too, unlike in
    // TopLevelWindows.
    if (!table->windows[table->zOrder[i]].dying) windows.push_back(InfoOf(*table, table->zOrder[i]));
  }
  return windows;
}

}  // namespace win
