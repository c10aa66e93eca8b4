/*
 * Takes turns through a named kernel mutex, or through a recursive lock of this process when there
 * is no such mutex or the wait on it fails. Unlock must receive the value its Lock returned, on
 * the same thread, because a set `mutex_` does not tell which lock was taken.
 */
#include "platform/pixbase/unit_mutex.h"

#include <string>

#include "platform/fs/utf.h"
#include "platform/kernel/error.h"
#include "platform/kernel/mutex.h"
#include "platform/kernel/wait.h"
#include "platform/pixbase/pixbase_log.h"

namespace pixbase {

UnitMutex::UnitMutex(std::u16string_view name, bool shared) {
  if (!shared) return;
  mutex_ = kernel::CreateMutex(name, false);
  if (mutex_ == kernel::kNoHandle)
    LogLine("no mutex " + fs::ToUtf8(name) + " (error " + std::to_string(kernel::LastError()) +
                 "): only this process's threads take turns");
}

UnitMutex::Held UnitMutex::Lock() {
  if (mutex_ != kernel::kNoHandle) {
    const std::uint32_t result = kernel::WaitForObject(mutex_, kernel::kInfinite);
    // An abandoned mutex belongs to the waiter like any other and must be released the same way.
    if (result == kernel::kWaitObject0 || result == kernel::kWaitAbandoned0) return Held::Unit;
    LogLine("wait for a unit mutex failed (error " + std::to_string(kernel::LastError()) + ")");
  }
  local_.lock();
  return Held::Local;
}

void UnitMutex::Unlock(Held held) {
  if (held == Held::Unit) {
    kernel::ReleaseMutex(mutex_);
  } else {
    local_.unlock();
  }
}

}  // namespace pixbase
