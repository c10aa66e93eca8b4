/*
 * Works out where moving parts stand at the next paint, what a seek offset means in time, and
 * which pixels of a picture fall on the screen. Nothing is kept between calls, so an animation
 * runs because the caller stores a result and passes it in again. The seek command and the preview
 * text divide in the same way, so both name the same second for an offset within the bar.
 */
#include "tuner/now_playing/now_playing_motion.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tuner/now_playing/now_playing_state.h"

namespace tuner {
namespace {

// Cuts towards zero, so steps left and right of the rest position mirror each other: 65.9 gives 65
// and -65.9 gives -65.
std::int32_t Trunc(double value) { return static_cast<std::int32_t>(value); }

std::u16string Widen(const char* text) { return std::u16string(text, text + std::strlen(text)); }

}  // namespace

SlideStep NextSlide(std::int32_t offset, bool away, std::int32_t screenWidth) {
  SlideStep step{offset, away, true, false};
  if (offset > 0 && !away) {
    // The steps shrink on the way to rest: 800 gives 555, then 384. The added 5 keeps small
    // offsets moving, and a step past 0 is caught after the branches.
    step.Offset = offset - Trunc(0.3 * offset + 5);
  } else if (offset > 0) {
    step.Offset = offset + Trunc(0.3 * offset + 5);
    if (step.Offset >= screenWidth) step = {-SLIDE_IN_FROM, false, true, false};
    return step;
  } else if (!away) {
    step.Offset = offset - Trunc(0.3 * offset - 5);
    if (step.Offset >= 0) step = {0, false, true, true};
    return step;
  } else {
    // Leaving to the left, -200 gives -265. Once a full screen width is reached, the content is
    // put at the right side and comes in from there.
    step.Offset = offset - Trunc(5 - 0.3 * offset);
    if (std::abs(step.Offset) >= screenWidth) step = {SLIDE_IN_FROM, false, true, false};
    return step;
  }
  if (step.Offset <= 0) step = {0, false, true, true};
  return step;
}

std::int32_t SweepStep(std::int32_t distance) { return distance - Trunc(0.3 * distance + 3); }

std::int32_t RelaxStep(std::int32_t delta) {
  if (delta >= 0) return 0;
  // -100 gives -67; the extra 3 carries the last small distances to 0, and an overshoot such as -1
  // to 2 is cut to 0.
  const std::int32_t next = delta - Trunc(0.3 * delta - 3);
  return next > 0 ? 0 : next;
}

ClockTime SeekTimeAt(std::int32_t totalSeconds, std::int32_t offset) {
  // The product is formed in 64 bits, since a long total times 453 can exceed 32.
  const std::int64_t t = std::int64_t{totalSeconds} * std::clamp(offset, 0, SEEK_BAR_PIXELS) / SEEK_BAR_PIXELS;
  const std::int32_t seconds = static_cast<std::int32_t>(t);
  return {seconds / 3600, (seconds - 3600 * (seconds / 3600)) / 60, seconds % 60};
}

std::array<std::uint8_t, 6> SeekCommand(std::int32_t totalSeconds, std::int32_t offset) {
  const ClockTime at = SeekTimeAt(totalSeconds, offset);
  return {0x40, 0x1F, 0x00, static_cast<std::uint8_t>(at.Hours & 0xFF), static_cast<std::uint8_t>(at.Minutes & 0xFF),
          static_cast<std::uint8_t>(at.Seconds & 0xFF)};
}

std::u16string SeekPreviewText(std::int32_t totalSeconds, std::int32_t offset) {
  const std::int64_t t = std::int64_t{totalSeconds} * offset / SEEK_BAR_PIXELS;
  const int minutes = static_cast<int>((t % 3600) / 60), seconds = static_cast<int>(t % 60);
  char text[40];
  if (totalSeconds >= 3600) {
    // 1630800 is 3600 * 453: 4000 seconds at offset 453 gives 1 hour.
    const int hours = static_cast<int>(std::int64_t{totalSeconds} * offset / 1630800);
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds);
  } else {
    std::snprintf(text, sizeof text, "%02d : %02d", minutes, seconds);
  }
  return Widen(text);
}

std::u16string TimeFieldText(std::int32_t hours, std::int32_t minutes, std::int32_t seconds) {
  char text[40];
  if (hours != 0) {
    std::snprintf(text, sizeof text, "%d : %02d : %02d", hours, minutes, seconds);
  } else {
    std::snprintf(text, sizeof text, "%02d : %02d", minutes, seconds);
  }
  return Widen(text);
}

int CopyCover(std::uint16_t* screen, int width, int height, const std::uint16_t* pixels, int w, int h, int x, int y) {
  if (!screen || !pixels || w <= 0 || h <= 0) return 0;
  const int stride = w;
  const int shown = (w % 2 == 1) ? w - 1 : w;  // an odd width drops its last column
  // At x = -50 the copy starts at source column 50; at x = 700 on an 800-pixel screen it stops
  // before column 100.
  const int firstColumn = std::max(0, -x), lastColumn = std::min(shown, width - x);
  const int firstRow = std::max(0, -y), lastRow = std::min(h, height - y);
  if (firstColumn >= lastColumn || firstRow >= lastRow) return 0;
  const std::size_t bytes = static_cast<std::size_t>(lastColumn - firstColumn) * sizeof(std::uint16_t);
  for (int row = firstRow; row < lastRow; ++row) {
    std::memcpy(screen + static_cast<std::ptrdiff_t>(y + row) * width + x + firstColumn,
                pixels + static_cast<std::ptrdiff_t>(row) * stride + firstColumn, bytes);
  }
  return lastRow - firstRow;
}

}  // namespace tuner
