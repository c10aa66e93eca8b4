/*
 * Lets the platform draw over the unit screen and restores the earlier picture afterwards. Two
 * copies of the screen are taken at the start: one stays untouched for the end, the other takes
 * the drawing. Nothing drawn is visible until Show copies the whole buffer out, and the screen
 * lock is held just for these copies. What others draw on the screen in the meantime is
 * overwritten by the next Show or by the destructor.
 */
#include "platform/win/screen_overlay.h"

#include <algorithm>

#include "platform/pixbase/brush_rect.h"
#include "platform/pixbase/font_description.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/text_blend.h"
#include "platform/pixbase/text_render.h"

namespace win::detail {
namespace {

void CopyScreenTo(std::vector<std::uint16_t>& image) {
  pixbase::ScreenLock lock;
  const std::uint16_t* pixels = pixbase::ScreenPixels();
  image.assign(pixels, pixels + pixbase::kScreenPixels);
}

void PutOnScreen(const std::vector<std::uint16_t>& image) {
  pixbase::ScreenLock lock;
  // Copies without a bounds check, so the image must not exceed kScreenPixels; both buffers get
  // that size from CopyScreenTo.
  std::copy(image.begin(), image.end(), pixbase::ScreenPixels());
  pixbase::NoteFrameShown();
}

}  // namespace

ScreenOverlay::ScreenOverlay() {
  CopyScreenTo(saved_);
  // Gives the buffer its size, which Clear relies on, and lets drawing without a Clear appear on
  // top of the programs' picture.
  buffer_ = saved_;
}

ScreenOverlay::~ScreenOverlay() { PutOnScreen(saved_); }

void ScreenOverlay::Clear(std::uint16_t colour) { std::fill(buffer_.begin(), buffer_.end(), colour); }

void ScreenOverlay::Fill(const PixRect& rect, std::uint16_t colour) { DD_BrushRect(buffer_.data(), rect, colour); }

// The border lies inside the rectangle: from top 10 to bottom 60 with thickness 2, the bars begin
// at rows 10 and 58. The corners are painted twice, in the same colour.
void ScreenOverlay::Frame(const PixRect& rect, int thickness, std::uint16_t colour) {
  Fill({rect.left, rect.top, rect.right, rect.top + thickness}, colour);
  Fill({rect.left, rect.bottom - thickness, rect.right, rect.bottom}, colour);
  Fill({rect.left, rect.top, rect.left + thickness, rect.bottom}, colour);
  Fill({rect.right - thickness, rect.top, rect.right, rect.bottom}, colour);
}

// Two bars, three pixels thick, centred on the point. The right and bottom edges are exclusive,
// hence the extra 1: at x 100 with arm 10 the bar covers 90 to 110.
void ScreenOverlay::Cross(int x, int y, int arm, std::uint16_t colour) {
  Fill({x - arm, y - 1, x + arm + 1, y + 2}, colour);
  Fill({x - 1, y - arm, x + 2, y + arm + 1}, colour);
}

void ScreenOverlay::Text(std::u16string_view text, int x, int y, int height, std::uint16_t colour, bool centred) {
  pixbase::FontDescription font{};
  font.height = height;
  font.weight = pixbase::kNormalWeight;
  pixbase::SetFaceName(font, u"Tahoma");
  const auto image = pixbase::RenderText(text, font);
  if (!image) return;
  // Centring applies to x alone, and y remains the top: a text 101 pixels wide, centred on 400,
  // starts at 350.
  const int left = centred ? x - image->width / 2 : x;
  pixbase::BlendTextImage(buffer_.data(), *image, left, y, PixRect{0, 0, pixbase::kScreenWidth, pixbase::kScreenHeight},
                          colour);
}

void ScreenOverlay::Show() { PutOnScreen(buffer_); }

}  // namespace win::detail
