#include "corvane/app_commands.h"

#include "corvane/launcher_shared.h"
#include "framework/control_block.h"
#include "framework/debug_out.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/event.h"
#include "platform/kernel/wait.h"

namespace {

// True while the command last written is pending and its program can still take it.
bool PreviousCommandWaits(const CommMapFile& map) {
  const AppCommandBlock head = ReadMailboxHead(map.AppCommandConfig);
  if (!(head.KindWord & MAILBOX_PENDING)) return false;
  const AppSlot* slot = SlotOf(CommandProgram(head.CommandWord));
  return slot && AppSlotCanAnswer(*slot);
}

// The programs tell nothing when they take a command but the cleared bit, so the launcher looks
// at it every few milliseconds while one is pending, and never longer than the time-out.
void AwaitPreviousCommandTaken(const CommMapFile& map) {
  const std::uint32_t start = kernel::TickCount();
  while (PreviousCommandWaits(map)) {
    if (kernel::TickCount() - start >= APP_COMMAND_TAKE_TIMEOUT_MS) {
      const std::uint32_t command = ReadMailboxHead(map.AppCommandConfig).CommandWord;
      DebugOut(u"[Corvane] AppCommandBlock--APP" + DebugNumber(CommandProgram(command)) +
               u" did not take its command!!!\r\n");
      return;
    }
    kernel::Sleep(APP_COMMAND_TAKE_POLL_MS);
  }
}

// Writes the command with an image of the master copy carrying `flagWord`, then sets the
// addressed program's event.
void PostAppCommand(std::uint32_t command, std::uint32_t flagWord) {
  LauncherShared& shared = Launcher();
  if (!shared.CommMap) return;
  AwaitPreviousCommandTaken(*shared.CommMap);
  SystemConfig image = shared.MasterConfig;
  image.FlagWord = flagWord;
  PostMailbox(shared.CommMap->AppCommandConfig, image, {MAILBOX_KIND_COMMAND, command});
  if (const AppSlot* slot = SlotOf(CommandProgram(command)); slot && AppSlotHasEvent(*slot)) {
    kernel::SetEvent(slot->Event);
  }
}

void SendAnsweredAvCommand(std::uint32_t command) {
  const kernel::Handle sync = Launcher().SyncEvent;
  kernel::ResetEvent(sync);
  PostAppCommand(command, Launcher().MasterConfig.FlagWord);
  kernel::WaitForObject(sync, AV_ANSWER_TIMEOUT_MS);
}

}  // namespace

void SendAvStop() { SendAnsweredAvCommand(APP_CMD_AV_STOP); }

void SendAvChannel(std::uint32_t channel) {
  SendAnsweredAvCommand(AvChannelCommand(static_cast<std::uint8_t>(channel & 0xFFu)));
}

void SendAvVideoRequest() { PostAppCommand(APP_CMD_AV_VIDEO_REQUEST, Launcher().MasterConfig.FlagWord); }

void SendBtCommand(std::uint32_t command, std::uint32_t flagWord) { PostAppCommand(command, flagWord); }
