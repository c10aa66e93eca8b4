#include <string>

#include "corvane/app_windows.h"
#include "corvane/corvane_dlg.h"
#include "corvane/launcher_shared.h"
#include "corvane/program_table.h"
#include "corvane/programs/init_ok_wait.h"
#include "framework/debug_out.h"
#include "platform/kernel/event.h"
#include "platform/kernel/process.h"
#include "platform/win/window.h"

namespace {

// A process that would not run is ended, and its slot emptied as if it had never been created.
void AbandonProcess(AppSlot& slot) {
  if (slot.Process != kernel::kNoHandle && slot.Process != kernel::kInvalidHandle) {
    kernel::TerminateProcess(slot.Process, 1);
    kernel::CloseHandle(slot.Process);
  }
  if (slot.Thread != kernel::kNoHandle && slot.Thread != kernel::kInvalidHandle) kernel::CloseHandle(slot.Thread);
  slot.Process = kernel::kNoHandle;
  slot.Thread = kernel::kNoHandle;
  slot.ProcessId = 0;
  slot.ThreadId = 0;
  slot.StartedIndex = 0;
}

}  // namespace

namespace CCorvaneDlg {

int AppResume(unsigned program, std::u16string_view title) {
  AppSlot* slot = SlotOf(program);
  if (!slot) return 0;
  LauncherShared& shared = Launcher();
  // A set left over from an earlier program must not end this program's handshake.
  if (program != PROGRAM_NAVIGATION) kernel::ResetEvent(shared.Objects.InitOk);

  if (kernel::ResumeThread(slot->Thread) == kernel::kResumeFailed) {
    AbandonProcess(*slot);
    DebugOut(u"CCorvaneDlg::AppResume --ResumeThread fail!!!\r\n");
    return 0;
  }
  if (program == PROGRAM_NAVIGATION) {
    slot->Ready = 1;
    return 0;
  }
  if (AwaitInitOk(*slot, program) != InitOkOutcome::Set) return 0;
  slot->Ready = 1;

  const win::Hwnd window = win::FindWindowByName(APP_WINDOW_CLASS, title);
  if (window == win::kNoWindow) {
    DebugOut(u"CCorvaneDlg::AppResume Get APP" + DebugNumber(program) + u" HWND fail!!!\r\n");
    return 0;
  }
  slot->Window = window;
  slot->Event = kernel::CreateEvent(title, kernel::ResetMode::Auto, false);
  ParkAppWindow(window);
  return 1;
}

}  // namespace CCorvaneDlg
