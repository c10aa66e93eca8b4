#pragma once
// Demo's process-wide state: the show and the menu (DemoState), the objects it keeps from its
// start-up (DemoObjects). The window thread paints and takes the pen; the receive thread resets the
// show on a show command and stops the painting on a hide. Every field is one word written whole.
#include <cstdint>
#include <cstdio>

#include "framework/comm_map_layout.h"
#include "framework/shared_word.h"
#include "platform/kernel/handle.h"

namespace demo {

struct DemoState {
  SharedWord<std::uint32_t> ShowFrame;       // the next picture, 0..367
  SharedWord<std::uint32_t> ShowLoopPass;    // 0 before the first repeated passage, 1 after it, 2 after the second
  SharedWord<std::uint32_t> FirstFrameHold;  // 1 after a show command: the first picture stays 3000 ms
  SharedWord<std::uint32_t> MenuShown;       // 0 the show runs, 1 the menu is shown
  SharedWord<std::uint32_t> MenuPressed;     // the button (1..3) under the pen at pen down, 0 none
  SharedWord<std::uint32_t> MenuHighlight;   // the button drawn highlighted, 0 none
  SharedWord<std::uint32_t> RedrawFlag;      // 1 while Demo paints; a hide clears it
  SharedWord<std::uint32_t> CurrentScreen;   // kept by SetScreen; the renderer does not look at them
  SharedWord<std::uint32_t> PreviousScreen;
  // The tick count at which the next paint is due: the end of the picture's pause, or the next
  // menu paint. The idle hook paints nothing before it and never sleeps.
  SharedWord<std::uint32_t> NextPaintTick;
  // 1 while the idle hook waits for the DrawingMutex (for a debugger, and for the tests).
  SharedWord<std::uint32_t> WaitingForDrawingMutex;
  // The language and colour theme of the last show.
  SharedWord<std::uint32_t> LanguageIndex;
  SharedWord<std::uint32_t> ColourIndex;
};

struct DemoObjects {
  kernel::Handle SysSaveEvent = kernel::kNoHandle;
  kernel::Handle DrawingMutex = kernel::kNoHandle;
  kernel::Handle SyncEvent = kernel::kNoHandle;
  std::FILE* DataFile = nullptr;  // the picture data, open for the life of the program
};

DemoState& Demo();
DemoObjects& Objects();

// Back to the state before InitApp, for tests; an open data file is closed.
void ResetDemoState();

}  // namespace demo
