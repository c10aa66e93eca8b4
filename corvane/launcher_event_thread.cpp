/*
 * Runs one worker thread that sleeps on the launcher's four wait objects plus a stop event and
 * turns each wake into a handler call. The start copies the handlers and the wait list into the
 * thread, which then reads neither from the shared state, so both must be complete beforehand. One
 * lock covers setting handlers, starting and stopping, and the stop holds it until the thread has
 * ended; a handler must therefore not call these functions.
 */
#include "corvane/launcher_event_thread.h"

#include <array>
#include <memory>
#include <mutex>

#include "corvane/bt_queue_reader.h"
#include "corvane/launcher_shared.h"
#include "framework/debug_out.h"
#include "platform/kernel/event.h"
#include "platform/kernel/thread.h"
#include "platform/kernel/wait.h"

namespace {

struct EventThread {
  std::mutex lock;  // the start and the stop
  LauncherEventHandlers handlers;
  kernel::Handle stop = kernel::kNoHandle;  // after the four objects: ends the thread
  // Set from a successful start until the stop, even if the thread ended itself after a failed
  // wait; until then another start returns 0.
  std::unique_ptr<kernel::Thread> thread;
};

EventThread& Worker() {
  static EventThread worker;
  return worker;
}

void HandleWake(const LauncherEventHandlers& handlers, std::size_t object) {
  switch (object) {
    case WAIT_MCU_FRAME:
      if (handlers.OnMcuFrame) handlers.OnMcuFrame();
      break;
    case WAIT_SYS_SAVE:
      if (handlers.OnSysSave) handlers.OnSysSave();
      break;
    case WAIT_CARD_REMOVED:
      if (handlers.OnCardRemoved) handlers.OnCardRemoved();
      break;
    case WAIT_BT_QUEUE: {
      LauncherCommand message;
      // The read stands left of the && so that it runs without a handler too.
      if (ReadBtQueueMsg(&message) && handlers.OnBtQueueMessage) handlers.OnBtQueueMessage(message);
      break;
    }
    default: break;
  }
}

// A failed wait fails again at once on the same objects: the thread ends instead of spinning.
std::uint32_t LauncherEventThread(LauncherEventHandlers handlers, std::array<kernel::Handle, LAUNCHER_WAIT_OBJECTS + 1> objects) {
  for (;;) {
    const std::uint32_t result = kernel::WaitForAny(objects, kernel::kInfinite);
    // Indices 0 to 3 are the launcher's objects and 4 is the stop event; a result above that is no
    // object and counts as a failed wait.
    if (result == kernel::kWaitObject0 + LAUNCHER_WAIT_OBJECTS) return 0;
    if (result >= kernel::kWaitObject0 + LAUNCHER_WAIT_OBJECTS) {
      DebugOut(u"[Corvane] LauncherEventThread--WaitForMultipleObjects fail!!!\r\n");
      return 1;
    }
    HandleWake(handlers, result - kernel::kWaitObject0);
  }
}

}  // namespace

void SetLauncherEventHandlers(const LauncherEventHandlers& handlers) {
  EventThread& worker = Worker();
  std::lock_guard guard(worker.lock);
  worker.handlers = handlers;
}

int StartLauncherEventThread() {
  EventThread& worker = Worker();
  std::lock_guard guard(worker.lock);
  if (worker.thread) return 0;
  worker.stop = kernel::CreateEvent(u"", kernel::ResetMode::Manual, false);
  if (worker.stop == kernel::kNoHandle) return 0;
  std::array<kernel::Handle, LAUNCHER_WAIT_OBJECTS + 1> objects{};
  const LauncherObjects& launcher = Launcher().Objects;
  for (std::size_t i = 0; i < LAUNCHER_WAIT_OBJECTS; ++i) objects[i] = launcher.WaitObjects[i];
  objects[LAUNCHER_WAIT_OBJECTS] = worker.stop;
  auto thread = std::make_unique<kernel::Thread>();
  // Copied under the lock: handlers set later take effect only at the next start.
  const LauncherEventHandlers handlers = worker.handlers;
  if (!thread->Start([handlers, objects](std::stop_token) { return LauncherEventThread(handlers, objects); }, true)) {
    return 0;
  }
  thread->SetPriority(kernel::kPriorityNormal);
  thread->Resume();
  worker.thread = std::move(thread);
  return 1;
}

void StopLauncherEventThread() {
  EventThread& worker = Worker();
  std::lock_guard guard(worker.lock);
  if (!worker.thread) return;
  kernel::SetEvent(worker.stop);
  // The thread still waits on the stop event, so its handle is closed only after the join.
  worker.thread->Join();
  worker.thread.reset();
  kernel::CloseHandle(worker.stop);
  worker.stop = kernel::kNoHandle;
}
