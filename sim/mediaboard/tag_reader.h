#pragma once
// The tags (album, artist, title), the length and the cover of a music file, read with TagLib.
// A file whose tags do not read gives none; a cover that does not decode gives no cover; each
// with a line in the board's log.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/devices/media_state.h"

namespace sim::mediaboard {

struct MusicTags {
  std::optional<std::string> album, artist, title;  // UTF-8; absent: the file has no such tag
  std::uint32_t seconds = 0;
  std::optional<devices::media::Cover> cover;
};

MusicTags ReadMusicTags(const std::string& hostPath);

}  // namespace sim::mediaboard
