#pragma once
// BlueTooth's two text texture variants beside the framework's CreateTextTexture (a slim font and a
// font scaled by a percentage), the rule that picks one by the display language, and the count of
// narrow characters on which the music view's scrolling lines rest. Text is UTF-16; a unit whose high
// byte is zero counts as narrow.
#include <cstddef>
#include <cstdint>

#include "framework/skin_records.h"

namespace bluetooth {

// Height FontSize x 1.36, width FontSize x 0.25. Results as CreateTextTexture: 0 for a TextId that
// is in no entry of the table, else 1 (also for an empty text, which makes no texture).
int CreateSlimTextTexture(const SkinText& record, const char16_t* replacement, int flags, int slot);
// Height FontSize x 1.4 x percent x 0.01, width FontSize x 0.38 x percent x 0.01.
int CreateScaledTextTexture(const SkinText& record, const char16_t* replacement, int flags, int slot,
                            std::int32_t percent);
// The long notices of the phone view: the slim font for language 5, 80 % for language 9, the
// framework's size for every other language (TextLanguage).
int CreateFittedTextTexture(const SkinText& record, const char16_t* replacement, int flags, int slot);

// The narrow units among those at start, start + 1, ... below end, at most limit + 1 of them.
std::uint32_t CountNarrowChars(const char16_t* text, std::size_t end, std::size_t start, std::size_t limit);

// The characters of a scrolling line shown at once from `start`: 20 and 0.35 per narrow unit among
// the next 21.
std::uint32_t MarqueeWindow(const char16_t* text, std::size_t length, std::size_t start);

// A line of `length` units is shown whole when it is at most 27 units and at most its window over
// the whole text; otherwise it scrolls through windows of MarqueeWindow characters.
bool LineFits(const char16_t* text, std::size_t length);

}  // namespace bluetooth
