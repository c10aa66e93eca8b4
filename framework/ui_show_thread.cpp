/*
 * Paints the program's screen from a thread of its own. ThreadRun waits for the wake event or its
 * time-out, compares the live ModeCode with the program's own, and then either calls the paint
 * hook or pauses. Wake is the way in for other threads, and the file's counter goes up and down
 * with each loop that starts and ends.
 */
#include "framework/ui_show_thread.h"

#include <atomic>

#include "framework/comm_link.h"
#include "framework/debug_out.h"
#include "framework/program_shell.h"
#include "framework/redraw_thread_slot.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/event.h"
#include "platform/kernel/thread.h"
#include "platform/kernel/wait.h"
#include "platform/pixbase/switch_trace.h"

namespace {

std::atomic<std::uint32_t> running{0};

// The ModeCode the unit shows now: byte 1 of the McuStateRecord, straight from the shared view.
ModeCode LiveModeCode() {
  CommMapFile* map = CommLink().CommMap;
  if (!map) return 0;
  // The byte lies in a shared view, so it is read atomically. Relaxed order is enough, as no other
  // data is read on the strength of it.
  return std::atomic_ref<std::uint8_t>(map->McuState.ModeCode).load(std::memory_order_relaxed);
}

}  // namespace

CUiShowThread::CUiShowThread(std::uint32_t switchTrace)
    : CAppThread(0, true), wake_(kernel::CreateEvent(u"", kernel::ResetMode::Auto, false)), switchTrace_(switchTrace) {
  Resume();
}

// Stopping cannot be left to the base destructor: by then wake_ is destroyed and the overrides of
// this class no longer apply.
CUiShowThread::~CUiShowThread() { Stop(); }

void CUiShowThread::Wake() { kernel::SetEvent(wake_.get()); }

void CUiShowThread::WakeUp() { Wake(); }

std::uint32_t CUiShowThread::RunningCount() { return running.load(); }

std::uint32_t CUiShowThread::ThreadRun() {
  running.fetch_add(1);
  kernel::SetThreadRealtimePriority(kernel::CurrentThreadId(), REDRAW_PRIORITY);
  const ProgramShell& program = CurrentProgram();
  while (PassBoundary()) {
    // A frame or the time-out: both lead on.
    kernel::WaitForObject(wake_.get(), REDRAW_WAKE_TIMEOUT_MS);
    // Asked again because a stop can arrive during the wait, and no paint should follow it.
    if (!PassBoundary()) break;
    if (IsOwnModeCode(program, LiveModeCode())) {
      if (program.Pacing == RedrawPacing::CountPasses) RedrawSlot().PaintPassCount.fetch_add(1);
      if (switchTrace_ != 0) {
        pixbase::MarkFirstPaint(switchTrace_);
        switchTrace_ = 0;
      }
      if (program.Hooks.PaintCurrentScreen) program.Hooks.PaintCurrentScreen();
      // A stop or a suspension need not wait for the settle.
      if (program.Pacing == RedrawPacing::SleepAfterPaint) PauseFor(REDRAW_SETTLE_MS);
    } else {
      if (!program.ForeignModeCodeLine.empty()) DebugOut(program.ForeignModeCodeLine);
      PauseFor(REDRAW_FOREIGN_PAUSE_MS);
    }
  }
  running.fetch_sub(1);
  return 0;
}
