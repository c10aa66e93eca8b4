/*
 * Widens 8-bit atlas indexes into the 16-bit window, turns window rows into colours and a mask,
 * and lays them over the pixels beneath. The mask written by PresentIndexRow has the form
 * ComposeRow selects by, so the two must agree on 0xFFFF and 0.
 */
#include "platform/pixbase/osd_rows.h"

#include <cstddef>

#include "platform/pixbase/osd_window.h"
#include "platform/pixbase/pixel_lanes.h"
#include "platform/pixbase/screen_size.h"

namespace pixbase {

// ComposeRow has no loop for leftover pixels; another width would carry its last step past the
// row.
static_assert(kScreenWidth % kLanes == 0, "the rows go in whole lanes");

void CopyIndexes(const std::uint8_t* from, std::uint16_t* to, int count) {
  const auto n = static_cast<std::size_t>(count > 0 ? count : 0);
  std::size_t i = 0;
  for (; i + kLanes <= n; i += kLanes) StoreLanes(to + i, __builtin_convertvector(LoadByteLanes(from + i), Lanes));
  for (; i < n; ++i) to[i] = from[i];
}

void CopyIndexesKeepingZero(const std::uint8_t* from, std::uint16_t* to, int count) {
  const auto n = static_cast<std::size_t>(count > 0 ? count : 0);
  std::size_t i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    const ByteLanes bytes = LoadByteLanes(from + i);
    // Ones where the byte is 0: those lanes keep the window's pixel, and since the byte adds no
    // bits there, a plain OR joins both.
    const Lanes keep = ~NonZeroMask(bytes);
    StoreLanes(to + i, __builtin_convertvector(bytes, Lanes) | (LoadLanes(to + i) & keep));
  }
  for (; i < n; ++i)
    if (from[i] != 0) to[i] = from[i];
}

RowCover PresentIndexRow(const std::uint16_t* indexes, const std::uint16_t* colours, std::uint16_t* pixels,
                         std::uint16_t* mask) {
  int covered = 0;
  for (int i = 0; i < kScreenWidth; ++i) {
    const std::uint16_t index = indexes[i];
    const std::uint16_t opaque = index == kOsdTransparent ? 0 : 0xFFFF;
    mask[i] = opaque;
    // kOsdTransparent has low byte 255, so the lookup stays inside the table and the zero mask
    // then drops that colour.
    pixels[i] = colours[index & 0xFF] & opaque;
    covered += opaque & 1;
  }
  if (covered == 0) return RowCover::None;
  return covered == kScreenWidth ? RowCover::Full : RowCover::Part;
}

void ComposeRow(const std::uint16_t* under, const std::uint16_t* osd, const std::uint16_t* mask, std::uint16_t* out) {
  for (std::size_t i = 0; i < std::size_t(kScreenWidth); i += kLanes) {
    const Lanes opaque = LoadLanes(mask + i);
    StoreLanes(out + i, (LoadLanes(osd + i) & opaque) | (LoadLanes(under + i) & ~opaque));
  }
}

}  // namespace pixbase
