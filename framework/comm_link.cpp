/*
 * Opens the program's connections at start-up and keeps their handles in one static CommLinkState,
 * which the other functions here read or fill on demand. InitCommLink goes through them in a fixed
 * order and starts the receive thread only once they are in place. Only the section and the named
 * event can stop the start; a missing device leaves the rest working.
 */
#include "framework/comm_link.h"

#include <string>

#include "framework/app_state.h"
#include "framework/debug_out.h"
#include "framework/receive_frame_thread.h"
#include "framework/sd_card_scan.h"
#include "platform/devices/device_codes.h"
#include "platform/kernel/error.h"
#include "platform/kernel/event.h"
#include "platform/kernel/section.h"
#include "platform/pixbase/shared_objects.h"
#include "platform/win/message_box.h"

namespace {

CommLinkState& State() {
  static CommLinkState state;
  return state;
}

// The box ends the start-up: no caption, the plain OK style; the program ends once it is closed.
int FailStart(std::u16string_view text) {
  win::ShowMessageBox(win::kNoWindow, text, u"", win::MB_OK);
  return 0;
}

void OpenMcuLink(CommLinkState& link) {
  // A failed open leaves Irc1 invalid, which is the value WriteMcuCommand tests before it writes.
  link.Irc1 = devices::OpenDevice(devices::kMcuLinkDevice);
  if (link.Irc1 != devices::kInvalidDevice) return;
  const std::u16string device(devices::kMcuLinkDevice);
  DebugOut(u"Error " + DebugNumber(kernel::LastError()) + u" opening device '" + device + u"' \r\n");
}

// A section of another size under the name would be mapped as it is, and the blocks at +0x800 and
// beyond would lie outside it: that counts as a failed mapping.
CommMapFile* MapCommMapFile(kernel::Handle section) {
  if (kernel::SectionSize(section) < COMM_MAP_BYTES) return nullptr;
  return static_cast<CommMapFile*>(kernel::MapSection(section));
}

}  // namespace

CommLinkState& CommLink() { return State(); }

int InitCommLink() {
  CommLinkState& link = State();
  const ProgramShell& program = CurrentProgram();
  OpenMcuLink(link);

  link.CommMapHandle = kernel::CreateSection(COMM_MAP_NAME, COMM_MAP_BYTES);
  if (link.CommMapHandle == kernel::kNoHandle) return FailStart(u"CreateFileMapping Failed!");
  link.CommMap = MapCommMapFile(link.CommMapHandle);
  if (!link.CommMap) {
    // A section without a view is of no use, so its handle is given back and the state shows none.
    kernel::CloseHandle(link.CommMapHandle);
    link.CommMapHandle = kernel::kNoHandle;
    return FailStart(u"MapViewOfFile failed!");
  }

  link.ProgramEvent = kernel::CreateEvent(program.Title, kernel::ResetMode::Auto, false);
  if (link.ProgramEvent == kernel::kNoHandle) return FailStart(u"Create IRCOM_EVENT failed!!");

  if (program.Hooks.OpenWaitObjects) {
    link.WaitObjectCount = program.Hooks.OpenWaitObjects(std::span<kernel::Handle>(link.WaitObjects));
    // The count is the hook's own report; the cap keeps it within the WaitObjects array for
    // whoever loops over it.
    if (link.WaitObjectCount > MAX_EXTRA_WAIT_OBJECTS) link.WaitObjectCount = MAX_EXTRA_WAIT_OBJECTS;
  }
  link.SyncEvent = DD_CreateSynEvent();
  link.DrawingMutex = G2D_CreateMutex();

  StartReceiveFrameThread(program.ReceivePriority);
  if (program.Card == CardScan::AtStartAndArrival) StartSdCardScan();
  // With InitOkAt::FirstActivation the signal comes later instead, from OnActivate in the window
  // procedure.
  if (program.InitOk == InitOkAt::EndOfCommLink) SignalInitOk();
  return 1;
}

void WriteMcuCommand(std::span<const std::uint8_t> command) {
  const devices::DeviceHandle link = State().Irc1;
  if (link == devices::kInvalidDevice || command.empty()) return;
  devices::WriteDevice(link, command.data(), static_cast<std::uint32_t>(command.size()), nullptr);
}

kernel::Handle OpenInitOkEvent() {
  CommLinkState& link = State();
  // Created at first use, so SignalInitOk works whether or not the start-up opened the event
  // before. A failed creation leaves kNoHandle, and the next call tries again.
  if (link.InitOkEvent == kernel::kNoHandle) {
    link.InitOkEvent = kernel::CreateEvent(INIT_OK_EVENT_NAME, kernel::ResetMode::Auto, false);
  }
  return link.InitOkEvent;
}

void SignalInitOk() { kernel::SetEvent(OpenInitOkEvent()); }

void ResetCommLink() { State() = CommLinkState{}; }
