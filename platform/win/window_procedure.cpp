/*
 * Finds the window's class under the table lock, then calls the class's procedure with the lock
 * released, so the procedure does not run inside the table's critical section and may itself use
 * calls that lock.
 */
#include "platform/win/window_procedure.h"

#include "platform/win/owner.h"
#include "platform/win/table_access.h"
#include "platform/win/window_classes.h"
#include "platform/win/window_records.h"

namespace win::detail {

LResult CallWindowProcedure(Hwnd window, std::uint32_t message, WParam wParam, LParam lParam) {
  WinTable* table = Table();
  if (!table) return 0;
  ClassAtom atom = 0;
  {
    Locked lock(*table);
    const WindowRecord* record = Resolve(*table, window);
    if (!record || !SameThread(record->owner, CurrentOwner())) return 0;
    atom = record->classAtom;
  }
  const WindowProc procedure = ProcedureOfClass(atom);
  return procedure ? procedure(window, message, wParam, lParam) : 0;
}

}  // namespace win::detail
