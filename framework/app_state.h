#pragma once
// The shell's process-wide state, written by the window thread and read by the program's other
// threads without a lock: each field is one word written whole.

#include <cstdint>

#include "framework/program_shell.h"
#include "framework/shared_word.h"
#include "platform/win/messages.h"
#include "platform/win/resources.h"

// A pen point that other threads read: x and y each a word of its own (a reader may see x of one
// pen message and y of the next, as on the unit).
struct SharedPenPoint {
  SharedWord<std::int32_t> x;
  SharedWord<std::int32_t> y;

  PenPoint load() const { return {x.load(), y.load()}; }
  void store(PenPoint point) {
    x.store(point.x);
    y.store(point.y);
  }
};

struct AppState {
  SharedWord<win::Instance> Instance;        // kept from InitInstance
  SharedWord<std::uint32_t> ImgMapFileAddr;  // the image map's address, the start argument
  SharedWord<win::Hwnd> MainWindow;
  SharedWord<std::int32_t> ScreenWidth;     // from the system metrics: 800 on the unit
  SharedWord<std::int32_t> ScreenHeight;    // 480 on the unit
  SharedWord<std::uint32_t> AppActive;      // 1 while the window is active
  SharedPenPoint LastPenPoint;              // of the latest pen message
  SharedPenPoint PenDownPoint;              // of the latest pen-down message, kept apart from the release
  SharedWord<std::uint32_t> InitOkPending;  // InitOkAt::FirstActivation: until the first activation
};

AppState& App();

// Back to the state before the start, for tests.
void ResetAppState();
