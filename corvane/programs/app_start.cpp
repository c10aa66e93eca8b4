#include "corvane/programs/app_start.h"

#include "corvane/corvane_dlg.h"
#include "corvane/image_maps.h"
#include "corvane/launcher_shared.h"
#include "corvane/program_table.h"
#include "platform/kernel/wait.h"

int StartApp(unsigned program) {
  const std::u16string_view file = ProgramFile(program);
  if (file.empty()) return 0;
  const AppSlot& slot = *SlotOf(program);
  if (AppSlotCanAnswer(slot)) return 1;
  // A process whose start-up went wrong (it hangs, or has no window) is not waited for again; one
  // that ended is started anew once its slot was emptied (ClearEndedAppSlot).
  if (slot.StartedIndex != 0) return 0;
  // A process that could not be created fails the resume as well, so both are told in the log.
  CCorvaneDlg::AppLoading(file, program, ImgMapFileAddress());
  return CCorvaneDlg::AppResume(program, ProgramTitle(program));
}

int ClearEndedAppSlot(unsigned program) {
  AppSlot* slot = SlotOf(program);
  if (!slot || slot->Process == kernel::kNoHandle || slot->Process == kernel::kInvalidHandle) return 0;
  if (kernel::WaitForObject(slot->Process, 0) != kernel::kWaitObject0) return 0;
  EmptyAppSlot(*slot);
  return 1;
}
