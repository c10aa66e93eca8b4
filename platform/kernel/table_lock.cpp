#include "platform/kernel/table_lock.h"

#include <atomic>
#include <cerrno>

#include "platform/kernel/futex.h"

namespace kernel::detail {
namespace {

constexpr int kSpins = 100;

void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

}  // namespace

bool InitTableMutex(pthread_mutex_t& lock) {
  pthread_mutexattr_t attr;
  if (pthread_mutexattr_init(&attr) != 0) return false;
  const bool ok = pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED) == 0 &&
                  pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST) == 0 &&
                  pthread_mutex_init(&lock, &attr) == 0;
  pthread_mutexattr_destroy(&attr);
  return ok;
}

TableLock::TableLock(UnitTable& table) : table_(table) { Lock(); }

TableLock::~TableLock() {
  if (held_) Unlock();
}

void TableLock::Lock() {
  // The lock is held for a few hundred nanoseconds at a time: a short spin usually gets it
  // without the sleep and wake a contended mutex costs (a woken waiter meets the thread that
  // woke it here). A process that died inside the lock leaves the table as its last step left
  // it; every step keeps the table usable, so the lock is simply marked consistent again.
  int result = EBUSY;
  for (int spin = 0; spin < kSpins && result == EBUSY; ++spin) {
    result = pthread_mutex_trylock(&table_.header.lock);
    if (result == EBUSY) CpuRelax();
  }
  if (result == EBUSY) result = pthread_mutex_lock(&table_.header.lock);
  if (result == EOWNERDEAD) pthread_mutex_consistent(&table_.header.lock);
  held_ = true;
}

void TableLock::Unlock() {
  pthread_mutex_unlock(&table_.header.lock);
  held_ = false;
  FlushWakes();
}

void TableLock::Wake(Waiter& waiter) {
  std::atomic_ref<std::uint32_t>(waiter.futex).fetch_add(1, std::memory_order_release);
  for (std::size_t i = 0; i < pendingCount_; ++i) {
    if (pending_[i] == &waiter.futex) return;
  }
  if (pendingCount_ == pending_.size()) {
    FutexWake(&waiter.futex);  // more wakes than the list holds: this one goes now
    return;
  }
  pending_[pendingCount_++] = &waiter.futex;
}

void TableLock::FlushWakes() {
  // Two words a call: each call is a switch into the kernel that may also hand the processor to the
  // thread it woke, so the waiters of one change wake nearly together rather than one after another.
  std::size_t i = 0;
  for (; i + 1 < pendingCount_; i += 2) FutexWakeBoth(pending_[i], pending_[i + 1]);
  if (i < pendingCount_) FutexWake(pending_[i]);
  pendingCount_ = 0;
}

}  // namespace kernel::detail
