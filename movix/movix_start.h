#pragma once
// Movix's start-up hook.

namespace movix {

inline constexpr const char* MOVIX_PACK_PATH = "\\NandStore\\VRN\\Skin\\Movix_Red.pak";

// The eight steps of the start-up; each goes on after a failure of an earlier one. Always 1.
int InitApp();

}  // namespace movix
