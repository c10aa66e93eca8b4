/*
 * Starts, leaves and shuts down the unit, and tells which of its threads are blocked by reading
 * the shared table. Boot and attach are one call with a flag. Whatever reads the object or waiter
 * arrays does so under the table lock, while shutdown ends and awaits processes only after letting
 * that lock go.
 */
#include "platform/kernel/unit.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/kernel/attachment.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/keeper_control.h"
#include "platform/kernel/objects.h"
#include "platform/kernel/process.h"
#include "platform/kernel/wait.h"

namespace kernel {
namespace {

constexpr std::uint32_t kShutdownWaitMs = 5000;

}  // namespace

bool BootUnit() { return detail::Attach(true); }
bool AttachUnit() { return detail::Attach(false); }
void DetachUnit() { detail::Detach(); }
bool IsAttached() { return detail::TableIfAttached() != nullptr; }
std::uint32_t UnitAttachment() { return detail::AttachmentNumber(); }
bool RunKeeper() { return detail::Table() && detail::EnsureKeeper(); }

void ShutdownUnit() {
  detail::UnitTable* table = detail::TableIfAttached();
  // A detached process has nothing to shut down, and is not attached just for this.
  if (!table) return;
  ReleaseClock();  // the waits below must end by the real clock
  std::vector<Handle> processes;
  {
    detail::TableLock lock(*table);
    for (std::uint16_t i = 0; i < detail::kMaxObjects; ++i) {
      const detail::Object& object = table->objects[i];
      // Processes that the unit did not start are left running.
      if (object.type != detail::ObjectType::Process || !object.process.startedByUnit) continue;
      // The caller is passed over, since ending itself here would leave the others running and the
      // detach undone.
      if (object.process.phase == detail::ProcessPhase::Ended || object.process.pid == ::getpid()) continue;
      const Handle handle = detail::NewHandle(*table, i, detail::HandleKind::Object);
      if (handle != kNoHandle) processes.push_back(handle);
    }
  }
  // All are told to end before the first wait, so they end side by side. Each wait has its own
  // bound: three that do not end take up to 15 seconds.
  for (Handle process : processes) TerminateProcess(process, 1);
  for (Handle process : processes) {
    WaitForObject(process, kShutdownWaitMs);
    CloseHandle(process);
  }
  detail::Detach();
}

std::uint32_t BlockedThreadCount() {
  detail::UnitTable* table = detail::Table();
  if (!table) return 0;
  detail::TableLock lock(*table);
  // Counts the slots in use, including threads just woken that have not yet given their slot back;
  // ThreadIsBlocked is stricter.
  return static_cast<std::uint32_t>(std::count_if(std::begin(table->waiters), std::end(table->waiters),
                                                  [](const detail::Waiter& waiter) { return waiter.inUse != 0; }));
}

bool ThreadIsBlocked(std::uint32_t threadId) {
  detail::UnitTable* table = detail::Table();
  if (!table || threadId == 0) return false;
  detail::TableLock lock(*table);
  return std::any_of(std::begin(table->waiters), std::end(table->waiters), [threadId](detail::Waiter& waiter) {
    // Asleep and not woken since: a wake (an object's change, the clock's move) bumps the word.
    return waiter.inUse != 0 && waiter.asleep != 0 && static_cast<std::uint32_t>(waiter.tid) == threadId &&
           std::atomic_ref<std::uint32_t>(waiter.futex).load() == waiter.asleepAt;
  });
}

}  // namespace kernel
