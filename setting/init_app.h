#pragma once
// Setting's start-up on the window thread: its image pack, the shared display objects, the skin
// layout and hit rectangles, then "InitOK" for the launcher, then the rest of its state.

namespace setting {

inline constexpr char SETTING_PACK_PATH[] = "\\NandStore\\VRN\\Skin\\Setting_Red.pak";
inline constexpr unsigned short TEXTURE_BACKGROUND = 0x4208;  // RGB565 dark grey

// Always 1.
int InitApp();

// The language command's resend state is cleared here by the screen that owns it; until it comes
// this does nothing.
void ClearLanguageResend();

}  // namespace setting
