#pragma once
// The music view's keys: ids 9-17 and the repeat (21) and shuffle (22) keys.
#include <cstdint>

namespace bluetooth {

void MusicKey(std::uint32_t id);

}  // namespace bluetooth
