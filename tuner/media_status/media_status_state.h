#pragma once
// The media status screen's own state between paints: the code whose texts the slots hold. The
// clock cache and the animation frame are those the renderers share (radio_state.h).

#include <cstdint>

#include "framework/shared_word.h"

namespace tuner {

struct MediaStatusState {
  SharedWord<std::uint8_t> LastStatusCode;
};

MediaStatusState& MediaStatus();

}  // namespace tuner
