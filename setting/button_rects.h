#pragma once
// The hit rectangles of Setting's buttons, built once at start-up from the BUTTON1 records: each is
// the record's image at its location, sized by the image pack. The first three of the general, EQ
// and sound sets are 80 x 80 squares on the top edge instead, placed by their x distance to BUTTON1 0.

#include <array>
#include <cstddef>
#include <cstdint>

namespace setting {

// {left, top, right, bottom}; a point is inside when left <= x < right and top <= y < bottom.
struct HitRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  bool operator==(const HitRect&) const = default;
};

bool PointInRect(const HitRect& rect, std::int32_t x, std::int32_t y);

inline constexpr std::int32_t TOP_EDGE_SQUARE = 80;

struct ButtonRectSets {
  std::array<HitRect, 7> DockRects;          // HomeSection BUTTON1 0..6
  std::array<HitRect, 19> PanelRects;        // HomeSection BUTTON1 7..25
  std::array<HitRect, 19> GeneralRects;      // GeneralSection BUTTON1 0..18
  std::array<HitRect, 9> EqRects;            // EqSection BUTTON1 0..8
  std::array<HitRect, 29> SoundRects;        // SoundSection BUTTON1 0..28
  std::array<HitRect, 8> LevelRects;         // LevelSection BUTTON1 0..7
  std::array<HitRect, 16> MarkedKeysRects;   // MarkedKeysSection BUTTON1 0..15
  std::array<HitRect, 12> OptionListRects;   // OptionListSection BUTTON1 0..11
};

ButtonRectSets& ButtonRects();
void ResetButtonRects();

// Writes each BUTTON1 record's image size into the record and builds every rectangle set. A name
// the image pack does not hold has size 0 x 0: its rectangle is empty and no touch hits it (the
// top-edge squares keep their size).
void BuildButtonRects();

// The first rectangle of `rects` that holds the point, as its index; -1 for none.
template <std::size_t N>
int FindRect(const std::array<HitRect, N>& rects, std::int32_t x, std::int32_t y) {
  for (std::size_t i = 0; i < N; ++i) {
    if (PointInRect(rects[i], x, y)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace setting
