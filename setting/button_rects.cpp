/*
 * Turns the skin's button records into hit rectangles kept in one shared set. BuildButtonRects
 * reads names and locations from the skin, writes the image sizes back into the records and fills
 * the sets, so the skin has to be ready first and a later change to it needs another build.
 */
#include "setting/button_rects.h"

#include <span>

#include "platform/pixbase/image_pack.h"
#include "setting/home_skin.h"

namespace setting {
namespace {

ButtonRectSets& State() {
  static ButtonRectSets rects;
  return rects;
}

// Sizes button i from the pack and returns its rectangle at its location.
HitRect SizedRect(SkinIcon& button) {
  int width = 0;
  int height = 0;
  // Both are cleared on failure, whatever the call left in them; left then equals right and
  // PointInRect cannot be true.
  if (Mem_GetUiObjectInfo(button.Name, &width, &height, 0) == 0) width = height = 0;
  button.width = width;
  button.height = height;
  return {button.x, button.y, button.x + width, button.y + height};
}

// rects[k] from buttons[first + k]; with topEdge the first three are the top-edge squares.
template <std::size_t N, std::size_t M>
void Build(std::array<HitRect, N>& rects, std::array<SkinIcon, M>& buttons, std::size_t first, bool topEdge) {
  // With a nonzero `first` the records must reach first + N: the panel set reads 7 + 19 = 26.
  static_assert(N <= M);
  for (std::size_t k = 0; k < N; ++k) {
    SkinIcon& button = buttons[first + k];
    rects[k] = SizedRect(button);
    if (topEdge && k < 3) {
      // With button 0 at x 20, a button at x 100 gets {80, 0, 160, 80}. SizedRect has already run,
      // so the record still receives its image size.
      const std::int32_t left = button.x - buttons[0].x;
      rects[k] = {left, 0, left + TOP_EDGE_SQUARE, TOP_EDGE_SQUARE};
    }
  }
}

}  // namespace

bool PointInRect(const HitRect& rect, std::int32_t x, std::int32_t y) {
  return rect.left <= x && x < rect.right && rect.top <= y && y < rect.bottom;
}

ButtonRectSets& ButtonRects() { return State(); }

// Assigns in place, so references handed out by ButtonRects stay valid and see empty rectangles.
void ResetButtonRects() { State() = ButtonRectSets{}; }

void BuildButtonRects() {
  ButtonRectSets& r = State();
  HomeSkin& skin = Skin();
  Build(r.DockRects, skin.HomeSection.Button1, 0, false);
  Build(r.PanelRects, skin.HomeSection.Button1, 7, false);
  Build(r.GeneralRects, skin.GeneralSection.Button1, 0, true);
  Build(r.EqRects, skin.EqSection.Button1, 0, true);
  Build(r.SoundRects, skin.SoundSection.Button1, 0, true);
  Build(r.LevelRects, skin.LevelSection.Button1, 0, false);
  Build(r.MarkedKeysRects, skin.MarkedKeysSection.Button1, 0, false);
  Build(r.OptionListRects, skin.OptionListSection.Button1, 0, false);
}

}  // namespace setting
