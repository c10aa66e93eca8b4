#pragma once
// The library's copy of the board's state: refreshed from the receive area whenever its sequence
// counter has moved, under one lock, so the calls of several threads see one whole state.
#include <functional>

#include "platform/devices/media_state.h"

namespace sorbel {

// Maps the receive area when it is there and not mapped yet.
void MapArea();

// Runs `use` with the current state (empty without an area or a whole state), under the lock.
void WithState(const std::function<void(const devices::media::State&)>& use);

}  // namespace sorbel
