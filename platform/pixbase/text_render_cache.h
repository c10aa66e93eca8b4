#pragma once
// The lines of text rendered last, kept so that a program that renders the same text in the same
// font again (a renderer that rebuilds its texts at every paint) takes the picture it has instead
// of shaping and rasterising the line once more. Safe from every thread of the process.
#include <optional>
#include <string_view>

#include "platform/pixbase/font_description.h"
#include "platform/pixbase/text_image.h"

namespace pixbase {

inline constexpr std::size_t kCachedTextLines = 48;

// RenderText's result for the text and the font, from the cache when it holds them.
std::optional<TextImage> RenderTextCached(std::u16string_view text, const FontDescription& font);

}  // namespace pixbase
