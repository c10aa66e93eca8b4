#pragma once
// The program's link to the microcontroller and the launcher: "IRC1:", the shared "CommMapFile", the
// program's named event and the display library's shared objects, opened at start-up and kept for
// the life of the program.

#include <cstdint>
#include <span>
#include <string_view>

#include "framework/comm_map_layout.h"
#include "framework/program_shell.h"
#include "platform/devices/device.h"
#include "platform/kernel/handle.h"

inline constexpr std::u16string_view INIT_OK_EVENT_NAME = u"InitOK";

struct CommLinkState {
  devices::DeviceHandle Irc1 = devices::kInvalidDevice;  // invalid when the device did not open
  kernel::Handle CommMapHandle = kernel::kNoHandle;
  CommMapFile* CommMap = nullptr;                           // the 4,096-byte view, mapped for reading and writing
  kernel::Handle ProgramEvent = kernel::kNoHandle;          // auto-reset, named by the window title
  kernel::Handle WaitObjects[MAX_EXTRA_WAIT_OBJECTS] = {};  // the program's further wait objects
  std::size_t WaitObjectCount = 0;
  kernel::Handle InitOkEvent = kernel::kNoHandle;
  kernel::Handle SyncEvent = kernel::kNoHandle;     // the display library's answer to a hide
  kernel::Handle DrawingMutex = kernel::kNoHandle;  // the display library's one drawing lock
};

CommLinkState& CommLink();

// Opens the link: "IRC1:" (a failure is one debug line, and the program runs without it), the shared
// memory "CommMapFile" and the program's named event (a failure of either shows a message box and
// gives 0: the program must not start), the program's further wait objects; then starts the
// receive thread and, where the program has them, the storage-card scan and "InitOK". 1 on success.
int InitCommLink();

// Writes one McuCommand to "IRC1:" in one write of exactly its bytes; the result is not looked at,
// so without a link the command is lost silently.
void WriteMcuCommand(std::span<const std::uint8_t> command);

// Creates or opens the auto-reset event "InitOK" and sets it: the launcher's start-up wait for this
// program ends.
void SignalInitOk();

// Opens "InitOK" (auto-reset, not set) once and keeps it in CommLink().InitOkEvent; the programs'
// start-up opens it before its other objects, and SignalInitOk uses it.
kernel::Handle OpenInitOkEvent();

// Back to the state before the start, for tests (the handles belong to the test's unit).
void ResetCommLink();
