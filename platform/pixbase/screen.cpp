/*
 * Gives access to the screen section shared between processes, and counts the frames shown in it.
 * A writer holding the ScreenLock calls NoteFrameShown, which updates the record of the front
 * program, then advances the frame number and wakes the sleepers. Waiters need no lock, because
 * they touch only that atomic number.
 */
#include "platform/pixbase/screen.h"

#include <atomic>
#include <cstdint>
#include <optional>

#include "platform/kernel/futex.h"
#include "platform/kernel/handle.h"
#include "platform/pixbase/front_registration.h"
#include "platform/pixbase/screen_section.h"

namespace pixbase {
namespace {

SharedBlock& ScreenBlock() {
  static SharedBlock* block = new SharedBlock(u"PIXBASE_SCREEN", u"PIXBASE_SCREEN_LOCK", sizeof(ScreenSection));
  return *block;  // never destroyed: other threads may show while the process ends
}

ScreenSection& Section() { return *static_cast<ScreenSection*>(ScreenBlock().data()); }

std::atomic_ref<std::uint32_t> FrameNumber(ScreenSection& section) { return std::atomic_ref(section.frameNumber); }

}  // namespace

uint16_t* ScreenPixels() { return Section().pixels; }

ScreenLock::ScreenLock() : guard_(ScreenBlock()) {}

ScreenSection& ScreenLock::section() const { return *static_cast<ScreenSection*>(guard_.data()); }

// Frames shown under ids 5, 5, 7 leave framesOfFront at 1, 2, 1, with the start time taken anew at
// the first and third.
void NoteFrameShown() {
  ScreenSection& section = Section();
  const std::uint16_t front = DD_GetRegisterAppId();
  if (section.frontAppId != front) {
    section.frontAppId = front;
    section.framesOfFront = 0;
    section.frontSinceNs = kernel::detail::MonotonicNs();
  }
  ++section.framesOfFront;
  FrameNumber(section).fetch_add(1, std::memory_order_acq_rel);
  kernel::detail::FutexWake(&section.frameNumber);
}

uint32_t ScreenFrameNumber() { return FrameNumber(Section()).load(std::memory_order_acquire); }

FrontFrames FramesOfFront() {
  ScreenLock lock;
  return {static_cast<uint16_t>(lock.section().frontAppId), lock.section().framesOfFront, lock.section().frontSinceNs};
}

bool WaitForFrameAfter(uint32_t seenFrame, uint32_t timeoutMs) {
  ScreenSection& section = Section();
  std::optional<std::int64_t> deadline;
  if (timeoutMs != kernel::kInfinite) deadline = kernel::detail::MonotonicNs() + std::int64_t{timeoutMs} * 1'000'000;
  // Testing for a difference rather than a greater number keeps working when the counter wraps.
  // The frame is looked at before the deadline, so a time-out of 0 still reports a frame already
  // shown.
  while (FrameNumber(section).load(std::memory_order_acquire) == seenFrame) {
    if (deadline && kernel::detail::MonotonicNs() >= *deadline) return false;
    // The futex sleeps only while the word still equals seenFrame, so a frame shown just after the
    // load is not missed; the loop covers wakes without a new frame.
    kernel::detail::FutexWait(&section.frameNumber, seenFrame, deadline);
  }
  return true;
}

}  // namespace pixbase
