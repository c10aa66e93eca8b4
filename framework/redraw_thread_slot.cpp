#include "framework/redraw_thread_slot.h"

#include <memory>
#include <mutex>

#include "framework/ui_show_thread.h"

namespace {

struct Slot {
  RedrawSlotState state;
  // Held while the current thread is replaced, stopped, woken or suspended: the window thread's
  // Suspend never meets a thread that the receive thread is deleting.
  std::mutex lock;
  std::unique_ptr<CUiShowThread> current;
};

Slot& TheSlot() {
  static Slot slot;
  return slot;
}

}  // namespace

RedrawSlotState& RedrawSlot() { return TheSlot().state; }

void StartRedrawThread(std::uint32_t switchTrace) {
  Slot& slot = TheSlot();
  std::lock_guard<std::mutex> guard(slot.lock);
  // The launcher can show a program that is shown already: the old thread ends before the new one.
  if (slot.current) slot.current->Stop();
  slot.current.reset();
  slot.current = std::make_unique<CUiShowThread>(switchTrace);
}

void StopRedrawThread() {
  Slot& slot = TheSlot();
  std::lock_guard<std::mutex> guard(slot.lock);
  if (slot.current) slot.current->Stop();
  slot.current.reset();
}

void WakeRedrawThread() {
  Slot& slot = TheSlot();
  std::lock_guard<std::mutex> guard(slot.lock);
  if (slot.current) slot.current->Wake();
}

int SuspendRedrawThread() {
  Slot& slot = TheSlot();
  std::lock_guard<std::mutex> guard(slot.lock);
  return slot.current ? slot.current->Suspend() : 0;
}

int ResumeRedrawThread() {
  Slot& slot = TheSlot();
  std::lock_guard<std::mutex> guard(slot.lock);
  return slot.current ? slot.current->Resume() : 0;
}

bool HasRedrawThread() {
  Slot& slot = TheSlot();
  std::lock_guard<std::mutex> guard(slot.lock);
  return slot.current != nullptr;
}
