#pragma once
// Access to the unit's window table: mapping it, and holding its lock.
#include <array>
#include <cstddef>

#include "platform/kernel/handle.h"
#include "platform/win/win_table.h"

namespace win::detail {

// The window table of this process's unit, mapped on first use (and made when the unit has none
// yet). Null, with a debug line, when there is no unit.
WinTable* Table();

// The table when it is mapped already; never maps it (for clean-ups on a thread's way out).
WinTable* TableIfMapped();

// Holds the table's lock. Events asked for with Wake are set, and handles given to CloseLater are
// closed, once the lock is let go, so a woken thread does not find the lock still held.
class Locked {
 public:
  explicit Locked(WinTable& table);
  ~Locked();
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

  WinTable& table() const { return table_; }

  void Wake(kernel::Handle event);
  void CloseLater(kernel::Handle handle);

  // Lets the lock go early (making the wakes); the destructor then does nothing more.
  void Unlock();

 private:
  void Flush();

  WinTable& table_;
  bool held_ = true;
  std::array<kernel::Handle, 64> wakes_{};
  std::size_t wakeCount_ = 0;
  std::array<kernel::Handle, 16> closes_{};
  std::size_t closeCount_ = 0;
};

}  // namespace win::detail
