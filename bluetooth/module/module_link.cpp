/*
 * Runs the serial link to the module: opening it creates the stop event and a receive thread, and
 * closing it takes them down in the reverse order. The thread waits for a port event, reads what
 * has arrived, passes it to ParseModuleData on its own stack and then wakes the window. Opening
 * and closing share one LinkThread with that thread, whose counter and id are atomic because other
 * threads may read them.
 */
#include "bluetooth/module/module_link.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "bluetooth/bt_state.h"
#include "bluetooth/mirror/hid_area_table.h"
#include "bluetooth/module/handshake.h"
#include "bluetooth/module/module_port.h"
#include "bluetooth/module/parse_module_data.h"
#include "bluetooth/module/recv_ring.h"
#include "framework/app_state.h"
#include "framework/comm_link.h"
#include "framework/debug_out.h"
#include "platform/devices/serial_port.h"
#include "platform/kernel/event.h"
#include "platform/kernel/thread.h"
#include "platform/kernel/unique_handle.h"
#include "platform/kernel/wait.h"
#include "platform/win/message_queue.h"

namespace bluetooth {
namespace {

struct LinkThread {
  kernel::UniqueHandle stop;
  std::unique_ptr<kernel::Thread> thread;
  std::atomic<std::uint64_t> handled = 0;
  std::atomic<std::uint32_t> threadId = 0;  // of the thread while it runs
};

LinkThread& Link() {
  static LinkThread link;
  return link;
}

// A missing stop event counts as a stop, so the thread cannot run on without a way to end it.
bool Stopping() {
  const kernel::Handle stop = Link().stop.get();
  return stop == kernel::kNoHandle || kernel::WaitForObject(stop, 0) == kernel::kWaitObject0;
}

}  // namespace

std::uint32_t CommRecvTread(std::uintptr_t window) {
  std::vector<std::uint8_t> buffer(RECV_RING_SLOTS);
  const devices::DeviceHandle port = ModulePort();
  for (;;) {
    std::uint32_t events = 0;
    const bool woke = devices::WaitPortEvent(port, &events);
    devices::SetPortEventMask(port, devices::kEventRxChar | devices::kEventCts | devices::kEventDsr);
    std::uint32_t got = 0;
    bool read = false;
    if (woke && (events & devices::kEventRxChar)) {
      std::uint32_t errors = 0;
      devices::PortStatus status;
      devices::ClearPortError(port, &errors, &status);
      // No more than the ring can take: its free space (1023 bytes when it is empty).
      const RecvRing* ring = ProgramRecvRing();
      const std::uint32_t room = ring ? static_cast<std::uint32_t>(RecvRingFree(*ring)) : 0;
      // With 50 bytes queued and room for 30, 30 are read and the other 20 stay in the driver's
      // queue.
      const std::uint32_t want = std::min(status.InQueue, room);
      read = want > 0 && devices::ReadDevice(port, buffer.data(), want, &got);
    }
    // Tested after the wait and before parsing: once a stop is signalled, bytes just read are
    // dropped and no reply handler starts.
    if (Stopping()) return 0;
    if (read && got > 0) {
      ParseModuleData(window, buffer.data(), got);
      Link().handled += got;
      win::PostMessageTo(static_cast<win::Hwnd>(window), WM_BT_WAKE, 0, 0);
    }
  }
}

int OpenModuleLink() {
  if (!OpenPort(u"COM3:", MODULE_BAUD, 8, devices::kOneStopBit, devices::kNoParity)) {
    DebugOut(u"\r\n[Bluetooth] OpenPort COM3 Failed!\r\n");
    return 0;
  }
  LinkThread& link = Link();
  link.stop.reset(kernel::CreateEvent(u"", kernel::ResetMode::Manual, false));
  link.handled = 0;
  const std::uintptr_t window = App().MainWindow;
  link.thread = std::make_unique<kernel::Thread>();
  // The thread is created suspended, so its id and priority are set before it runs its first
  // instruction.
  if (!link.stop || !link.thread->Start([window](std::stop_token) { return CommRecvTread(window); }, true)) {
    DebugOut(u"\r\n[Bluetooth]======Create CommRecvTread Failed!=======\r\n");
    link.thread.reset();
    return 0;
  }
  link.threadId = link.thread->Id();
  link.thread->SetRealtimePriority(248);
  link.thread->Resume();
  LoadHidAreas();
  // A pending module upgrade keeps the module as it is: no handshake. The program's copy of the
  // SystemConfig is still empty at start-up; the bit is read from the one the launcher published.
  const CommMapFile* map = CommLink().CommMap;
  // The link counts as up here, with the thread receiving. Without a map the handshake starts.
  if (map && (map->PublishedConfig.FlagWord & SYSFLAG_BT_UPGRADE_PENDING)) return 1;
  StartHandshake();
  return 1;
}

void StopModuleLink() {
  LinkThread& link = Link();
  if (link.thread) {
    // The event is set before the mask ends the wait, so the woken thread finds the stop
    // signalled.
    kernel::SetEvent(link.stop.get());
    devices::SetPortEventMask(ModulePort(), 0);
    // The thread keeps its own copy of the port handle and tests the stop event, so it must have
    // ended before either is closed.
    link.thread->Join();
    link.threadId = 0;
    link.thread.reset();
  }
  ClosePort();
  link.stop.reset();
}

std::uint64_t ModuleLinkBytesHandled() { return Link().handled.load(); }

std::uint32_t ModuleLinkThreadId() { return Link().threadId.load(); }

}  // namespace bluetooth
