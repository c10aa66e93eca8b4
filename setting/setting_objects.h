#pragma once
// The shared objects Setting makes at start-up and keeps for its life: the display library's
// DrawingMutex, SyncEvent and SysSaveEvent, and the unit's background buffer.

#include <cstdint>

#include "framework/shared_word.h"
#include "platform/kernel/handle.h"

namespace setting {

struct SettingObjects {
  SharedWord<kernel::Handle> SysSaveEvent;
  SharedWord<kernel::Handle> DrawingMutex;
  SharedWord<kernel::Handle> SyncEvent;
  SharedWord<std::uint32_t> BackgroundBuffer;
};

SettingObjects& Objects();
void ResetSettingObjects();

}  // namespace setting
