#pragma once
// The factory reset behind the general screen's reset dialog: the main menu's icon order, the touch
// calibration copy and the Bluetooth favourites are deleted, the configuration goes back to its
// factory values (the launcher resets and saves its own copy on LauncherCommand 0x105), and after
// two seconds the microcontroller is told with [C0 19]. Runs on the window thread, which it blocks
// for the two seconds.

#include <array>
#include <string_view>

namespace setting {

inline constexpr std::array<std::u16string_view, 3> FACTORY_RESET_FILES = {
    u"\\NandStore\\Home_ID.inf", u"\\NandStore\\desktop.ini", u"\\NandStore\\VRN\\Skin\\BT_FavorData.dat"};
inline constexpr unsigned FACTORY_RESET_WAIT_MS = 2000;

void RunFactoryReset();

}  // namespace setting
