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
  static std::uint32_t attachment = 0;  // the unit the handle belongs to
  std::lock_guard<std::mutex> guard(lock);
  if (event == kernel::kNoHandle || attachment != kernel::UnitAttachment() || attachment == 0) {
    event = kernel::CreateEvent(kRequestName, kernel::ResetMode::Manual, false);
    attachment = kernel::UnitAttachment();
    if (event == kernel::kNoHandle) detail::DebugLine("the unit's restart request cannot be made");
  }
  return event;
}

}  // namespace

kernel::Handle UnitRestartRequestEvent() { return RequestEvent(); }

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
