// Making and destroying windows.
#include <cstring>
#include <string>
#include <vector>

#include "platform/fs/utf.h"
#include "platform/win/activation.h"
#include "platform/win/owner.h"
#include "platform/win/table_access.h"
#include "platform/win/text_fields.h"
#include "platform/win/this_queue.h"
#include "platform/win/win_log.h"
#include "platform/win/window.h"
#include "platform/win/window_classes.h"
#include "platform/win/window_procedure.h"
#include "platform/win/window_records.h"
#include "platform/win/window_removal.h"

namespace win {
namespace {

// Takes the lowest free index. A dying window still counts as in use, so its slot is not given
// away while its procedure hears of the end. Needs the table lock, held on until the record is
// filled.
std::optional<std::uint16_t> FreeWindowSlot(const detail::WinTable& table) {
  for (std::uint16_t i = 0; i < detail::kMaxWindows; ++i) {
    if (!table.windows[i].inUse) return i;
  }
  return std::nullopt;
}

// The window and its descendants, children before their parent.
void CollectFamily(detail::WinTable& table, Hwnd window, std::vector<Hwnd>& family) {
  for (std::uint16_t i = 0; i < detail::kMaxWindows; ++i) {
    const detail::WindowRecord& record = table.windows[i];
    // Windows already dying are passed over with their whole branch, so a destruction started from
    // within another does not list them again.
    if (record.inUse && !record.dying && record.parent == window) {
      CollectFamily(table, detail::HandleOf(table, i), family);
    }
  }
  // Added after the recursion: for a window A with child B, which has child C, the list becomes C,
  // B, A.
  family.push_back(window);
}

// Destroys one window whose children are gone already.
void DestroyOne(detail::WinTable& table, Hwnd window) {
  Hwnd next = kNoWindow;
  bool wasActive = false;
  {
    detail::Locked lock(table);
    // The lock was free since the family was collected, and the procedures of members destroyed
    // earlier may have destroyed this one too. Then there is nothing left to do.
    const auto index = detail::IndexOf(table, window);
    if (!index) return;
    // Read before activation is passed on, which may change table.active.
    wasActive = table.active == window;
    // Marked before activation is passed on, so that the window no longer counts as one that can
    // be activated.
    table.windows[*index].dying = 1;
    detail::PassActivationOn(lock, *index, false);
    next = table.active;
  }
  // The window hears of its deactivation first, then of its end, on this thread, while its handle
  // is still valid.
  if (wasActive) detail::CallWindowProcedure(window, WM_ACTIVATE, WA_INACTIVE, static_cast<LParam>(next));
  // Both calls are made with the lock released, because the procedure may itself call functions
  // that take it.
  detail::CallWindowProcedure(window, WM_DESTROY, 0, 0);
  detail::Locked lock(table);
  // The index is looked up afresh, since the procedure ran without the lock and the window may be
  // gone by now.
  if (const auto index = detail::IndexOf(table, window)) detail::DiscardWindow(lock, *index);
}

}  // namespace

Hwnd CreateWindowFor(const WindowSpec& shape) {
  const auto windowClass = detail::FindLocalClass(shape.className);
  if (!windowClass) {
    detail::DebugLine("CreateWindow: class not registered by this process: " + fs::ToUtf8(shape.className));
    return kNoWindow;
  }
  if (shape.title.size() > detail::kMaxTitle) {
    detail::DebugLine("CreateWindow: title cut to " + std::to_string(detail::kMaxTitle) + " units: " +
                      fs::ToUtf8(shape.title));
  }
  detail::WinTable* table = detail::Table();
  const auto queue = detail::ThisThreadQueue();
  if (!table || !queue) return kNoWindow;

  detail::Locked lock(*table);
  // Done before the parent check and the search for a slot, so that both work on the swept table.
  detail::SweepDeadOwners(lock);
  if (shape.parent != kNoWindow && !detail::ResolveLive(*table, shape.parent)) {
    detail::DebugLine("CreateWindow: parent " + detail::Hex(shape.parent) + " is not a window");
    return kNoWindow;
  }
  const auto index = FreeWindowSlot(*table);
  if (!index) {
    detail::DebugLine("CreateWindow: no room for another window (" + std::to_string(detail::kMaxWindows) +
                      " in use)");
    return kNoWindow;
  }
  detail::WindowRecord& record = table->windows[*index];
  // The slot's generation is saved across the clearing below, and a slot still at 0 starts at 1,
  // so no window made here has generation 0.
  const std::uint16_t generation = record.generation == 0 ? 1 : record.generation;
  std::memset(static_cast<void*>(&record), 0, sizeof record);
  record.generation = generation;
  record.inUse = 1;
  record.shown = (shape.style & WS_VISIBLE) != 0;
  record.enabled = (shape.style & WS_DISABLED) == 0;
  // Queue and owner both name the calling thread: it receives the window's messages, and
  // DestroyWindowAndChildren accepts only that thread.
  record.queue = queue->index;
  record.owner = detail::CurrentOwner();
  record.style = shape.style;
  record.exStyle = shape.exStyle;
  record.x = shape.x;
  record.y = shape.y;
  record.width = shape.width;
  record.height = shape.height;
  record.parent = shape.parent;
  record.classAtom = windowClass->atom;
  // The name is stored beside the atom so that other processes can recognise the class from the
  // table.
  record.classLength = detail::StoreText(record.className, windowClass->name);
  record.titleLength = detail::StoreText(record.title, shape.title);
  // Comes last because it is given only the table and the index: whatever it needs to know of the
  // window, it must find in the filled record.
  detail::ZInsertFront(*table, *index);
  return detail::HandleOf(*table, *index);
}

bool DestroyWindowAndChildren(Hwnd window) {
  detail::WinTable* table = detail::Table();
  if (!table) return false;
  // Handles are kept rather than indexes, so DestroyOne can tell whether each window still exists
  // once the lock has been released.
  std::vector<Hwnd> family;
  {
    detail::Locked lock(*table);
    const detail::WindowRecord* record = detail::ResolveLive(*table, window);
    if (!record) return false;
    // The procedures are called directly on this thread, and a window's procedure must run on the
    // thread that made the window.
    if (!detail::SameThread(record->owner, detail::CurrentOwner())) {
      detail::DebugLine("DestroyWindowAndChildren: window " + detail::Hex(window) + " belongs to another thread");
      return false;
    }
    CollectFamily(*table, window, family);
  }
  // Children go first, so each parent still exists while its children hear of their end.
  for (const Hwnd member : family) DestroyOne(*table, member);
  return true;
}

}  // namespace win
