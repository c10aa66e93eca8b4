#pragma once
// The painters of the control bars, called by the bar screens with the OSD window set up and the
// pressed button's id (0 when none).
#include <cstdint>

namespace movix {

void DrawOsdStatus(std::uint32_t pressed);      // 3: disc, USB and SD
void DrawAvInputOsd(std::uint32_t pressed);     // 9 and 10: the AV input
void DrawIpodScreen(std::uint32_t pressed);     // 11 and 12: the iPod
void DrawMirrorSideBar(std::uint32_t pressed);  // 20: the mirror box's side buttons

}  // namespace movix
