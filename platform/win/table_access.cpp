#include "platform/win/table_access.h"

#include <errno.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string_view>

#include "platform/kernel/event.h"
#include "platform/kernel/mutex.h"
#include "platform/kernel/section.h"
#include "platform/kernel/unique_handle.h"
#include "platform/kernel/unit.h"
#include "platform/kernel/wait.h"
#include "platform/win/win_log.h"

namespace win::detail {
namespace {

constexpr std::u16string_view kTableName = u"platform.win.table";
constexpr std::u16string_view kInitMutexName = u"platform.win.table-init";

std::mutex mapLock;
std::atomic<WinTable*> mapped{nullptr};
std::atomic<std::uint32_t> mappedAttachment{0};  // the kernel attachment the table was mapped in

bool InitLock(pthread_mutex_t& lock) {
  pthread_mutexattr_t attributes;
  if (pthread_mutexattr_init(&attributes) != 0) return false;
  const bool ok = pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED) == 0 &&
                  pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST) == 0 &&
                  pthread_mutex_init(&lock, &attributes) == 0;
  pthread_mutexattr_destroy(&attributes);
  return ok;
}

// Maps the section, making its content the first time. The unit's named mutex keeps two processes
// from making it at once; a table that a process left half made (it died inside) is made again.
WinTable* MapTable() {
  kernel::UniqueHandle init(kernel::CreateMutex(kInitMutexName, false));
  if (!init) {
    DebugLine("no unit for the window table (its lock cannot be made)");
    return nullptr;
  }
  const std::uint32_t taken = kernel::WaitForObject(init.get(), kernel::kInfinite);
  if (taken != kernel::kWaitObject0 && taken != kernel::kWaitAbandoned0) {
    DebugLine("the window table's lock cannot be taken");
    return nullptr;
  }
  WinTable* table = nullptr;
  kernel::UniqueHandle section(kernel::CreateSection(kTableName, sizeof(WinTable)));
  if (section && kernel::SectionSize(section.get()) >= sizeof(WinTable)) {
    table = static_cast<WinTable*>(kernel::MapSection(section.get()));
  }
  if (table && (table->magic != kTableMagic || table->version != kTableVersion)) {
    std::memset(static_cast<void*>(table), 0, sizeof(WinTable));
    if (InitLock(table->lock)) {
      table->version = kTableVersion;
      std::atomic_thread_fence(std::memory_order_release);
      table->magic = kTableMagic;
    } else {
      kernel::UnmapSection(table);
      table = nullptr;
    }
  }
  if (!table) DebugLine("the window table cannot be mapped");
  kernel::ReleaseMutex(init.get());
  return table;  // the view keeps the section after its handle is closed
}

}  // namespace

WinTable* TableIfMapped() {
  WinTable* table = mapped.load(std::memory_order_acquire);
  const std::uint32_t attachment = kernel::UnitAttachment();
  return table && attachment != 0 && attachment == mappedAttachment.load(std::memory_order_acquire) ? table : nullptr;
}

WinTable* Table() {
  if (WinTable* table = TableIfMapped()) return table;
  std::lock_guard<std::mutex> guard(mapLock);
  if (WinTable* table = TableIfMapped()) return table;
  // Not mapped yet, or the process left its unit or attached to a new one (the old views are gone).
  mapped.store(nullptr, std::memory_order_release);
  WinTable* table = MapTable();
  mappedAttachment.store(kernel::UnitAttachment(), std::memory_order_release);
  mapped.store(table, std::memory_order_release);
  return table;
}

Locked::Locked(WinTable& table) : table_(table) {
  const int result = pthread_mutex_lock(&table_.lock);
  if (result == EOWNERDEAD) {
    pthread_mutex_consistent(&table_.lock);
    DebugLine("a process ended holding the window table's lock; the table is used as it is");
  }
}

Locked::~Locked() {
  if (held_) Unlock();
}

void Locked::Unlock() {
  if (!held_) return;
  held_ = false;
  pthread_mutex_unlock(&table_.lock);
  Flush();
}

void Locked::Wake(kernel::Handle event) {
  if (event == kernel::kNoHandle) return;
  if (std::find(wakes_.begin(), wakes_.begin() + wakeCount_, event) != wakes_.begin() + wakeCount_) return;
  if (wakeCount_ == wakes_.size()) {
    kernel::SetEvent(event);  // more than a lock's worth: woken at once
    return;
  }
  wakes_[wakeCount_++] = event;
}

void Locked::CloseLater(kernel::Handle handle) {
  if (handle == kernel::kNoHandle) return;
  if (closeCount_ == closes_.size()) {
    kernel::CloseHandle(handle);
    return;
  }
  closes_[closeCount_++] = handle;
}

void Locked::Flush() {
  for (std::size_t i = 0; i < wakeCount_; ++i) kernel::SetEvent(wakes_[i]);
  for (std::size_t i = 0; i < closeCount_; ++i) kernel::CloseHandle(closes_[i]);
  wakeCount_ = closeCount_ = 0;
}

}  // namespace win::detail
