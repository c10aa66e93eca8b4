#pragma once
// Texture slots made from the general section's TEXT records and drawn in a rectangle: the general
// screen, its popups and dialogs, the storage-card program list and the version screen draw their
// texts with these.

#include <cstdint>

#include "platform/pixbase/pix_rect.h"

namespace setting {

// Draws `slot` in the rectangle with a placement flag.
void DrawSlot(std::uint16_t* buffer, int slot, PixRect rect, int placement);
// A texture of the section's TEXT `record`, with `text` in place of the record's own (null: its own).
void MakeText(int record, const char16_t* text, int slot, int widthPercent = 100);

}  // namespace setting
