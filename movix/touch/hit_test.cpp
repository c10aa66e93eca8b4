/*
 * Finds the button under PenPoint by walking the current screen's rectangles in order and
 * returning the 1-based index of the first hit, or 0. ScreenHit picks the table and the rule for
 * hidden buttons from the screen and the status frames; HitTestMovixButton then applies the
 * picture-reset case and the down bit. The point is not a parameter, so the caller must store it
 * in PenPoint first. An id has a meaning only together with the screen and layout it was found in.
 */
#include "movix/touch/hit_test.h"

#include <span>

#include "movix/movix_skin.h"
#include "movix/movix_state.h"
#include "movix/source_state.h"

namespace movix {
namespace {

// Right and bottom are exclusive, so neighbours sharing an edge never both match: 100 to 200 takes
// x from 100 to 199.
bool Hits(const PixRect& rect, PenPoint point) {
  return rect.left <= point.x && point.x < rect.right && rect.top <= point.y && point.y < rect.bottom;
}

// The first rectangle hit whose id `skipped` does not rule out; a skipped rectangle lets the point
// fall through to the ones after it.
template <typename Skipped>
std::uint32_t FirstHit(std::span<const PixRect> table, PenPoint point, Skipped skipped) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    const auto id = static_cast<std::uint32_t>(i + 1);
    if (Hits(table[i], point) && !skipped(id)) return id;
  }
  return 0;
}
std::uint32_t FirstHit(std::span<const PixRect> table, PenPoint point) {
  return FirstHit(table, point, [](std::uint32_t) { return false; });
}

bool InRange(std::uint32_t id, std::uint32_t first, std::uint32_t last) { return first <= id && id <= last; }

std::uint32_t DiscBarHit(const MovixState& state, const MovixRects& rects) {
  // DispatchTouchDown raises TouchCount only after its own hit test, so a down that finds 0 here
  // hits no button.
  if (state.TouchCount == 0) return 0;
  const StatusBlock& media = state.MediaStatus;
  if (media[0x48] & 0x04) return FirstHit(rects.DvdMenuRects, state.PenPoint);
  const bool ejectShown = media[0x23] & 0x01;
  const bool mode2 = media[0x20] == 2;
  if (AltBarLayout()) {
    // Mode 2 hides ids 12 to 16 here and 13 to 17 in the main bar: the same buttons, numbered one
    // apart.
    return FirstHit(rects.AltBarRects, state.PenPoint, [&](std::uint32_t id) {
      return (id == 4 && !ejectShown) || (mode2 && InRange(id, 12, 16));
    });
  }
  return FirstHit(rects.MainBarRects, state.PenPoint, [&](std::uint32_t id) {
    return (id == 4 && !ejectShown) || (mode2 && InRange(id, 13, 17));
  });
}

std::uint32_t ScreenHit(MovixState& state, MovixRects& rects) {
  switch (state.ScreenKind) {
    case SCREEN_DISC_BAR: return DiscBarHit(state, rects);
    case SCREEN_AV_BAR:
      if (state.TouchCount == 0) return 0;
      [[fallthrough]];
    case SCREEN_AV_NO_VIDEO: {
      const bool ejectShown = state.AuxInputStatus[0x23] & 0x01;
      return FirstHit(rects.AuxBarRects, state.PenPoint, [&](std::uint32_t id) { return id == 4 && !ejectShown; });
    }
    case SCREEN_IPOD_NO_VIDEO:
    case SCREEN_IPOD_BAR: {
      const bool ejectShown = state.MediaStatus[0x23] & 0x01;
      const bool mode2 = state.MediaStatus[0x20] == 2;
      return FirstHit(rects.IpodBarRects, state.PenPoint,
                      [&](std::uint32_t id) { return (id == 4 && !ejectShown) || (mode2 && InRange(id, 10, 15)); });
    }
    case SCREEN_SKIN_PAGE: return FirstHit(rects.SkinPageRects, state.PenPoint);
    case SCREEN_MIRROR_SIDE: return FirstHit(rects.MirrorSideRects, state.PenPoint);
    case SCREEN_MIRROR_BAR:
      // The mirror bar's buttons are the first four of the OSD's, taken anew at every touch.
      for (std::size_t i = 0; i < rects.MirrorBarRects.size(); ++i) rects.MirrorBarRects[i] = RectOf(Skin().Buttons1[i]);
      return FirstHit(rects.MirrorBarRects, state.PenPoint);
    default: return 0;
  }
}

}  // namespace

bool AltBarLayout() {
  const MovixState& state = Movix();
  return state.MediaStatus[0x41] == 2 || state.PictureMode != 0;
}

std::uint32_t SliderButton() { return AltBarLayout() ? 18 : 19; }

std::uint32_t HitTestMovixButton(int down) {
  MovixState& state = Movix();
  // The reset id no longer equals SliderButton, so pressing or moving there starts no drag. On the
  // slider with an item chosen, x = 79 gives 20 and x = 80 still the slider's own id.
  std::uint32_t id = ScreenHit(state, Rects());
  // While a picture setting is chosen, the slider's left end resets it.
  if (state.ScreenKind == SCREEN_DISC_BAR && state.PictureItem != 0 && id == SliderButton() && state.PenPoint.x < 80)
    id = PICTURE_RESET_BUTTON;
  // A miss stays 0 even with down set, so callers can test the result against 0.
  return (down != 0 && id != 0) ? (id | BUTTON_DOWN_BIT) : id;
}

}  // namespace movix
