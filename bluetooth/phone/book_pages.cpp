// The phonebook page's steps in the phone view. Until the page is built these steps prepare and
// draw nothing, so the view shows the header and title over the background.
#include "bluetooth/phone/phone_parts.h"

namespace bluetooth {

void RunDelayedLetterSearch() {}
void PreparePhonebookTexts(bool) {}
void DrawPhonebookPage(std::uint16_t*, bool) {}

}  // namespace bluetooth
