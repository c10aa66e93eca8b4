#pragma once
// The touch of tab 1's popups and question dialog inside screen 5's pen handlers: the items of an
// open popup (ids 15..26), the question's OK (50) and cancel (51), and what each does.

#include <cstdint>

namespace setting {

// The question's button under the point while it is shown, 0 for none.
std::uint32_t QuestionButtonAt(std::int32_t x, std::int32_t y);
// Pen down while the question is shown: the button pressed, with its highlight (and the OK of the
// language question held).
void QuestionPenDown(std::int32_t x, std::int32_t y);
// The item of the open popup under the point once it is open, 0 for none.
std::uint32_t PopupItemAt(std::int32_t x, std::int32_t y);
// The action of a popup item or question button; false for another id.
bool Tab1ButtonAction(std::uint32_t id);

}  // namespace setting
