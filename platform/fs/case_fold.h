#pragma once
#include <string>
#include <string_view>

namespace fs {

// Case folding as the unit's file names and registry names use it: every UTF-16 code unit of the
// Basic Multilingual Plane maps to its simple case folding ("A" and "a", "Ж" and "ж", "Σ", "σ" and
// "ς" compare equal); surrogates stay as they are.
char16_t FoldCase(char16_t c);
std::u16string FoldCase(std::u16string_view text);
bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b);

}  // namespace fs
