#include "platform/win/unit_restart.h"

#include <mutex>
#include <string_view>

#include "platform/kernel/event.h"
#include "platform/kernel/wait.h"
#include "platform/kernel/unit.h"
#include "platform/win/win_log.h"

namespace win {
namespace {

constexpr std::u16string_view kRequestName = u"platform.unit-restart";

// The unit's request: a manual-reset event, held open by every process that touched it so that a
// request outlives the process that made it.
kernel::Handle RequestEvent() {
  static std::mutex lock;
  static kernel::Handle event = kernel::kNoHandle;
  std::lock_guard<std::mutex> guard(lock);
  if (event == kernel::kNoHandle || !kernel::IsAttached()) {
    event = kernel::CreateEvent(kRequestName, kernel::ResetMode::Manual, false);
    if (event == kernel::kNoHandle) detail::DebugLine("the unit's restart request cannot be made");
  }
  return event;
}

}  // namespace

void RequestUnitRestart() {
  const kernel::Handle event = RequestEvent();
  if (event != kernel::kNoHandle) kernel::SetEvent(event);
}

bool UnitRestartRequested() { return WaitForUnitRestartRequest(0); }

bool WaitForUnitRestartRequest(std::uint32_t timeoutMs) {
  const kernel::Handle event = RequestEvent();
  return event != kernel::kNoHandle && kernel::WaitForObject(event, timeoutMs) == kernel::kWaitObject0;
}

void ClearUnitRestartRequest() {
  const kernel::Handle event = RequestEvent();
  if (event != kernel::kNoHandle) kernel::ResetEvent(event);
}

}  // namespace win
