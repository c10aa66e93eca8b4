/*
 * Waits on InitOK and the process handle together, so that a program that ends in its start-up is
 * noticed then and not only when the bound runs out. The bound is read from the registry for each
 * wait.
 */
#include "corvane/programs/init_ok_wait.h"

#include <optional>
#include <vector>

#include "corvane/launcher_shared.h"
#include "framework/debug_out.h"
#include "platform/fs/registry.h"
#include "platform/kernel/wait.h"

std::uint32_t InitOkTimeoutMs() {
  const std::optional<fs::RegistryKey> key = fs::RegistryKey::Open(LAUNCHER_SETTINGS_KEY);
  std::uint32_t timeout = INIT_OK_TIMEOUT_DEFAULT_MS;
  // The 10000 ms set above stand when the key does not open.
  if (key) key->ReadDword(INIT_OK_TIMEOUT_VALUE, timeout);
  return timeout;
}

InitOkOutcome AwaitInitOk(const AppSlot& slot, unsigned program) {
  // InitOK has to come first: the cases below go by position, with kWaitObject0 for the event and
  // + 1 for the process.
  std::vector<kernel::Handle> objects = {Launcher().Objects.InitOk};
  if (slot.Process != kernel::kNoHandle && slot.Process != kernel::kInvalidHandle) objects.push_back(slot.Process);
  const std::uint32_t result = kernel::WaitForAny(objects, InitOkTimeoutMs());
  const std::u16string app = u"CCorvaneDlg::AppResume APP" + DebugNumber(program);
  switch (result) {
    case kernel::kWaitObject0: return InitOkOutcome::Set;
    case kernel::kWaitObject0 + 1:
      DebugOut(app + u" ended before InitOK!!!\r\n");
      return InitOkOutcome::Ended;
    case kernel::kWaitTimeout:
      DebugOut(app + u" InitOK timeout!!!\r\n");
      return InitOkOutcome::TimedOut;
    default:
      DebugOut(app + u" InitOK wait fail!!!\r\n");
      return InitOkOutcome::Failed;
  }
}
