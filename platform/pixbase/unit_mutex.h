#pragma once
// A lock that the processes of a unit share under a name: a mutex of the unit, which is released
// when its owner dies, or, in a process whose memory is its own (no unit), a lock of this process.
// Both may be taken again by the thread that holds them.
#include <mutex>
#include <string_view>

#include "platform/kernel/handle.h"

namespace pixbase {

class UnitMutex {
 public:
  // The unit's mutex `name` when `shared`, else a lock of this process.
  UnitMutex(std::u16string_view name, bool shared);
  UnitMutex(const UnitMutex&) = delete;
  UnitMutex& operator=(const UnitMutex&) = delete;

  // Which lock a Lock took; handed back to Unlock.
  enum class Held { Unit, Local };

  // Waits without limit. Taking a mutex whose owner died is taking it (the data it guards may be
  // half written; the screen and the background are written whole again by the next show or
  // draw). When the unit's mutex cannot be waited on (the unit is gone) it takes the local lock,
  // with a debug line, so that the threads of this process still take turns.
  Held Lock();
  void Unlock(Held held);

 private:
  kernel::Handle mutex_ = kernel::kNoHandle;
  std::recursive_mutex local_;
};

// Holds a UnitMutex for its scope.
class UnitMutexGuard {
 public:
  explicit UnitMutexGuard(UnitMutex& mutex) : mutex_(mutex), held_(mutex.Lock()) {}
  ~UnitMutexGuard() { mutex_.Unlock(held_); }
  UnitMutexGuard(const UnitMutexGuard&) = delete;
  UnitMutexGuard& operator=(const UnitMutexGuard&) = delete;

 private:
  UnitMutex& mutex_;
  UnitMutex::Held held_;
};

}  // namespace pixbase
