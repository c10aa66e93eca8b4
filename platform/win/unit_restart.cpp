#include "platform/win/unit_restart.h"

#include <cstring>
#include <mutex>
#include <string_view>

#include "platform/kernel/event.h"
#include "platform/kernel/section.h"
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

// What the request asks the boot for: word 0 is 1 for an update boot, word 1 its BOOTMODE.
constexpr std::u16string_view kModeName = u"platform.unit-restart-mode";
constexpr std::uint64_t kModeBytes = 8;

// Its handle stays open (handles belong to the unit), so the words outlive the requesting process.
std::uint32_t* RequestMode() {
  static std::mutex lock;
  static std::uint32_t* view = nullptr;
  static std::uint32_t attachment = 0;
  std::lock_guard<std::mutex> guard(lock);
  if (view == nullptr || attachment != kernel::UnitAttachment() || attachment == 0) {
    const kernel::Handle section = kernel::CreateSection(kModeName, kModeBytes);
    view = section != kernel::kNoHandle && kernel::SectionSize(section) >= kModeBytes
               ? static_cast<std::uint32_t*>(kernel::MapSection(section))
               : nullptr;
    attachment = kernel::UnitAttachment();
  }
  return view;
}

void SetRequestMode(std::uint32_t update, std::uint32_t bootMode) {
  std::uint32_t* mode = RequestMode();
  if (mode == nullptr) {
    detail::DebugLine("the unit's restart request cannot carry its boot mode");
    return;
  }
  mode[1] = bootMode;
  mode[0] = update;
}

void SetRequest() {
  const kernel::Handle event = RequestEvent();
  if (event != kernel::kNoHandle) kernel::SetEvent(event);
}

}  // namespace

kernel::Handle UnitRestartRequestEvent() { return RequestEvent(); }

void RequestUnitRestart() {
  SetRequestMode(0, 0);
  SetRequest();
}

void RequestUnitRestartForUpdate(std::uint32_t bootMode) {
  SetRequestMode(1, bootMode);
  SetRequest();
}

std::optional<std::uint32_t> RequestedUpdateBootMode() {
  std::uint32_t* mode = RequestMode();
  if (mode == nullptr) return std::nullopt;
  return mode[0] == 1 ? std::optional<std::uint32_t>(mode[1]) : std::nullopt;
}

bool UnitRestartRequested() { return WaitForUnitRestartRequest(0); }

bool WaitForUnitRestartRequest(std::uint32_t timeoutMs) {
  const kernel::Handle event = RequestEvent();
  return event != kernel::kNoHandle && kernel::WaitForObject(event, timeoutMs) == kernel::kWaitObject0;
}

void ClearUnitRestartRequest() {
  SetRequestMode(0, 0);
  const kernel::Handle event = RequestEvent();
  if (event != kernel::kNoHandle) kernel::ResetEvent(event);
}

}  // namespace win
