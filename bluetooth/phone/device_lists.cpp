// The two device lists of the phone view: the phones a search found and the module's paired phones,
// five rows of 80 pixels with the selected row, its buttons, the scroll bar, the connected mark and
// the names. Row texts are rendered again only when a name differs from the one cached.
#include <algorithm>
#include <cstring>

#include "bluetooth/bt_skin.h"
#include "bluetooth/phone/phone_parts.h"
#include "bluetooth/phone/phone_text.h"
#include "bluetooth/phone/scroll_phone_list.h"
#include "bluetooth/screen_draw.h"
#include "platform/pixbase/backup.h"

namespace bluetooth {
namespace {

constexpr std::int32_t ROW_PITCH = 80;
constexpr std::int32_t FIRST_ROW_TEXT_Y = 107;
// The distance the thumb moves between the first and the last scroll position.
constexpr std::int32_t THUMB_TRAVEL = 307;
constexpr std::uint32_t FIRST_ROW_ID = 26;
constexpr std::uint32_t LAST_ROW_ID = 30;
// List rows may slide up into this band; it is saved before the rows are drawn and put back after
// them.
constexpr PixRect TOP_BAND = {0, 0, 800, 85};
constexpr int TOP_BAND_BACKUP = 0;

using NameCache = char[LIST_ROWS][NAME_BYTES];

// Keeps each loop within the cache's LIST_ROWS entries, whatever count the module reports.
std::uint32_t Shown(std::uint32_t count) { return std::min<std::uint32_t>(count, LIST_ROWS); }

// Compares the first `count` names with the cache; true when one differs.
bool NamesDiffer(const DeviceEntry* list, const NameCache& cache, std::uint32_t count) {
  for (std::uint32_t i = 0; i < Shown(count); ++i) {
    if (std::memcmp(list[i].Name, cache[i], NAME_BYTES) != 0) return true;
  }
  return false;
}

// Caching and rendering have separate counts. The found list is compared over all LIST_ROWS
// entries, so all of them must be cached even when fewer are rendered; otherwise a leftover entry
// would differ on each check and the texts would be rendered without end.
void RenderRows(const DeviceEntry* list, NameCache& cache, std::uint32_t cached, std::uint32_t count, int titleRecord) {
  RenderSlot(TITLE_SLOT, Skin().Texts[static_cast<std::size_t>(titleRecord)], nullptr);
  for (std::uint32_t i = 0; i < Shown(cached); ++i) std::memcpy(cache[i], list[i].Name, NAME_BYTES);
  for (std::uint32_t i = 0; i < Shown(count); ++i) {
    const std::u16string name = Utf16Field(list[i].Name, NAME_BYTES);
    if (!name.empty()) RenderSlot(LIST_FIRST_SLOT + static_cast<int>(i), Skin().Texts[16], name);
  }
}

std::int32_t Offset() { return Bt().Pages.ListScrollOffset; }

void DrawMoved(std::uint16_t* buffer, const SkinIcon& image, const SkinIcon& place) {
  DrawIconAt(buffer, image, place.x, place.y + Offset());
}

void DrawScrollBar(std::uint16_t* buffer, std::uint32_t count) {
  // Five entries fit without scrolling; the limit also keeps the divisor below at 1 or more.
  if (count < 6) return;
  const BtSkin& skin = Skin();
  DrawIcon(buffer, skin.Icons[17]);
  // With 8 entries the top can be 0 to 3: top 1 gives 307 / 3 = 102 pixels and top 3 the full 307.
  // Multiplying first keeps the fraction from being lost.
  const auto down = static_cast<std::int32_t>(Bt().ListTop * THUMB_TRAVEL / (count - 5));
  DrawIconAt(buffer, skin.Icons[18], skin.Icons[18].x, skin.Icons[18].y + down);
}

// The selected row, when it is one of the five rows and holds an entry.
bool SelectedRowShown(std::uint32_t count) {
  const std::uint32_t s = Bt().Pages.SelectedRow;
  // s - 25 is the row's number from 1 to 5. With 6 entries and ListTop 4 two remain, so ids 26 and
  // 27 pass and 28 does not. Comparing count with ListTop first keeps the unsigned subtraction
  // from wrapping.
  return s >= FIRST_ROW_ID && s <= LAST_ROW_ID && count >= Bt().ListTop && count - Bt().ListTop >= s - 25;
}

void DrawSelectedRow(std::uint16_t* buffer) {
  // An id is one more than its index in Buttons1.
  const SkinIcon& row = Skin().Buttons1[Bt().Pages.SelectedRow - 1];
  DrawMoved(buffer, row, row);
}

}  // namespace

// Lines mark the upper edges of rows two to five and move with the list. A list pulled down also
// uncovers the first row's upper edge, and one pushed up the fifth row's lower edge.
void DrawListSeparators(std::uint16_t* buffer) {
  const BtSkin& skin = Skin();
  const SkinIcon& line = skin.Icons[3];
  for (std::size_t i = 1; i <= 4; ++i) DrawMoved(buffer, line, skin.Buttons1[25 + i]);
  if (Offset() > 0) DrawMoved(buffer, line, skin.Buttons1[25]);
  if (Offset() < 0) DrawIconAt(buffer, line, skin.Buttons1[29].x, skin.Buttons1[29].y + Offset() + ROW_PITCH);
}

namespace {

void DrawNames(std::uint16_t* buffer, const NameCache& cache, std::uint32_t count) {
  const SkinIcon& line = Skin().Icons[3];
  for (std::uint32_t i = 0; i < Shown(count); ++i) {
    // A zero first unit means an empty name. RenderRows skipped it, so its slot may hold an older
    // text.
    if (cache[i][0] == 0 && cache[i][1] == 0) continue;
    // Entries above the visible part get a smaller or negative y, hence the signed casts. With
    // ListTop 2, entry 2 starts at 107 and entry 0 at -53, under the band that EndListFrame
    // restores.
    const std::int32_t top =
        FIRST_ROW_TEXT_Y + ROW_PITCH * (static_cast<std::int32_t>(i) - static_cast<std::int32_t>(Bt().ListTop)) + Offset();
    DrawSlot(buffer, {line.x + 30, top, line.x + 632, top + 74}, 0, LIST_FIRST_SLOT + static_cast<int>(i));
  }
}

}  // namespace

// Has to come before anything is drawn over the top band and be matched by EndListFrame.
// ScrollPhoneList takes the last entry's index, so an empty list skips it rather than pass -1.
void BeginListFrame(std::uint16_t* buffer, std::uint32_t count) {
  DD_SaveBackupImg(buffer, TOP_BAND, TOP_BAND_BACKUP);
  if (count != 0) ScrollPhoneList(static_cast<std::int32_t>(count) - 1);
}

void EndListFrame(std::uint16_t* buffer) {
  DD_DrawBackupImg(buffer, TOP_BAND_BACKUP);
  ClearHighlightOnPenUp();
}

// A changed name only drops the texture set here; the next call finds it missing, renders the rows
// and refreshes the cache.
void PrepareFoundListTexts() {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  const LinkState& links = bt.Links;
  if (bt.Views.TextureSet == TexturesFoundList) {
    if (NamesDiffer(links.FoundList, p.FoundNameCache, LIST_ROWS)) {
      bt.Views.TextureSet = TexturesNone;
      p.BlinkCounter = 0;
    }
    return;
  }
  p.MenuPopup = 0;
  RenderRows(links.FoundList, p.FoundNameCache, LIST_ROWS, links.FoundTotal, 4);
  bt.Views.TextureSet = TexturesFoundList;
}

bool PairedNamesChanged() {
  const LinkState& links = Bt().Links;
  return NamesDiffer(links.PairedList, Bt().Pages.PairedNameCache, links.PairedListShown);
}

void RenderPairedRows() {
  const LinkState& links = Bt().Links;
  RenderRows(links.PairedList, Bt().Pages.PairedNameCache, links.PairedListShown, links.PairedListShown, 3);
}

void PreparePairedListTexts() {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  // The link state is part of the set, so a link that comes up or goes down makes the rows render
  // again even with the same names.
  const std::uint32_t set = LinkUp() ? TexturesPairedLinkUp : TexturesPairedLinkDown;
  if (bt.Views.TextureSet == set) {
    if (PairedNamesChanged()) {
      bt.Views.TextureSet = TexturesNone;
      p.BlinkCounter = 0;
    }
    return;
  }
  RenderPairedRows();
  bt.Views.TextureSet = set;
  // Without a link the favourites and phonebook pages are left for the dial page, with the list
  // back at its top.
  if (!LinkUp() && (bt.PhonePage == FavouritesPage || bt.PhonePage == PhonebookPage)) {
    bt.PhonePage = DialPage;
    bt.ListTop = 0;
  }
}

// The found list draws its separators under the scroll bar and the selected row, and shows its bar
// whatever the selection.
void DrawFoundList(std::uint16_t* buffer) {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  const BtSkin& skin = Skin();
  const std::uint32_t count = bt.Links.FoundTotal % 16;
  BeginListFrame(buffer, count);
  DrawListSeparators(buffer);
  DrawScrollBar(buffer, count);
  if (p.SelectedRow == 0) p.SelectedRow = FIRST_ROW_ID;
  if (SelectedRowShown(count)) {
    DrawSelectedRow(buffer);
    const std::uint32_t s = p.SelectedRow;
    // The button's id is its index plus one: row 26 has its pair button at index 32 with id 33.
    const SkinIcon& pair = skin.Buttons1[s + 6];
    if (p.HighlightButton < s + 7) {
      DrawMoved(buffer, pair, pair);
    } else if (p.HighlightButton == s + 7) {
      DrawMoved(buffer, skin.Icons[11], pair);
    }
  }
  DrawNames(buffer, p.FoundNameCache, bt.Links.FoundTotal);
  EndListFrame(buffer);
}

void DrawPairedList(std::uint16_t* buffer) { DrawPairedRows(buffer, LinkUp(), false); }

// With nothing selected yet, the connected phone's row is chosen when the link is up, and the
// first row when there is neither link nor connected row. In the mixed cases a row is chosen only
// if selectFirst asks for it.
void DrawPairedRows(std::uint16_t* buffer, bool linkUp, bool selectFirst) {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  const BtSkin& skin = Skin();
  const std::uint32_t count = bt.Links.PairedListShown % 16;
  const std::uint32_t connected = bt.Links.ConnectedRow % 16;
  const std::uint32_t top = bt.ListTop;
  BeginListFrame(buffer, count);
  DrawProfileTabs(buffer);
  if (p.SelectedRow == 0) {
    if (connected != 0 && linkUp) {
      // ConnectedRow counts from 1, with 0 for none. Row 3 with one entry scrolled away gives id
      // 27, the second visible row. A row scrolled off the top gives an id below 26, which
      // SelectedRowShown rejects.
      p.SelectedRow = connected - top + 25;
    } else if (connected == 0 && !linkUp) {
      p.SelectedRow = FIRST_ROW_ID;
    } else if (selectFirst) {
      p.SelectedRow = FIRST_ROW_ID;
    }
  }
  if (SelectedRowShown(count)) {
    DrawSelectedRow(buffer);
    DrawScrollBar(buffer, count);
    const std::uint32_t s = p.SelectedRow;
    // Both sides are row numbers within the visible part, counted from 1. The connected row gets
    // different images on its first button.
    const bool connectedRow = linkUp && s - 25 == connected - top;
    const SkinIcon& connect = skin.Buttons1[s + 6];
    const SkinIcon& remove = skin.Buttons1[s + 11];
    if (p.HighlightButton == s + 7) {
      DrawMoved(buffer, connectedRow ? skin.Icons[15] : skin.Icons[11], connect);
    } else {
      DrawMoved(buffer, connectedRow ? skin.Icons[14] : connect, connect);
    }
    // The second button's id is s + 12, so row 26 uses 38.
    DrawMoved(buffer, p.HighlightButton == s + 12 ? skin.Icons[13] : remove, remove);
  }
  // A connected row above the top wraps to a huge unsigned number and fails the test, so no mark
  // is drawn for it.
  if (connected != 0 && linkUp && connected - top <= count - top) {
    const SkinIcon& mark = skin.Icons[16];
    // Rows count from 1, so mark.y lies one row above the first: connected row 2 with top 0 puts
    // the mark 160 pixels lower.
    DrawIconAt(buffer, mark, mark.x, mark.y + static_cast<std::int32_t>((connected - top) * 80) + Offset());
  }
  DrawListSeparators(buffer);
  DrawNames(buffer, p.PairedNameCache, count);
  EndListFrame(buffer);
}

}  // namespace bluetooth
