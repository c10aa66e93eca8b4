#pragma once
// The number keys of the phone view: the dial page, the favourite editor, the in-call DTMF keypad
// and the call buttons, and the '+' of a long press on key 22.
#include <cstdint>

namespace bluetooth {

// Ids 5-16: the DTMF keys 1 2 3 4 5 6 7 8 9 * 0 #.
void DtmfKey(std::uint32_t id);
// Ids 17 (keypad), 19 (audio transfer), 21 (hang up), 22 (answer).
void CallButton(std::uint32_t id);
// Ids 9-23 of the dial page.
void DialPageKey(std::uint32_t id);
// Ids 9-22 of the favourite editor; 20 stores the favourite.
void EditorKey(std::uint32_t id);
// Timer 1: the long press on key 22 appends '+'.
void LongPressPlus();

}  // namespace bluetooth
