#pragma once
// The steps of the latest program switch with the time each was reached, kept for the unit in the
// section "PIXBASE_SWITCH_TRACE", so that a reader outside the programs (a benchmark, the soak)
// can tell where a slow switch lost its time. The launcher opens a trace when a frame makes it
// switch programs and writes its own steps; the program that comes writes when it took its show
// and when its redraw thread began its first paint; the first frame it shows is the screen's
// FramesOfFront (screen.h). Times are CLOCK_MONOTONIC nanoseconds (std::chrono::steady_clock), 0
// for a step not reached. A step keeps the time it was first reached.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pixbase {

enum SwitchStep : std::uint32_t {
  SWITCH_FRAME_TAKEN,    // the launcher's event thread took the frame
  SWITCH_DECIDED,        // its rules are applied: the switch begins with the hide
  SWITCH_HIDE_ANSWERED,  // the program in front answered its hide (or none was sent)
  SWITCH_NOTICE_POSTED,  // the skin is in the image map and the ModeNotice written
  SWITCH_SHOW_POSTED,    // the switch notice written (the program's event is set next)
  SWITCH_SHOW_TAKEN,     // the program's receive thread took its show
  SWITCH_PAINT_STARTED,  // its new redraw thread called the paint dispatcher
  SWITCH_STEPS
};

struct SwitchTrace {
  std::uint32_t serial = 0;  // counts the switches opened in the unit; 0 before the first
  std::uint8_t modeCode = 0;  // the ModeCode switched to
  std::uint8_t program = 0;   // the ProgramIndex switched to
  std::int64_t atNs[SWITCH_STEPS] = {};
};

// The launcher: opens the trace of a switch to `program` for `modeCode`, whose frame it took at
// `frameTakenNs`; the decision is now. Its later steps are written until the show is posted.
void OpenSwitchTrace(std::uint8_t program, std::uint8_t modeCode, std::int64_t frameTakenNs);
// The launcher's steps after the decision; nothing when this process has no open trace.
void MarkLauncherStep(SwitchStep step);
// The program's show taken: the serial of the trace it belongs to (0 when none is open for this
// program), which its first paint passes to MarkFirstPaint.
std::uint32_t MarkShowTaken(std::uint8_t program);
void MarkFirstPaint(std::uint32_t serial);

SwitchTrace ReadSwitchTrace();

std::int64_t SwitchClockNs();

// A switch as a reader outside the programs sees it: from `sentNs` (when the frame was sent) to
// the first frame shown while `program` is registered in front for `modeCode`, and the parts
// between, each ending at the step it names, in the order of their times (SWITCH_STEPS names the
// first frame shown). The parts are there only when the trace is the one of this switch.
struct SwitchPart {
  std::uint32_t step;
  double ms;
};
struct SwitchTiming {
  double totalMs = 0;
  std::vector<SwitchPart> parts;
};

// Waits, sleeping until each frame is shown, for the first frame of the switch sent at `sentNs`;
// nothing when it was not shown within `timeoutMs`.
std::optional<SwitchTiming> AwaitSwitchShown(std::int64_t sentNs, std::uint8_t program, std::uint8_t modeCode,
                                             std::uint32_t timeoutMs);

// Waits for a frame numbered after `afterFrame` (a ScreenFrameNumber the reader took before it sent
// its frame) shown while `program` is registered in front for `modeCode`: true when one was shown
// within `timeoutMs`. Unlike AwaitSwitchShown it also sees a screen whose run of frames began
// before the frame was sent: a program that returns to the code of its last frames after codes on
// which it painted nothing continues that run (FramesOfFront), whose first frame is older.
bool AwaitFrameOf(std::uint8_t program, std::uint8_t modeCode, std::uint32_t afterFrame, std::uint32_t timeoutMs);

// "launcher took the frame 0.2, rules 0.1, ..., first frame 3.0" (ms).
std::string DescribeSwitchParts(const SwitchTiming& timing);
const char* SwitchStepName(std::uint32_t step);

}  // namespace pixbase
