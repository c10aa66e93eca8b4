#pragma once
// What the launcher's operations on the unit's shared state work with, made at start-up and kept
// for the life of the process: the view of "CommMapFile", the master copy of the SystemConfig (the
// launcher's truth, of which the file and the published copies are images), the display library's
// SyncEvent, the read end of "BLUETOOTH_QUEUE_NAME", the program table, the launcher's other kernel
// objects and devices, the skin packs and image maps, the backgrounds and the switching state.

#include "corvane/app_slot.h"
#include "corvane/launcher_objects.h"
#include "corvane/launcher_state.h"
#include "corvane/skin/backgrounds.h"
#include "corvane/skin/skin_packs.h"
#include "framework/comm_map_layout.h"
#include "platform/kernel/handle.h"

struct LauncherShared {
  CommMapFile* CommMap = nullptr;
  SystemConfig MasterConfig{};
  kernel::Handle SyncEvent = kernel::kNoHandle;
  kernel::Handle BtQueue = kernel::kNoHandle;
  AppSlot Slots[PROGRAM_SLOT_COUNT]{};
  LauncherObjects Objects;
  SkinPackState Skins;
  BackgroundState Backgrounds;
  LauncherState State;
};

LauncherShared& Launcher();

// The slot of a ProgramIndex; null outside 1..6.
AppSlot* SlotOf(unsigned program);

// Back to the state before the start-up, for tests. Handles are not closed and the view is not
// unmapped: they belong to the unit the test made.
void ResetLauncherShared();
