#pragma once
// The program's current redraw thread: at most one at a time. The receive thread creates, replaces,
// stops and wakes it; Setting's window thread suspends and resumes it around the touch calibration.

#include <cstdint>

#include "framework/shared_word.h"

struct RedrawSlotState {
  // Tuner and Movix: one more before each paint of the redraw thread (RedrawPacing::CountPasses).
  SharedWord<std::uint32_t> PaintPassCount;
};

RedrawSlotState& RedrawSlot();

// Stops the current redraw thread, if there still is one, and makes a new one current; its first
// paint is marked in the switch trace `switchTrace` (0: none).
void StartRedrawThread(std::uint32_t switchTrace = 0);
// Stops the current redraw thread and waits for its end; nothing when there is none.
void StopRedrawThread();
// Sets the wake event of the current redraw thread, if there is one.
void WakeRedrawThread();
// Pauses the current redraw thread between two paints (1 once it is paused) and lets it go on
// again; 0 when there is none.
int SuspendRedrawThread();
int ResumeRedrawThread();
// True while there is a current redraw thread.
bool HasRedrawThread();
