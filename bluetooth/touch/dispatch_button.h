#pragma once
// The release of the pen on the main screen: the button's action when the release names the button
// the pen went down on.
#include <cstdint>

namespace bluetooth {

void DispatchMainButton();

// The actions, by id: the header and view buttons (view_buttons.cpp), the keys of the pages
// (phone/, music/).
void RunViewButton(std::uint32_t id);

}  // namespace bluetooth
