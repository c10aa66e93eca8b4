#pragma once
// The end of a start-up that cannot go on: a message box with the reason (no caption, the plain OK
// style); the launcher ends once it is closed.

#include <string_view>

// Shows the box and returns 0, the start-up's result.
int FailStartUp(std::u16string_view text);
