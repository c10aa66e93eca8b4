/*
 * Makes or fetches the launcher's event handles and builds the wait list from them. MapBspArgs
 * fills entry 0 and CreateLauncherEvents entries 1 to 3, so both must run before the event thread
 * copies the list.
 */
#include "corvane/launcher_events.h"

#include "corvane/launcher_shared.h"
#include "framework/comm_link.h"
#include "framework/debug_out.h"
#include "platform/kernel/bsp_args.h"
#include "platform/kernel/event.h"
#include "platform/pixbase/shared_objects.h"

namespace {

// Auto-reset, initially not set: a wait that the event satisfies also clears it, so one signal
// does not wake the thread repeatedly.
kernel::Handle CreateAutoResetEvent(std::u16string_view name) {
  return kernel::CreateEvent(name, kernel::ResetMode::Auto, false);
}

}  // namespace

int MapBspArgs() {
  LauncherObjects& objects = Launcher().Objects;
  objects.BspArgs = kernel::MapBspArgs();
  if (!objects.BspArgs) {
    DebugOut(u"[CCorvaneDlg]::BSP Common Argument Are VirtualCopy failed!\r\n");
    return 0;
  }
  objects.WaitObjects[WAIT_MCU_FRAME] = kernel::BspFrameEvent();
  return 1;
}

void CreateLauncherEvents() {
  LauncherShared& shared = Launcher();
  LauncherObjects& objects = shared.Objects;
  objects.InitOk = CreateAutoResetEvent(INIT_OK_EVENT_NAME);
  objects.SdCardRemoved = CreateAutoResetEvent(SDCARD_REMOVED_EVENT_NAME);
  objects.SysSaveEvent = SysSave_CreateEvent();
  objects.WaitObjects[WAIT_SYS_SAVE] = objects.SysSaveEvent;
  objects.WaitObjects[WAIT_CARD_REMOVED] = objects.SdCardRemoved;
  // Copies the handle's present value; a queue opened later would not reach the list.
  objects.WaitObjects[WAIT_BT_QUEUE] = shared.BtQueue;
  objects.NaviPrepareForeground = CreateAutoResetEvent(NAVI_PREPARE_FOREGROUND_EVENT_NAME);
  objects.NaviPrepareBackground = CreateAutoResetEvent(NAVI_PREPARE_BACKGROUND_EVENT_NAME);
}
