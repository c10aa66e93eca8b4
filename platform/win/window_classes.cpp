/*
 * Holds the process's window classes in one list behind a mutex. Registration appends to it and
 * nothing removes an entry. Window creation looks a class up by name and gets its atom, and the
 * atom leads back to the procedure. Names are compared ignoring case, both on registering and on
 * finding.
 */
#include "platform/win/window_classes.h"

#include <mutex>
#include <vector>

#include "platform/fs/case_fold.h"
#include "platform/fs/utf.h"
#include "platform/win/win_log.h"
#include "platform/win/win_table.h"

namespace win {
namespace {

struct ClassList {
  std::mutex lock;
  std::vector<detail::LocalClass> classes;
};

ClassList& Classes() {
  static ClassList* list = new ClassList;  // never destroyed: windows may be served while the process ends
  return *list;
}

}  // namespace

ClassAtom RegisterWindowClass(const WindowClass& windowClass) {
  if (windowClass.name.empty() || windowClass.procedure == nullptr) {
    detail::DebugLine("RegisterWindowClass: a class needs a name and a procedure");
    return 0;
  }
  // 63 units pass and 64 are refused.
  if (windowClass.name.size() >= detail::kMaxClassName) {
    detail::DebugLine("RegisterWindowClass: class name longer than " + std::to_string(detail::kMaxClassName - 1) +
                      " units: " + fs::ToUtf8(windowClass.name));
    return 0;
  }
  ClassList& list = Classes();
  // Held from the search for a duplicate to the append, so two threads cannot both register one
  // name.
  std::lock_guard<std::mutex> guard(list.lock);
  for (const detail::LocalClass& known : list.classes) {
    if (fs::EqualIgnoringCase(known.name, windowClass.name)) {
      detail::DebugLine("RegisterWindowClass: class registered already: " + fs::ToUtf8(windowClass.name));
      return 0;
    }
  }
  // The first class gets 0xC000 and the third 0xC002. Atoms stay unique only as long as classes
  // are never removed, because the number comes from the list's size.
  const ClassAtom atom = static_cast<ClassAtom>(0xC000 + list.classes.size());
  list.classes.push_back(detail::LocalClass{atom, std::u16string(windowClass.name), windowClass.procedure});
  return atom;
}

namespace detail {

// Gives a copy, since a later registration may move the list's entries once the lock is released.
std::optional<LocalClass> FindLocalClass(std::u16string_view name) {
  ClassList& list = Classes();
  std::lock_guard<std::mutex> guard(list.lock);
  for (const LocalClass& known : list.classes) {
    if (fs::EqualIgnoringCase(known.name, name)) return known;
  }
  return std::nullopt;
}

WindowProc ProcedureOfClass(ClassAtom atom) {
  ClassList& list = Classes();
  std::lock_guard<std::mutex> guard(list.lock);
  for (const LocalClass& known : list.classes) {
    if (known.atom == atom) return known.procedure;
  }
  // Null for an atom this process did not give out, such as 0 or one of another process.
  return nullptr;
}

}  // namespace detail
}  // namespace win
