#pragma once
// The configuration a unit laid out from the sample starts with: "\NandStore\SysData.dat" as the
// launcher keeps it, naming the navigation program on the sample card.
#include <cstdint>
#include <string_view>
#include <vector>

namespace unitsim {

// Where the sample card carries the navigation program's stand-in.
inline constexpr std::u16string_view kSampleNaviPath = u"\\Storage Card\\Navi\\Navi.exe";
inline constexpr const char* kSysDataInRoot = "NandStore/SysData.dat";

// The 484-byte image: the launcher's defaults (display level 3, automatic Bluetooth reconnection),
// the sample navigation path and its flag "path valid".
std::vector<std::uint8_t> SampleSystemConfig();

}  // namespace unitsim
