/*
 * Writes the launcher's messages to the programs into the shared map, and writes nothing while no
 * map is set. Hide commands and switch notices go through PostControlBlock, which sends the master
 * config along; the ModeNotice is written directly. Only SendHideToApp also wakes the program and
 * waits for its answer.
 */
#include "corvane/mailboxes.h"

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "corvane/launcher_shared.h"
#include "framework/control_block.h"
#include "framework/debug_out.h"
#include "platform/kernel/event.h"
#include "platform/kernel/wait.h"
#include "platform/pixbase/switch_trace.h"

namespace {

void PostControlBlock(std::uint32_t kind, std::uint32_t command) {
  LauncherShared& shared = Launcher();
  if (shared.CommMap) PostMailbox(shared.CommMap->PublishedConfig, shared.MasterConfig, {kind, command});
}

bool IsHideableProgram(unsigned program) {
  switch (program) {
    case PROGRAM_SETTING:
    case PROGRAM_TUNER:
    case PROGRAM_BLUETOOTH:
    case PROGRAM_MOVIX:
    case PROGRAM_DEMO: return true;
    default: return false;
  }
}

}  // namespace

void PostModeNotice(std::uint8_t skinIndex, ModeCode newCode, ModeCode previousCode) {
  CommMapFile* map = Launcher().CommMap;
  if (!map) return;
  ModeNotice notice{};
  notice.NewModeCode = newCode;
  notice.SkinIndex = skinIndex;
  notice.PreviousModeCode = previousCode;
  // The display library reads the first word as one: write the zeros after it first, then it.
  auto* bytes = reinterpret_cast<std::uint8_t*>(&map->Notice);
  // Copies everything after the first four bytes; the head follows separately.
  std::memcpy(bytes + 4, reinterpret_cast<const std::uint8_t*>(&notice) + 4, sizeof notice - 4);
  std::uint32_t head = 0;
  std::memcpy(&head, &notice, sizeof head);
  static_assert(MODE_NOTICE_OFFSET % alignof(std::uint32_t) == 0);
  // The release store makes the bytes after the head visible to a reader that loads the new head
  // with acquire. The atomic access needs the alignment asserted above.
  std::atomic_ref(*reinterpret_cast<std::uint32_t*>(bytes)).store(head, std::memory_order_release);
}

void PostSwitchNotice(ProgramIndex program, ModeCode code) {
  PostControlBlock(MAILBOX_KIND_SWITCH_NOTICE, ShowCommand(program, code));
}

int SendHideToApp(unsigned program) {
  LauncherShared& shared = Launcher();
  const AppSlot* slot = SlotOf(program);
  if (!IsHideableProgram(program) || !slot || !AppSlotHasEvent(*slot)) return 0;

  // Clears an answer left over from an earlier hide that timed out. It must come before the
  // command is posted, or it could erase the new answer.
  kernel::ResetEvent(shared.SyncEvent);
  PostControlBlock(MAILBOX_KIND_COMMAND, HideCommand(static_cast<ProgramIndex>(program)));
  kernel::SetEvent(slot->Event);

  std::vector<kernel::Handle> answers = {shared.SyncEvent};
  // The process joins the wait only with a usable handle, always at index 1. Without it, a program
  // that has died is noticed only by the timeout.
  if (slot->Process != kernel::kNoHandle && slot->Process != kernel::kInvalidHandle) answers.push_back(slot->Process);
  const std::uint32_t result = kernel::WaitForAny(answers, HIDE_ANSWER_TIMEOUT_MS);
  pixbase::MarkLauncherStep(pixbase::SWITCH_HIDE_ANSWERED);
  if (result == kernel::kWaitObject0) return 1;
  const std::u16string number = DebugNumber(program);
  if (result == kernel::kWaitObject0 + 1) {
    DebugOut(u"[Corvane] SendHideToApp--APP" + number + u" has ended!!!\r\n");
  } else {
    DebugOut(u"[Corvane] SendHideToApp--APP" + number + u" did not answer!!!\r\n");
  }
  return 0;
}
