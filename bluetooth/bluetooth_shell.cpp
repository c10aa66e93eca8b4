#include "bluetooth/bluetooth_shell.h"

#include "framework/bt_queue.h"
#include "framework/mirror_box_queue.h"
#include "bluetooth/bt_timers.h"
#include "bluetooth/init_app.h"
#include "bluetooth/mirror/mirror_relay.h"
#include "bluetooth/module/module_link.h"
#include "bluetooth/module/recv_ring.h"
#include "bluetooth/program_frame.h"
#include "bluetooth/upgrade/dfu_thread.h"

namespace bluetooth {
namespace {

std::size_t OpenWaitObjects(std::span<kernel::Handle> objects) {
  BluetoothQueues& queues = Queues();
  queues.MirrorBoxQueue = OpenMirrorBoxQueue(kernel::QueueEnd::Read);
  queues.LauncherQueue = OpenBtQueue(kernel::QueueEnd::Write);
  if (queues.MirrorBoxQueue == kernel::kNoHandle || objects.empty()) return 0;
  objects[0] = queues.MirrorBoxQueue;
  return 1;
}

// A touch or key on the mirrored phone screen, relayed to the phone.
void OnWaitObject(std::size_t) {
  MirrorBoxEvent event{};
  if (ReadMirrorBoxMsg(&event)) RelayMirrorBoxEvent(event);
}

}  // namespace

BluetoothQueues& Queues() {
  static BluetoothQueues queues;
  return queues;
}

const ProgramShell BLUETOOTH_SHELL = {
    .Title = u"Bluetooth",
    .Index = PROGRAM_BLUETOOTH,
    .ModeCodes = BLUETOOTH_MODE_CODES,
    .ReceivePriority = 1,
    .ConfigCopyBytes = SYSTEM_CONFIG_PROGRAM_COPY_BYTES,
    .HasRedrawThread = true,
    .Pacing = RedrawPacing::None,
    .ForeignModeCodeLine = {},
    .Card = CardScan::None,
    .InitOk = InitOkAt::FirstActivation,
    .TakesAppCommands = true,
    .HidesUnderDrawingMutex = false,
    .Hooks =
        {
            .BeforeInitApp = AllocateRecvRing,
            .InitApp = [] { InitApp(); },
            .AfterCommLink = OpenModuleLink,
            .FramePoll = FramePoll,
            .OnPenDown = OnPenDown,
            .OnPenUp = OnPenUp,
            .OnPenMove = OnPenMove,
            .OnTimerMessage = OnTimerMessage,
            .OnDeviceChange = OnDeviceChange,
            .PaintCurrentScreen = PaintCurrentScreen,
            .OnShow = OnShow,
            .OnHide = OnHide,
            .OnFrame = OnFrame,
            .OnAppCommand = OnAppCommand,
            .OpenWaitObjects = OpenWaitObjects,
            .OnWaitObject = OnWaitObject,
        },
    .QuitLine = u"[BBT]--APP exit-\r\n",
};

}  // namespace bluetooth
