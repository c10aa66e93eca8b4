#pragma once
// Holds the unit table's lock, a robust process-shared mutex: when a process dies holding it, the
// next one takes it over. Wakes that a change asks for are made after the lock is let go, so the
// woken thread does not find the lock still held.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/kernel/unit_table.h"

namespace kernel::detail {

// Makes `lock` a robust, process-shared mutex (once, when a table is created).
bool InitTableMutex(pthread_mutex_t& lock);

class TableLock {
 public:
  explicit TableLock(UnitTable& table);
  ~TableLock();
  TableLock(const TableLock&) = delete;
  TableLock& operator=(const TableLock&) = delete;

  UnitTable& table() const { return table_; }

  // Lets the lock go (and makes the pending wakes) or takes it again around a sleep.
  void Unlock();
  void Lock();

  // Bumps a waiter's word now and wakes it once the lock is let go.
  void Wake(Waiter& waiter);

 private:
  void FlushWakes();

  UnitTable& table_;
  bool held_ = false;
  std::array<std::uint32_t*, 32> pending_{};
  std::size_t pendingCount_ = 0;
};

}  // namespace kernel::detail
