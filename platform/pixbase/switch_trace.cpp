/*
 * Records when the steps of a program switch were reached, in words shared between processes, and
 * turns them into the parts of a measured switch. OpenSwitchTrace clears the times and raises the
 * serial; the Mark functions then fill in one step per call, if it is still 0. MarkShowTaken hands
 * out the serial that MarkFirstPaint must bring back, which ties a paint to its switch. A reader
 * waits on the screen's frames and looks at the trace afterwards.
 */
#include "platform/pixbase/switch_trace.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <utility>

#include "platform/kernel/futex.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/shared_block.h"

namespace pixbase {
namespace {

// The section's words are written by several processes without a lock: each through atomics.
struct TraceSection {
  std::uint32_t serial;
  std::uint32_t target;  // ProgramIndex x 0x100 + ModeCode
  std::int64_t atNs[SWITCH_STEPS];
};

SharedBlock& TraceBlock() {
  static SharedBlock* block = new SharedBlock(u"PIXBASE_SWITCH_TRACE", u"", sizeof(TraceSection));
  return *block;  // never destroyed: other threads may write while the process ends
}

TraceSection* Section() { return static_cast<TraceSection*>(TraceBlock().data()); }

// Local to this process, unlike the section: a process that opened no trace writes no launcher
// steps into another's.
std::atomic<bool>& LauncherTraceOpen() {
  static std::atomic<bool> open{false};
  return open;
}

// The step's first time only.
bool MarkOnce(TraceSection& trace, SwitchStep step) {
  // The exchange succeeds only while the word is 0, so a second mark of the step fails and the
  // earlier time stays.
  std::int64_t unset = 0;
  return std::atomic_ref(trace.atNs[step]).compare_exchange_strong(unset, SwitchClockNs(), std::memory_order_acq_rel);
}

}  // namespace

std::int64_t SwitchClockNs() { return kernel::detail::MonotonicNs(); }

void OpenSwitchTrace(std::uint8_t program, std::uint8_t modeCode, std::int64_t frameTakenNs) {
  TraceSection* trace = Section();
  if (!trace) return;
  const std::int64_t now = SwitchClockNs();
  // Old times must go, since MarkOnce would take one left over as a step already reached.
  for (std::int64_t& at : trace->atNs) std::atomic_ref(at).store(0, std::memory_order_relaxed);
  std::atomic_ref(trace->atNs[SWITCH_FRAME_TAKEN]).store(frameTakenNs, std::memory_order_relaxed);
  std::atomic_ref(trace->atNs[SWITCH_DECIDED]).store(now, std::memory_order_relaxed);
  // Program 3 with mode code 0x12 gives 0x312: shifted right by 8 it is the program, its low byte
  // the code.
  std::atomic_ref(trace->target).store(program * 0x100u + modeCode, std::memory_order_relaxed);
  // Raised last, with release order: whoever acquires the new serial also sees the target and the
  // cleared times.
  std::atomic_ref(trace->serial).fetch_add(1, std::memory_order_release);
  LauncherTraceOpen() = true;
}

void MarkLauncherStep(SwitchStep step) {
  TraceSection* trace = Section();
  if (!trace || !LauncherTraceOpen()) return;
  MarkOnce(*trace, step);
  if (step == SWITCH_SHOW_POSTED) LauncherTraceOpen() = false;
}

std::uint32_t MarkShowTaken(std::uint8_t program) {
  TraceSection* trace = Section();
  if (!trace) return 0;
  const std::uint32_t serial = std::atomic_ref(trace->serial).load(std::memory_order_acquire);
  if (serial == 0 || std::atomic_ref(trace->target).load(std::memory_order_relaxed) >> 8 != program) return 0;
  // Only the first taker gets the serial; a second show on the same trace gets 0, which
  // MarkFirstPaint ignores.
  return MarkOnce(*trace, SWITCH_SHOW_TAKEN) ? serial : 0;
}

void MarkFirstPaint(std::uint32_t serial) {
  TraceSection* trace = Section();
  // A redraw thread that starts after another switch was opened still carries the older serial and
  // must not mark the new trace.
  if (!trace || serial == 0 || std::atomic_ref(trace->serial).load(std::memory_order_acquire) != serial) return;
  MarkOnce(*trace, SWITCH_PAINT_STARTED);
}

SwitchTrace ReadSwitchTrace() {
  SwitchTrace read;
  TraceSection* trace = Section();
  if (!trace) return read;
  read.serial = std::atomic_ref(trace->serial).load(std::memory_order_acquire);
  const std::uint32_t target = std::atomic_ref(trace->target).load(std::memory_order_relaxed);
  read.program = static_cast<std::uint8_t>(target >> 8);
  read.modeCode = static_cast<std::uint8_t>(target);
  for (std::uint32_t step = 0; step < SWITCH_STEPS; ++step) {
    read.atNs[step] = std::atomic_ref(trace->atNs[step]).load(std::memory_order_acquire);
  }
  return read;
}

}  // namespace pixbase

