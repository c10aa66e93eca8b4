#pragma once
// The unit's storage card: inserting and removing it, as the control command and the boot do.
#include <cstdint>

namespace win {

// The header WM_DEVICECHANGE's lParam points at for the card (a volume): the receiver gets its own
// copy, valid while it handles the message.
struct DeviceBroadcastVolume {
  std::uint32_t size;        // of this header: 20
  std::uint32_t deviceType;  // DBT_DEVTYP_VOLUME
  std::uint32_t reserved;
  std::uint32_t unitMask;
  std::uint16_t flags;
  std::uint16_t padding;
};
static_assert(sizeof(DeviceBroadcastVolume) == 20);

// Inserts or removes the card: "\Storage Card" resolves to the unit root's card/ folder only while
// it is inserted. Then WM_DEVICECHANGE (DBT_DEVICEARRIVAL or DBT_DEVICEREMOVECOMPLETE) is posted to
// every top-level window and, on removal, the named event "SDCARD_REMOVED" is set. A card already
// in that state changes nothing (a debug line). False when the state cannot be stored.
bool SetStorageCardInserted(bool inserted);

}  // namespace win
