#pragma once
// A copy of the touch calibration in "\NandStore\desktop.ini", made once: the unit restores the
// calibration from it when its registry is lost.

#include <cstddef>
#include <string_view>

inline constexpr std::u16string_view DESKTOP_INI_PATH = u"\\NandStore\\desktop.ini";
// The most units of the calibration text the copy holds.
inline constexpr std::size_t CALIBRATION_COPY_UNITS = 256;

// When the file is missing: reads HKLM "HARDWARE\DEVICEMAP\TOUCH" "CalibrationData" and writes its
// UTF-16 text up to the first zero (no byte-order mark, no terminator) as the new file, replacing
// nothing until it is complete. Nothing is written when the value is missing, empty, not a text or
// longer than 256 units (a debug line), so a later start tries again. 0 when the file exists (the
// registry is not read), else 1.
int BackupTouchCalibration();
