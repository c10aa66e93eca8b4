#include "framework/receive_frame_thread.h"

#include <cstring>
#include <memory>
#include <vector>

#include "framework/app_state.h"
#include "framework/comm_link.h"
#include "framework/control_block.h"
#include "framework/program_shell.h"
#include "framework/redraw_thread_slot.h"
#include "platform/kernel/event.h"
#include "platform/kernel/mutex.h"
#include "platform/kernel/thread.h"
#include "platform/kernel/wait.h"
#include "platform/pixbase/surfaces.h"
#include "platform/pixbase/switch_trace.h"
#include "platform/pixbase/text_texture.h"

namespace {

ReceiveState& State() {
  static ReceiveState state;
  return state;
}

std::unique_ptr<kernel::Thread>& ThreadObject() {
  static std::unique_ptr<kernel::Thread> thread;
  return thread;
}

// Byte 0 + 1 bytes of the record: all of it at most.
void CopyFrame(const CommMapFile& map, McuStateRecord& copy) {
  const std::size_t length = std::size_t{map.McuState.LengthMinusOne} + 1;
  std::memcpy(&copy, &map.McuState, length);
}

// The launcher waits for the SyncEvent; it comes only after the redraw thread has ended and the
// display objects are released, so that no paint of the hidden program follows the answer.
void HideProgram(const ProgramShell& program) {
  CommLinkState& link = CommLink();
  StopRedrawThread();
  // Demo paints on its window thread under the DrawingMutex: it ends its painting under it.
  const bool locked = program.HidesUnderDrawingMutex && link.DrawingMutex != kernel::kNoHandle &&
                      kernel::WaitForObject(link.DrawingMutex, kernel::kInfinite) != kernel::kWaitFailed;
  if (program.Hooks.OnHide) program.Hooks.OnHide();
  DD_ReleaseAllObjects();
  kernel::SetEvent(link.SyncEvent);
  if (locked) kernel::ReleaseMutex(link.DrawingMutex);
  DD_ReleaseAllTexture();
}

void ShowProgram(const ProgramShell& program, const CommMapFile& map) {
  const std::uint32_t switchTrace = pixbase::MarkShowTaken(program.Index);
  if (DD_GetInitState() == 0) DD_Init(App().MainWindow);
  ReceiveState& state = State();
  CopyPublishedConfig(map, state.ConfigCopy, program.ConfigCopyBytes);
  if (program.Hooks.OnShow) program.Hooks.OnShow(state.ConfigCopy);
  if (program.HasRedrawThread) StartRedrawThread(switchTrace);
}

// A wake of the program's event.
void TakeWake(const ProgramShell& program, CommMapFile& map) {
  ReceiveState& state = State();
  CopyFrame(map, state.Frame);

  if (program.TakesAppCommands) {
    AppCommandBlock command{};
    if (TakeAppCommandBlock(map, program.Index, &command)) {
      if (program.Hooks.OnAppCommand) program.Hooks.OnAppCommand(command.CommandWord, map.AppCommandConfig);
      // The launcher sets the event once for each command, but two sets before this wake are one
      // wake: a show written meanwhile is taken now, not left for the next frame.
      const ControlBlock head = ReadMailboxHead(map.PublishedConfig);
      if (!(head.KindWord & MAILBOX_PENDING) || CommandProgram(head.CommandWord) != program.Index) return;
    }
  }

  ControlBlock command{};
  if (TakeControlBlock(map, program.Index, &command)) {
    if (IsHideCommand(command.CommandWord)) {
      HideProgram(program);
      return;  // the frame's ModeCode is not handled and the redraw thread is not woken
    }
    if (IsShowCommand(command.CommandWord)) ShowProgram(program, map);
  }

  if (program.Hooks.OnFrame) program.Hooks.OnFrame(state.Frame);
  WakeRedrawThread();
}

}  // namespace

ReceiveState& Received() { return State(); }

std::uint32_t ReceiveFrameThread(std::stop_token stop) {
  const ProgramShell& program = CurrentProgram();
  CommLinkState& link = CommLink();
  std::vector<kernel::Handle> objects = {link.ProgramEvent};
  objects.insert(objects.end(), link.WaitObjects, link.WaitObjects + link.WaitObjectCount);
  for (;;) {
    const std::uint32_t woken = kernel::WaitForAny(objects, kernel::kInfinite);
    if (stop.stop_requested() || woken == kernel::kWaitFailed || !link.CommMap) return 0;
    const std::uint32_t index = woken >= kernel::kWaitAbandoned0 ? woken - kernel::kWaitAbandoned0 : woken;
    if (index == 0) {
      TakeWake(program, *link.CommMap);
    } else if (index < objects.size() && program.Hooks.OnWaitObject) {
      program.Hooks.OnWaitObject(index - 1);
    }
  }
}

void StartReceiveFrameThread(int priority) {
  auto& thread = ThreadObject();
  if (thread) return;
  thread = std::make_unique<kernel::Thread>();
  thread->Start(ReceiveFrameThread, true);
  thread->SetPriority(priority);
  thread->Resume();
}

void StopReceiveFrameThread() {
  auto& thread = ThreadObject();
  if (!thread) return;
  thread->RequestStop();
  kernel::SetEvent(CommLink().ProgramEvent);
  thread->Join();
  thread.reset();
}

void ResetReceiveState() { State() = ReceiveState{}; }
