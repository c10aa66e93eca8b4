#pragma once
// The popups the media screens draw over themselves by MediaFlags (MediaState[8]): the black
// popup (bit 4), the wait spinner (bit 5) and the notice box (bit 6), each with its text in
// texture slot 20.

#include <cstdint>

#include "framework/skin_records.h"
#include "platform/pixbase/pix_rect.h"

namespace tuner {

inline constexpr int MEDIA_POPUP_SLOT = 20;
inline constexpr int ENTRY_MEDIA_NOTICE = 107;

// `text` (null: the style's own) in slot 20, drawn in `rect` with mode 1.
void DrawPopupText(std::uint16_t* buffer, const SkinText& style, const char16_t* text, PixRect rect);
// The whole screen black with section 2's box and its own text.
void DrawBlackPopup(std::uint16_t* buffer);
// The spinner's next frame in its frame, its text in `textRect`; asks for the next paint.
void DrawWaitPopup(std::uint16_t* buffer, PixRect textRect);
// Section 2's box with the notice text (entry 107).
void DrawNoticeBox(std::uint16_t* buffer);

}  // namespace tuner
