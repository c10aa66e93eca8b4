#pragma once
// The main menu's edit mode in the open panel: holding an icon (a paint between 500 and 1000 ms
// after the press) or moving the pen more than 20 pixels starts a drag; the dragged icon follows
// the pen, and hovering it over another slot for more than 490 ms swaps the two positions and
// saves the order. The displaced icon glides to the freed slot, the released one back into its slot.

#include <cstdint>

namespace setting {

inline constexpr std::uint32_t HOLD_MIN_MS = 500;   // excluded
inline constexpr std::uint32_t HOLD_MAX_MS = 1000;  // excluded
inline constexpr std::int32_t DRAG_DISTANCE = 20;   // more than this starts a drag
inline constexpr std::uint32_t HOVER_SWAP_MS = 490; // more than this swaps
inline constexpr std::int32_t HOVER_INSET = 25;
inline constexpr int GLIDE_LAST_STEP = 5;

// The hold and distance checks of a paint. With the pen up the hover and the drag end. True when the
// pen lies on the pressed panel button or a drag runs (the playing source's mark is then hidden).
bool CheckHoldAndDistance();

// Sets DragIconPos from the pen for the dragged icon (its centre on the pen).
void FollowPen();

// The hover test and the swap of a paint while a drag runs.
void HoverAndSwap();

// Where a glide step draws: target + (source - target) x (1 - 0.2 n), truncated toward zero.
std::int32_t GlidePoint(std::int32_t source, std::int32_t target, int step);

}  // namespace setting
