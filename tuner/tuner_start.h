#pragma once
// Tuner's start-up (InitApp, on the window thread before InitCommLink) and what it keeps for the
// life of the process.

#include <cstdint>

#include "framework/comm_map_layout.h"
#include "framework/shared_word.h"
#include "platform/kernel/handle.h"

namespace tuner {

inline constexpr const char* TUNER_PACK_PATH = "\\NandStore\\VRN\\Skin\\Tuner_Red.pak";
inline constexpr const char* DYNAMIC_PACK_PATH = "\\NandStore\\VRN\\Skin\\Dynamic_Red.pak";
inline constexpr std::uint32_t DYNAMIC_PACK_OFFSET = 0xC00000;  // slot 1's region in the image map
inline constexpr std::uint32_t NO_LANGUAGE = 255;

struct StartState {
  kernel::Handle SysSaveEvent = kernel::kNoHandle;
  kernel::Handle DrawingMutex = kernel::kNoHandle;  // obtained, never taken: Tuner paints without it
  kernel::Handle SyncEvent = kernel::kNoHandle;
  SharedWord<std::uint32_t> BackgroundBuffer;
  SharedWord<std::uint32_t> LoadedLanguage{NO_LANGUAGE};  // whose texts are in the TextTable
  SystemConfig ConfigCopy{};  // the first 420 bytes of the published SystemConfig, taken on each show
};

StartState& Started();

// The image packs, the shared objects, the skin and its rectangles, "InitOK", the media-board
// library and the background buffer, in that order. 1.
int InitApp();

}  // namespace tuner
