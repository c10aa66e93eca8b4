/*
 * Creates a program's process suspended, so that nothing in it runs until AppResume resumes the
 * thread kept in the slot.
 */
#include <string>

#include "corvane/corvane_dlg.h"
#include "corvane/hex_text.h"
#include "corvane/launcher_shared.h"
#include "framework/debug_out.h"
#include "platform/kernel/process.h"

namespace CCorvaneDlg {

int AppLoading(std::u16string_view path, unsigned program, std::uint32_t imageMap) {
  AppSlot* slot = SlotOf(program);
  if (!slot) return 0;
  if (slot->StartedIndex != 0) return 1;

  kernel::StartOptions options;
  options.suspended = true;
  kernel::ProcessInfo started;
  if (!kernel::StartProcess(path, HexText(imageMap), options, &started)) {
    DebugOut(u"CCorvaneDlg::AppLoading --CreateProcess fail!!!\r\n");
    return 0;
  }
  slot->Process = started.process;
  slot->Thread = started.thread;
  slot->ProcessId = started.processId;
  slot->ThreadId = started.threadId;
  // Set only once the process exists: a nonzero index makes a second call return 1 without
  // creating another process.
  slot->StartedIndex = program;
  return 1;
}

}  // namespace CCorvaneDlg
