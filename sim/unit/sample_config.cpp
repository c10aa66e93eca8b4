/*
 * Fills a zeroed SystemConfig and returns its raw bytes as a file image.
 */
#include "sim/unit/sample_config.h"

#include <algorithm>
#include <cstring>

#include "framework/comm_map_layout.h"

namespace unitsim {

std::vector<std::uint8_t> SampleSystemConfig() {
  SystemConfig config{};
  // The view carries no terminator; the zeroed rest of the array ends the path.
  std::copy(kSampleNaviPath.begin(), kSampleNaviPath.end(), config.NaviPath);
  config.FlagWord = SYSFLAG_DEFAULT | SYSFLAG_NAVI_PATH_VALID;
  config.DisplayLevel = DISPLAY_LEVEL_MAX;
  std::vector<std::uint8_t> bytes(sizeof config);
  std::memcpy(bytes.data(), &config, sizeof config);
  return bytes;
}

}  // namespace unitsim
