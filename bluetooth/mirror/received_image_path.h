#pragma once
// Where BlueTooth keeps the module firmware image received over the module; the module upgrade
// takes it from there, and the pairing reset deletes it.
#include <string_view>

namespace bluetooth {

inline constexpr std::u16string_view OPP_UPGRADE_FILE = u"\\NandStore\\OPP_Upgrade.dfu";

}  // namespace bluetooth
