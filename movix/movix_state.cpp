/*
 * Holds the shared state and the handles as process-wide objects made on first use, whichever
 * caller comes first.
 */
#include "movix/movix_state.h"

namespace movix {

MovixState& Movix() {
  static MovixState* state = new MovixState;  // never destroyed: the threads may run at exit
  return *state;
}

MovixHandles& Handles() {
  static MovixHandles handles;
  return handles;
}

void ResetMovixState() {
  Movix() = MovixState{};
  MovixHandles& handles = Handles();
  if (handles.Camera != devices::kInvalidDevice) devices::CloseDevice(handles.Camera);
  handles = MovixHandles{};
}

void SetInitialState() {
  MovixState& state = Movix();
  // Set aside because the assignment below resets every word, the config copy included.
  const SystemConfig config = state.Config;
  state = MovixState{};
  state.Config = config;
  state.MediaStatus[0x48] = 0;
}

}  // namespace movix
