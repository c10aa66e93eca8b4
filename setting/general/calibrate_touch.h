#pragma once
// The touch calibration behind tab 1's calibration question: the launcher is told that a
// calibration runs, the platform's calibration screen takes the touch, and the result is copied
// from the touch driver's registry value to "\NandStore\desktop.ini", where the unit reads it at
// its next start.

#include <cstddef>
#include <string_view>

namespace setting {

inline constexpr std::u16string_view DESKTOP_INI_PATH = u"\\NandStore\\desktop.ini";
inline constexpr std::size_t CALIBRATION_TEXT_UNITS = 256;

// Runs on the window thread and returns when the calibration has ended (finished, or cancelled
// with the Escape the launcher sends on a mode change): 1 always. The file is replaced only when a
// calibration text was read; an empty or missing value leaves the previous calibration in place.
int CalibrateTouchScreen();

}  // namespace setting
