/*
 * Stores the card's new state first and only then tells the programs, through a posted
 * WM_DEVICECHANGE broadcast and, on removal, a named event. A request for the present state, or a
 * store that fails, returns before either notice is sent.
 */
#include "platform/win/storage_card.h"

#include "platform/fs/card.h"
#include "platform/kernel/event.h"
#include "platform/kernel/unique_handle.h"
#include "platform/win/message_targets.h"
#include "platform/win/win_log.h"

namespace win {
namespace {

constexpr std::u16string_view kRemovedEventName = u"SDCARD_REMOVED";

}  // namespace

bool SetStorageCardInserted(bool inserted) {
  if (fs::CardInserted() == inserted) {
    detail::DebugLine(inserted ? "storage card inserted already" : "storage card removed already");
    return true;
  }
  if (!fs::SetCardInserted(inserted)) {
    detail::DebugLine("storage card state cannot be stored");
    return false;
  }
  const DeviceBroadcastVolume header{sizeof(DeviceBroadcastVolume), DBT_DEVTYP_VOLUME, 0, 0, 0, 0};
  detail::PostWithPayload(kBroadcast, WM_DEVICECHANGE, inserted ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE, 0,
                          &header, sizeof header);
  if (!inserted) {
    // A failure here costs only a debug line: the state is stored and the broadcast posted by now,
    // so the function still returns true.
    kernel::UniqueHandle removed(kernel::CreateEvent(kRemovedEventName, kernel::ResetMode::Auto, false));
    if (!removed || !kernel::SetEvent(removed.get())) detail::DebugLine("\"SDCARD_REMOVED\" cannot be set");
  }
  detail::DebugLine(inserted ? "storage card inserted" : "storage card removed");
  return true;
}

}  // namespace win
