#include <cstring>

#include "corvane/comm_map_file.h"
#include "corvane/config/launcher_commands.h"
#include "corvane/config/launcher_notices.h"
#include "corvane/corvane_dlg.h"
#include "corvane/display_escape.h"
#include "corvane/image_maps.h"
#include "corvane/launcher_devices.h"
#include "corvane/launcher_event_thread.h"
#include "corvane/launcher_events.h"
#include "corvane/launcher_shared.h"
#include "corvane/mcu_frame.h"
#include "corvane/navi/navi_start.h"
#include "corvane/program_table.h"
#include "corvane/programs/app_start.h"
#include "corvane/skin/backgrounds.h"
#include "corvane/skin/skin_packs.h"
#include "corvane/start_up/launcher_fonts.h"
#include "corvane/start_up/touch_calibration_backup.h"
#include "corvane/start_up/upgrade_folders.h"
#include "corvane/start_up_failure.h"
#include "corvane/system_config.h"
#include "framework/bt_queue.h"
#include "platform/kernel/clock.h"
#include "platform/pixbase/shared_objects.h"
#include "platform/win/platform_calls.h"

namespace {

// The platform call that ends the start-up; its role lies outside the suite.
constexpr std::uint32_t kStartUpDoneCall[] = {0, 0x40B, 0, 0};
// The pause after [F1 00], before the next command.
constexpr std::uint32_t kAfterUpgradeNoticeMs = 10;

int OpenSharedMemory() {
  switch (OpenCommMapFile()) {
    case CommMapOpen::CreateFailed: return FailStartUp(u"CreateFileMapping Failed!");
    case CommMapOpen::MapFailed: return FailStartUp(u"MapViewOfFile failed!");
    case CommMapOpen::Mapped: break;
  }
  // The master copy starts from what +0x800 holds; the file, read over it, then decides.
  LauncherShared& shared = Launcher();
  std::memcpy(&shared.MasterConfig, &shared.CommMap->PublishedConfig, sizeof shared.MasterConfig);
  return 1;
}

void StartResidentApps() {
  for (const ProgramIndex program : RESIDENT_START_ORDER) StartApp(program);
}

// The end of the start-up: the microcontroller is told that the suite runs, and first, when the
// Bluetooth module's firmware upgrade was left unfinished, that too.
void TellStartUpDone() {
  if (Launcher().MasterConfig.FlagWord & SYSFLAG_BT_UPGRADE_PENDING) {
    SendMcuCommand(MCU_CMD_BT_UPGRADE_UNFINISHED);
    kernel::Sleep(kAfterUpgradeNoticeMs);
  }
  SendMcuCommand(MCU_CMD_START_UP_DONE);
}

}  // namespace

namespace CCorvaneDlg {

int OnInitDialog() {
  LauncherShared& shared = Launcher();
  shared.State = LauncherState{};
  shared.BtQueue = OpenBtQueue(kernel::QueueEnd::Read);
  PrepareBackgrounds();
  shared.Objects.DrawingMutex = G2D_CreateMutex();
  shared.SyncEvent = DD_CreateSynEvent();
  for (SkinPackEntry& entry : shared.Skins.SkinPackTable) entry = SkinPackEntry{};

  if (!OpenSharedMemory() || !OpenImageMaps()) return 0;
  LoadSystemConfig();
  LoadSkinPacks();
  LoadBackground(shared.MasterConfig.BackgroundIndex);
  if (!MapBspArgs()) return 0;
  CreateLauncherEvents();
  for (AppSlot& slot : shared.Slots) slot = AppSlot{};

  OpenLauncherDevices();
  StartSpiLink();
  StartResidentApps();
  AddLauncherFonts();
  // The event thread waits from here on; no frame comes before the link is started below, so every
  // object a frame needs exists by then.
  SetLauncherEventHandlers({.OnMcuFrame = &OnMcuFrame,
                            .OnSysSave = &OnSysSave,
                            .OnCardRemoved = &OnCardRemoved,
                            .OnBtQueueMessage = &ExecuteBtQueueMessage});
  UseNaviStart();
  StartLauncherEventThread();
  DisplayEscape(win::kEscapeBeforeLink, 0);
  SpiSdmaRx();
  BackupTouchCalibration();
  shared.State.UpgradeOverride = ScanUpgradeFolders();
  StartMcuFrames();
  shared.State.Processes.BootCount = EnumerateProc(shared.State.Processes);
  DisplayEscape(win::kEscapeStartUpDone, 0);
  win::PlatformCall(kStartUpDoneCall[0], kStartUpDoneCall[1], kStartUpDoneCall[2], kStartUpDoneCall[3]);
  TellStartUpDone();
  return 1;
}

}  // namespace CCorvaneDlg
