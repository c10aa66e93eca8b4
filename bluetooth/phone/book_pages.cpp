// The phonebook and favourites pages' steps in the phone view. Their pages are drawn by the
// phonebook and favourites screens; until those are built these steps prepare and draw nothing,
// so the view shows the header and title over the background.
#include "bluetooth/phone/phone_parts.h"

namespace bluetooth {

void RunDelayedLetterSearch() {}
void PrepareFavouriteRows() {}
void PrepareFavouritesTexts(bool) {}
void PreparePhonebookTexts(bool) {}
void DrawFavouritesPage(std::uint16_t*, bool) {}
void DrawPhonebookPage(std::uint16_t*, bool) {}

}  // namespace bluetooth
