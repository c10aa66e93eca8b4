// The text of the calibration result in the registry.
#include <charconv>
#include <string>

#include "platform/fs/utf.h"
#include "platform/win/touch_calibration.h"

namespace win {

// Coordinates are joined by a comma and points by one space, so (1, 2) and (-3, 4) start the text
// as "1,2 -3,4".
std::u16string FormatCalibrationData(const std::array<CalibrationPoint, kCalibrationTargets>& points) {
  std::string text;
  for (const CalibrationPoint& point : points) {
    if (!text.empty()) text += ' ';
    text += std::to_string(point.x) + ',' + std::to_string(point.y);
  }
  return fs::ToUtf16(text);
}

std::optional<std::array<CalibrationPoint, kCalibrationTargets>> ParseCalibrationData(std::u16string_view text) {
  const std::string narrow = fs::ToUtf8(text);
  std::array<CalibrationPoint, kCalibrationTargets> points{};
  const char* p = narrow.data();
  const char* end = narrow.data() + narrow.size();
  for (std::size_t i = 0; i < kCalibrationTargets; ++i) {
    // The increment runs only when p is before the end. Exactly one space is taken, since
    // from_chars skips no blanks itself.
    if (i > 0 && (p == end || *p++ != ' ')) return std::nullopt;
    auto x = std::from_chars(p, end, points[i].x);
    if (x.ec != std::errc() || x.ptr == end || *x.ptr != ',') return std::nullopt;
    auto y = std::from_chars(x.ptr + 1, end, points[i].y);
    if (y.ec != std::errc()) return std::nullopt;
    p = y.ptr;
  }
  // Text left after the last point makes the whole value invalid, even a single trailing space.
  if (p != end) return std::nullopt;
  return points;
}

}  // namespace win
