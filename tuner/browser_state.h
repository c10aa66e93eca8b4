#pragma once
// The media browser's state that the now-playing screen shares: the folder whose files are
// listed and the tab shown. Written on the window thread, read by the renderers, without a lock.

#include <cstdint>

#include "framework/shared_word.h"

namespace tuner {

// BrowserTab.
inline constexpr std::uint32_t TAB_MUSIC = 1, TAB_PHOTO = 2, TAB_VIDEO = 3, TAB_IPOD = 4;

struct BrowserState {
  SharedWord<std::int32_t> CurrentFolder;  // 0 the medium's root
  SharedWord<std::uint32_t> BrowserTab{TAB_MUSIC};
};

BrowserState& Browser();

}  // namespace tuner
