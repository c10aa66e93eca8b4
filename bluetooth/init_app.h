#pragma once
// BlueTooth's InitApp: the image packs, the English texts, the display library's shared objects, the
// skin and its rectangles, in the order the program starts.
#include <cstdint>

namespace bluetooth {

inline constexpr const char* BT_PACK_PATH = "\\NandStore\\VRN\\Skin\\BlueTooth.pak";
inline constexpr const char* BT_DYNAMIC_PACK_PATH = "\\NandStore\\VRN\\Skin\\Dynamic_Red.pak";
inline constexpr std::uint32_t BT_DYNAMIC_PACK_OFFSET = 0xC00000;  // image slot 1 in the image map

// What the start-up obtains from the display library and keeps for the life of the process.
struct BtDisplayObjects {
  std::uint32_t DrawingMutex = 0;  // obtained, never taken: BlueTooth paints without it
  std::uint32_t SyncEvent = 0;
  std::uint32_t BackgroundBuffer = 0;
  std::uint32_t SysSaveEvent = 0;
};
BtDisplayObjects& DisplayObjects();

// Always 1.
int InitApp();

}  // namespace bluetooth
