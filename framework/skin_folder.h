#pragma once
// The unit's folder of every skin, layout and text file.

#include <string_view>

inline constexpr std::u16string_view SKIN_FOLDER = u"\\NandStore\\VRN\\Skin\\";
