#pragma once
// The platform's touch-screen calibration.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace win {

// Where the calibration's targets are, in the order they are shown: the centre, then the upper-left,
// lower-left, lower-right and upper-right corners (a tenth of the screen in from its edges).
struct CalibrationPoint {
  int x = 0;
  int y = 0;
  bool operator==(const CalibrationPoint&) const = default;
};
inline constexpr std::size_t kCalibrationTargets = 5;
inline constexpr std::array<CalibrationPoint, kCalibrationTargets> kCalibrationTargetPoints{
    {{400, 240}, {80, 48}, {80, 432}, {720, 432}, {720, 48}}};

// The registry value the result goes to: HKLM "HARDWARE\DEVICEMAP\TOUCH" "CalibrationData", a
// string of the five pressed points in target order, "x,y" each, separated by single spaces
// ("401,239 82,50 79,430 718,433 721,47").
inline constexpr std::u16string_view kTouchKey = u"HARDWARE\\DEVICEMAP\\TOUCH";
inline constexpr std::u16string_view kCalibrationValue = u"CalibrationData";
std::u16string FormatCalibrationData(const std::array<CalibrationPoint, kCalibrationTargets>& points);
std::optional<std::array<CalibrationPoint, kCalibrationTargets>> ParseCalibrationData(std::u16string_view text);

// Runs the calibration on the calling thread: its own window comes to the front (the foreground
// window, topmost) and shows a cross at each target in turn on the unit screen; each pen press
// takes the point for the current target. After the fifth the result is stored and it returns
// true. The Escape key (which the launcher sends to the foreground window) cancels it: false, and
// nothing is stored. The thread's other windows are served meanwhile; the screen shows what it
// showed before once it ends.
bool TouchCalibrate();

// True while a calibration's window is the unit's foreground window (in any process of the unit).
bool TouchCalibrationInFront();

}  // namespace win