namespace pixbase {
namespace {

double Ms(std::int64_t ns) { return static_cast<double>(ns) / 1e6; }

std::uint16_t FrontOf(std::uint8_t program, std::uint8_t modeCode) {
  return static_cast<std::uint16_t>(program * 0x100u + modeCode);
}

// Waits, sleeping until each frame is shown, until `found(frameNumber, framesOfFront)` holds: those
// frames, or nothing when `timeoutMs` passed first.
template <typename Found>
std::optional<FrontFrames> AwaitFrames(std::uint32_t timeoutMs, const Found& found) {
  const std::int64_t deadline = SwitchClockNs() + std::int64_t{timeoutMs} * 1'000'000;
  for (;;) {
    // Read before the front's frames, so that a frame shown between this read and the wait below
    // counts as one after `seen`.
    const std::uint32_t seen = ScreenFrameNumber();
    const FrontFrames shown = FramesOfFront();
    if (found(seen, shown)) return shown;
    const std::int64_t left = deadline - SwitchClockNs();
    if (left <= 0) return std::nullopt;
    // Rounded up: with 0.4 ms left the wait is 1 ms, not 0, which would make the loop spin.
    WaitForFrameAfter(seen, static_cast<std::uint32_t>(left / 1'000'000 + 1));
  }
}

}  // namespace

const char* SwitchStepName(std::uint32_t step) {
  switch (step) {
    case SWITCH_FRAME_TAKEN: return "launcher took the frame";
    case SWITCH_DECIDED: return "rules";
    case SWITCH_HIDE_ANSWERED: return "hide answered";
    case SWITCH_NOTICE_POSTED: return "skin and notice";
    case SWITCH_SHOW_POSTED: return "show posted";
    case SWITCH_SHOW_TAKEN: return "show taken";
    case SWITCH_PAINT_STARTED: return "paint started";
    default: return "first frame";
  }
}

std::optional<SwitchTiming> AwaitSwitchShown(std::int64_t sentNs, std::uint8_t program, std::uint8_t modeCode,
                                             std::uint32_t timeoutMs) {
  const std::uint16_t front = FrontOf(program, modeCode);
  const std::optional<FrontFrames> found = AwaitFrames(timeoutMs, [&](std::uint32_t, const FrontFrames& shown) {
    // The run must have begun no earlier than the send, or an older picture of the same front
    // would count.
    return shown.appId == front && shown.frames > 0 && shown.sinceNs >= sentNs;
  });
  if (!found) return std::nullopt;
  const FrontFrames& shown = *found;
  SwitchTiming timing;
  timing.totalMs = Ms(shown.sinceNs - sentNs);
  const SwitchTrace trace = ReadSwitchTrace();
  // The total needs no trace, so it is returned without parts. A frame taken before the send means
  // the trace is of an earlier switch.
  if (trace.program != program || trace.modeCode != modeCode || trace.atNs[SWITCH_FRAME_TAKEN] < sentNs) return timing;
  std::vector<std::pair<std::int64_t, std::uint32_t>> reached;
  for (std::uint32_t step = 0; step < SWITCH_STEPS; ++step) {
    if (trace.atNs[step] != 0) reached.emplace_back(trace.atNs[step], step);
  }
  // The first frame is sorted in as step SWITCH_STEPS; equal times fall back on the step number,
  // which keeps the enum's order.
  reached.emplace_back(shown.sinceNs, SWITCH_STEPS);
  std::sort(reached.begin(), reached.end());
  std::int64_t from = sentNs;
  for (const auto& [at, step] : reached) {
    // Sent at 0, taken at 0.2 ms and decided at 0.3 ms give parts of 0.2 and 0.1.
    timing.parts.push_back({step, Ms(at - from)});
    from = at;
  }
  return timing;
}

bool AwaitFrameOf(std::uint8_t program, std::uint8_t modeCode, std::uint32_t afterFrame, std::uint32_t timeoutMs) {
  const std::uint16_t front = FrontOf(program, modeCode);
  return AwaitFrames(timeoutMs, [&](std::uint32_t seen, const FrontFrames& shown) {
           return seen != afterFrame && shown.appId == front;
         }).has_value();
}

std::string DescribeSwitchParts(const SwitchTiming& timing) {
  if (timing.parts.empty()) return "parts not traced";
  std::string text;
  char part[64];
  for (const SwitchPart& p : timing.parts) {
    std::snprintf(part, sizeof part, "%s%s %.1f", text.empty() ? "" : ", ", SwitchStepName(p.step), p.ms);
    text += part;
  }
  return text;
}

}  // namespace pixbase
