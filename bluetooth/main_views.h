#pragma once
// The views of the main screen by MainView: the phone view (phone/) and the music view (music/).
#include <cstdint>

#include "bluetooth/main_screen.h"

namespace bluetooth {

// The row of a MainView value; null for a value no view has.
const MainViewRow* MainViewRowOf(std::uint8_t mainView);

}  // namespace bluetooth
