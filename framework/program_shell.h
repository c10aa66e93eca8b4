#pragma once
// What a program brings to the framework's shell: its names and ModeCodes, the few ways in which
// its shell differs from the others, and the hooks the shell calls. Each program has one
// ProgramShell table; its main starts the shell with it (program_start.h).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "framework/comm_map_layout.h"
#include "platform/kernel/handle.h"
#include "platform/win/messages.h"

// A pen point as the hooks get it: x and y of the pen message, each taken unsigned from its 16 bits
// of the message's position word.
struct PenPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const PenPoint&) const = default;
};

// Whether and when the programs on the storage card are counted.
enum class CardScan {
  None,               // Tuner, BlueTooth, Movix: the card is not looked at
  AtStartAndArrival,  // Setting: at start-up and on every arrival; a removal also forgets the chosen program
  OnArrival,          // Demo: on arrival only
};

// Where "InitOK", the end of the launcher's start-up wait for the program, is set.
enum class InitOkAt {
  InitApp,          // by the program's own InitApp (Setting, Tuner, Movix)
  FirstActivation,  // by the shell when the window is first activated (BlueTooth)
  EndOfCommLink,    // by the shell at the end of InitCommLink (Demo)
};

// What the redraw thread does around each paint.
enum class RedrawPacing {
  None,             // BlueTooth
  SleepAfterPaint,  // Setting: 2 ms after each paint, so that the window and receive threads get the processor
  CountPasses,      // Tuner, Movix: PaintPassCount + 1 before each paint; their animations are timed by it
};

// The program's event is the first object its receive thread waits on; these come after it.
inline constexpr std::size_t MAX_EXTRA_WAIT_OBJECTS = 7;

struct ProgramHooks {
  // On the window thread.
  void (*BeforeInitApp)() = nullptr;  // BlueTooth: right before InitApp (its RecvRing is made)
  void (*InitApp)() = nullptr;  // after the window is shown, before InitCommLink; its result is not looked at
  // BlueTooth: after InitCommLink succeeded (OpenModuleLink); 0 fails InitInstance.
  int (*AfterCommLink)() = nullptr;
  // BlueTooth: the message loop runs it each time the queue is empty, then waits for the next
  // message or the next step of the unit's frame counter, so that it sees every new record.
  void (*FramePoll)() = nullptr;
  void (*OnPenDown)(win::WParam flags, PenPoint point) = nullptr;
  void (*OnPenUp)(win::WParam flags, PenPoint point) = nullptr;
  void (*OnPenMove)(win::WParam flags, PenPoint point) = nullptr;
  void (*OnIdle)() = nullptr;                               // the queue is empty and the window is active (Movix, Demo)
  void (*OnTimerMessage)(std::uint32_t timerId) = nullptr;  // BlueTooth, Movix
  void (*OnDeviceChange)(std::uint32_t message, win::WParam event) = nullptr;  // BlueTooth
  void (*OnDestroy)() = nullptr;  // before the quit is posted (Demo closes its picture data)

  // On the redraw thread, while the live ModeCode is one of the program's own.
  void (*PaintCurrentScreen)() = nullptr;

  // On the receive thread.
  // A show: after the SystemConfig was copied, before the new redraw thread starts. The program
  // resets its screen state and loads its language texts when the language changed.
  void (*OnShow)(const SystemConfig& config) = nullptr;
  // A hide: after the redraw thread ended, before the display objects are released and the
  // launcher is answered. The program resets its screen state.
  void (*OnHide)() = nullptr;
  // Every frame that is not a hide: the program maps the ModeCode to a screen (SetScreen) and
  // refreshes its StatusBlock; the redraw thread is woken after it.
  void (*OnFrame)(const McuStateRecord& frame) = nullptr;
  // BlueTooth and Movix: a command of the AppCommandBlock addressed to the program, with the
  // SystemConfig image that came with it.
  void (*OnAppCommand)(std::uint32_t command, const SystemConfig& image) = nullptr;
  // The program's further wait objects (BlueTooth's mirror-box queue, Movix's navigation events),
  // opened by InitCommLink after the program's event: returns how many it put into `objects`.
  std::size_t (*OpenWaitObjects)(std::span<kernel::Handle> objects) = nullptr;
  // One of them was signalled (index 0 is the first of them).
  void (*OnWaitObject)(std::size_t index) = nullptr;
};

struct ProgramShell {
  std::u16string_view Title;  // the window title, the program's named event, its resource string 1
  ProgramIndex Index;
  std::span<const ModeCode> ModeCodes;  // the ModeCodes the redraw thread paints for, in table order
  int ReceivePriority;                  // of the receive thread, on the platform's 8-level scale
  std::size_t ConfigCopyBytes;          // of the published SystemConfig copied on a show
  bool HasRedrawThread;                 // false: Demo paints from its idle hook
  RedrawPacing Pacing;
  // Written by the redraw thread on each pass that finds a ModeCode of another program; empty: none.
  std::u16string_view ForeignModeCodeLine;
  CardScan Card;
  InitOkAt InitOk;
  bool TakesAppCommands;        // BlueTooth, Movix: the AppCommandBlock at +0xA00
  bool HidesUnderDrawingMutex;  // Demo: its painting on the window thread ends under the DrawingMutex
  ProgramHooks Hooks;
  std::u16string_view QuitLine = u"APP exit\r\n";  // logged when the quit message is taken
};

// The program this process runs: set once by the program's start (or a test) before any of the
// shell's threads run.
void UseProgramShell(const ProgramShell& program);
const ProgramShell& CurrentProgram();

// True when `code` is in the program's own ModeCode list.
bool IsOwnModeCode(const ProgramShell& program, ModeCode code);
