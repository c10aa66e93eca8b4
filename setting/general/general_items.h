#pragma once
// What an activated row of the general screen does: an McuCommand, a popup or dialog of tab 1, the
// reset dialog of tab 2, a page request of tab 3, or a Bluetooth option of tab 4 passed to the
// launcher.

#include <cstdint>

namespace setting {

// Tab 1..4, row 1..; a tab or row without an action does nothing.
void SendGeneralItemCommand(std::uint8_t tab, std::uint32_t row);

// [C0 2A n]: n steps through 1, 2, 3 from the number the microcontroller reports.
std::uint8_t NextIndicatorNumber(std::uint8_t indicatorByte);

}  // namespace setting
