/*
 * Draws the popups of the media screens from skin section 2. Their texts all pass through
 * DrawPopupText and share one texture slot, so each text replaces the one before it.
 */
#include "tuner/media_popups.h"

#include <string>

#include "platform/pixbase/brush_rect.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/text_texture.h"
#include "framework/skin_text_texture.h"
#include "tuner/media_names.h"
#include "tuner/now_playing/now_playing_state.h"
#include "tuner/radio_skin.h"
#include "tuner/skin_draw.h"
#include "tuner/tuner_screens.h"

namespace tuner {
namespace {

constexpr int BOX_TEXT = 24, WAIT_TEXT = 28;

const RadioSection& S2() { return SkinSectionOf(2); }
const SkinFlash& Box() { return S2().Flashes[9]; }
PixRect BoxRect() { return {Box().x, Box().y, Box().x + 386, Box().y + 286}; }

}  // namespace

void DrawPopupText(std::uint16_t* buffer, const SkinText& style, const char16_t* text, PixRect rect) {
  // The slot still holds the previous popup's text, so it is released before the new texture is
  // made.
  DD_ReleaseTexture(MEDIA_POPUP_SLOT);
  CreateTextTexture(style, text, 1, MEDIA_POPUP_SLOT);
  DD_DrawTexture(buffer, rect, 1, MEDIA_POPUP_SLOT);
}

void DrawBlackPopup(std::uint16_t* buffer) {
  // Painted first, as the box is blended over what the buffer already holds.
  DD_BrushRect(buffer, {0, 0, pixbase::kScreenWidth, pixbase::kScreenHeight}, 0);
  DrawFlashImage(buffer, Box(), 0, Box().x, Box().y, DRAW_BLENDED);
  DrawPopupText(buffer, S2().Texts[BOX_TEXT], nullptr, BoxRect());
}

void DrawWaitPopup(std::uint16_t* buffer, PixRect textRect) {
  NowPlayingState& np = NowPlaying();
  const SkinIcon& frame = S2().Icons[10];
  DrawIcon(buffer, frame, DRAW_BLENDED);
  // Counts 0 to 15 and starts over, one step per paint.
  np.SpinnerFrame = np.SpinnerFrame >= 15 ? 0 : np.SpinnerFrame + 1;
  const std::uint32_t k = np.SpinnerFrame;
  const SkinFlash& first = S2().Flashes[5];
  // Six pictures per flash: step 13 is picture 1 of Flashes[7]. All steps use the position of
  // Flashes[5], so the spinner stays in place.
  DrawFlashImage(buffer, S2().Flashes[5 + k / 6], static_cast<int>(k % 6), frame.x + first.x, frame.y + first.y,
                 DRAW_BLENDED);
  DrawPopupText(buffer, S2().Texts[WAIT_TEXT], nullptr, textRect);
  // Asks for the next paint, which keeps the spinner turning while the popup is shown.
  Screens().RedrawFlag = 1;
}

void DrawNoticeBox(std::uint16_t* buffer) {
  DrawFlashImage(buffer, Box(), 0, Box().x, Box().y, DRAW_BLENDED);
  const std::u16string text = LanguageText(ENTRY_MEDIA_NOTICE);
  DrawPopupText(buffer, S2().Texts[BOX_TEXT], text.c_str(), BoxRect());
}

}  // namespace tuner
