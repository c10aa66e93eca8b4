#pragma once
// The buttons of the five-row lists: the device search keys (24, 25), the rows (26-30) of the device
// lists, the favourites page and the phonebook page, the popup's and the phonebook options' two
// buttons (31, 32), and the selected device row's connect (33-37) and delete or edit (38-42) buttons.
#include <cstdint>

namespace bluetooth {

void ListButton(std::uint32_t id);

}  // namespace bluetooth
