#pragma once
// The unit's fonts, added by the launcher once its programs run: they learn of them from the
// WM_FONTCHANGE sent to every top-level window.

#include <string_view>

inline constexpr std::u16string_view LAUNCHER_FONT_FILES[] = {u"\\NandStore\\VRN\\FONT\\SM.ttf",
                                                             u"\\windows\\tahoma.ttf"};

void AddLauncherFonts();
