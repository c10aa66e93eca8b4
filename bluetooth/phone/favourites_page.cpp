// The favourites page: ten stored numbers, five rows at a time, each with its edit key, rendered
// once from the table's copy; and, while a favourite is edited, the editor with its number line and
// the dial keys without call and download, the store key in their place.
#include <cstdio>
#include <cstring>

#include "bluetooth/bt_skin.h"
#include "bluetooth/phone/phone_parts.h"
#include "bluetooth/phone/phone_text.h"
#include "bluetooth/screen_draw.h"
#include "platform/pixbase/code_page.h"

namespace bluetooth {
namespace {

constexpr int FIRST_FAVOURITE_SLOT = 3;
// Slots 4 and 5 also belong to the second and third list rows, whose slots run from 3 to 12. The
// editor's texts overwrite those rows, which come back only when PrepareFavouriteRows renders with
// FavouriteTexturesBuilt at 0.
constexpr int EDIT_NUMBER_SLOT = 4;
constexpr int EDIT_LABEL_SLOT = 5;
constexpr std::size_t EDIT_SHOWN = 18;
constexpr std::int32_t THUMB_TRAVEL = 307;
constexpr std::uint32_t SHOWN_ROWS = 5;
// The highest ListTop that still fills all five rows: 10 - 5 = 5.
constexpr std::uint32_t LAST_TOP = FAVOURITE_COUNT - SHOWN_ROWS;

bool FavouritesListShown() {
  const BtState& bt = Bt();
  return bt.Status.ListState == ListIdle && HfBits() == 1 && !CallUp() && bt.PhonePage == FavouritesPage;
}

// "%d. %s" for the first nine, "%d.%s" for the tenth; an empty favourite keeps its number.
std::u16string FavouriteRowText(std::size_t i, const char* record) {
  // One byte more than a record, so a number that fills all 40 bytes still ends in a zero before
  // it is converted.
  char terminated[FAVOURITE_BYTES + 1] = {};
  std::memcpy(terminated, record, FAVOURITE_BYTES);
  char16_t number[FAVOURITE_BYTES + 1] = {};
  if (terminated[0] != 0) MByteToWChar(terminated, number, 0);
  char prefix[8];
  std::snprintf(prefix, sizeof prefix, i < FAVOURITE_COUNT - 1 ? "%zu. " : "%zu.", i + 1);
  return std::u16string(prefix, prefix + std::strlen(prefix)) + number;
}

void DrawEditor(std::uint16_t* buffer) {
  const BtSkin& skin = Skin();
  const PageState& p = Bt().Pages;
  DrawIcon(buffer, skin.Icons[2]);
  if (p.FavouriteEditLength != 0) {
    DrawSlot(buffer, TextBox(skin.Icons[2].x, skin.Icons[2].y, 602, 19), 1, EDIT_NUMBER_SLOT);
  }
  // The store key comes from here, as key 11 of DrawDialKeys; its label must be drawn afterwards
  // to lie on top of it.
  DrawDialKeys(buffer, p.HighlightButton, true);
  const SkinFlag& store = skin.Flags[8];
  DrawSlot(buffer, {store.x, store.y, store.x + 114, store.y + 134}, 1, EDIT_LABEL_SLOT);
}

// Tabs 7 and 8 use the button just before their id, so 7 draws Buttons1[6]. Without a pressed tab
// the default draws the same icon as the first paint does.
void DrawTabs(std::uint16_t* buffer) {
  const BtSkin& skin = Skin();
  switch (const std::uint32_t highlight = Bt().Pages.HighlightButton) {
    case 5: DrawFlashAt(buffer, skin.Flashes[11], 1, skin.Buttons1[4].x, skin.Buttons1[4].y); break;
    case 7:
    case 8: DrawIcon(buffer, skin.Buttons1[highlight - 1]); break;
    default: DrawIconAt(buffer, skin.Icons[22], skin.Buttons1[5].x, skin.Buttons1[5].y); break;
  }
}

void DrawList(std::uint16_t* buffer) {
  BtState& bt = Bt();
  const PageState& p = bt.Pages;
  const BtSkin& skin = Skin();
  DrawTabs(buffer);
  BeginListFrame(buffer, FAVOURITE_COUNT);
  // Offset and top are read once, after BeginListFrame, so rows, edit keys and texts move together
  // within one frame.
  const std::int32_t offset = p.ListScrollOffset;
  const std::uint32_t top = bt.ListTop;
  DrawIcon(buffer, skin.Icons[17]);
  const SkinIcon& thumb = skin.Icons[18];
  // The thumb covers 307 pixels over tops 0 to 5. Multiplying before dividing keeps the fraction:
  // top 2 gives 614 / 5 = 122, where dividing first would give 2 * 61 = 122 and top 5 only 305
  // instead of 307.
  DrawIconAt(buffer, thumb, thumb.x, thumb.y + static_cast<std::int32_t>(top) * THUMB_TRAVEL / static_cast<std::int32_t>(LAST_TOP));
  for (std::uint32_t r = 0; r < SHOWN_ROWS; ++r) {
    // Rows have ids 26 to 30. The pressed look is left out for a row without a number, which can't
    // be dialled either.
    if (p.HighlightButton != r + 26 || top + r >= FAVOURITE_COUNT || p.FavouriteCache[top + r][0] == 0) continue;
    const SkinIcon& row = skin.Buttons1[25 + r];
    DrawIconAt(buffer, row, row.x, row.y + offset);
  }
  DrawListSeparators(buffer);
  for (std::uint32_t r = 0; r < SHOWN_ROWS; ++r) {
    const SkinIcon& edit = skin.Buttons1[37 + r];
    // Edit keys have ids 38 to 42 and are drawn for empty favourites too, since an empty one can
    // be filled in the editor.
    DrawIconAt(buffer, p.HighlightButton == r + 38 ? skin.Icons[24] : skin.Icons[23], edit.x, edit.y + offset);
  }
  // A scroll in progress uncovers part of a sixth row, so its edit key is drawn one row pitch of
  // 80 pixels above the first or below the last, but only where the list goes on in that
  // direction.
  if (offset > 0 && top > 0) {
    DrawIconAt(buffer, skin.Icons[23], skin.Buttons1[37].x, skin.Buttons1[37].y - 80 + offset);
  } else if (offset < 0 && top < LAST_TOP) {
    DrawIconAt(buffer, skin.Icons[23], skin.Buttons1[41].x, skin.Buttons1[41].y + 80 + offset);
  }
  const std::int32_t x = skin.Icons[3].x;
  for (std::uint32_t i = 0; i < FAVOURITE_COUNT; ++i) {
    // Entry i lies 80 pixels per row away from the top entry: with top 2 and offset 0, entry 2 is
    // at y 107 and entry 4 at 267.
    const std::int32_t y = 107 + 80 * (static_cast<std::int32_t>(i) - static_cast<std::int32_t>(top)) + offset;
    DrawSlot(buffer, {x, y, x + 602, y + 74}, 0, FIRST_FAVOURITE_SLOT + static_cast<int>(i));
  }
  EndListFrame(buffer);
}

}  // namespace

// Takes a snapshot of the table and renders all ten rows from it, once. Drawing, dialling and
// editing read FavouriteCache too, so a key acts on the number that is on the screen. A change of
// FavouritesTable shows up only after FavouriteTexturesBuilt is cleared.
void PrepareFavouriteRows() {
  PageState& p = Bt().Pages;
  if (!FavouritesListShown() || p.FavouriteEditing != 0 || p.FavouriteTexturesBuilt != 0) return;
  std::memcpy(p.FavouriteCache, p.FavouritesTable, sizeof p.FavouriteCache);
  for (std::size_t i = 0; i < FAVOURITE_COUNT; ++i) {
    RenderSlot(FIRST_FAVOURITE_SLOT + static_cast<int>(i), Skin().Texts[16], FavouriteRowText(i, p.FavouriteCache[i]));
  }
  p.FavouriteTexturesBuilt = 1;
}

void PrepareFavouritesTexts(bool) {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  const BtSkin& skin = Skin();
  if (bt.Views.TextureSet != TexturesFavouritesTitle) {
    RenderSlot(TITLE_SLOT, skin.Texts[1], TitleWithName(39));
    bt.Views.TextureSet = TexturesFavouritesTitle;
  }
  if (p.FavouriteEditing == 0) return;
  // With no digits left the slot keeps its old text, and DrawEditor skips it by the same length
  // test.
  if (p.FavouriteEditLength != 0) {
    RenderSlot(EDIT_NUMBER_SLOT, skin.Texts[19], LastCharacters(p.FavouriteEditBuffer, sizeof p.FavouriteEditBuffer, EDIT_SHOWN));
  }
  RenderSlot(EDIT_LABEL_SLOT, skin.Texts[2], LanguageText(40));
}

// The first paint draws at most the page's own tab; the list or the editor follows with later
// paints. During a call nothing is drawn.
void DrawFavouritesPage(std::uint16_t* buffer, bool firstPaint) {
  if (CallUp()) return;
  const BtSkin& skin = Skin();
  if (firstPaint) {
    if (Bt().Pages.FavouriteEditing == 0) DrawIconAt(buffer, skin.Icons[22], skin.Buttons1[5].x, skin.Buttons1[5].y);
    return;
  }
  if (Bt().Pages.FavouriteEditing != 0) {
    DrawEditor(buffer);
  } else {
    DrawList(buffer);
  }
}

}  // namespace bluetooth
