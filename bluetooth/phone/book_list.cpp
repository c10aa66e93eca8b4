// The phonebook page's list: five rows that follow a drag once it asks the module for the previous or
// next five entries, slide out, jump to the far side and come back to rest; the selected row with
// its scrolling text, "..." after a row that does not fit, and the marks of the rows.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "bluetooth/bt_skin.h"
#include "bluetooth/module/phonebook_replies.h"
#include "bluetooth/phone/book_rows.h"
#include "bluetooth/phone/phone_parts.h"
#include "bluetooth/screen_draw.h"
#include "bluetooth/touch/touch_steps.h"
#include "platform/pixbase/backup.h"
#include "platform/pixbase/screen.h"

namespace bluetooth {
namespace {

constexpr std::int32_t DEAD_ZONE = 20;
// The pull must be greater than this: 55 pixels ask for nothing, 56 ask for a page.
constexpr std::int32_t PAGE_PULL = 55;
constexpr std::int32_t ROW_PITCH = 55;
constexpr int LIST_BACKUP = 0;
constexpr std::uint32_t FIRST_ENTRY_ID = 16;
constexpr std::uint32_t MARQUEE_REST = 12;
constexpr std::uint32_t MARQUEE_STEP = 6;

// RequestPage leaves ScrollIdle, and Settle returns to it when the offset reaches 0. In between no
// second page can be asked for.
enum ScrollState : std::uint32_t { ScrollIdle = 0, ScrollPrevious = 1, ScrollNext = 2 };

// Asks the module for the previous or next five entries: the search rows' second fields back over
// their shown text, the page emptied, then the "br" line.
void RequestPage(ScrollState direction) {
  BtState& bt = Bt();
  PhonebookBuffers& pb = bt.Phonebook;
  bt.Pages.PhonebookScrollState = direction;
  Acknowledge();
  // This has to run before the mask is cleared, since the mask tells which rows to put back.
  for (std::size_t i = 0; i < PB_ROWS; ++i) {
    if ((pb.PbSearchRows >> i) & 1) std::memcpy(pb.PbShownText[i], pb.PbSecondField[i], PB_FIELD_BYTES);
  }
  pb.PbSearchRows = 0;
  pb.PbRowFlags = 0;
  ClearPhonebookBuffers();
  const char source = pb.PhonebookSource != 0 ? '1' : '0';
  // Source 0 and the next page give br015. The array has no terminating zero, so its length goes
  // along with it.
  const char line[] = {'b', 'r', source, direction == ScrollNext ? '1' : '0', '5'};
  SendLineWith(std::string_view(line, sizeof line), nullptr, 0);
}

void FollowDrag() {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  const PhonebookBuffers& pb = bt.Phonebook;
  std::int32_t offset = p.PenPoint.y - p.PenDownPoint.y;
  if (offset > -DEAD_ZONE && offset < DEAD_ZONE) offset = 0;
  p.ListScrollOffset = offset;
  // Once a page has been asked for, the list only follows the pen, and the lines below can't send
  // the request again.
  if (p.PhonebookScrollState != ScrollIdle) return;
  if (offset > PAGE_PULL && pb.PhonebookPageIndex > 1) {
    RequestPage(ScrollPrevious);
  } else if (offset < -PAGE_PULL && pb.PhonebookPageIndex < pb.PhonebookPages && pb.PhonebookPageDigit == 0) {
    RequestPage(ScrollNext);
  } else {
    // There is no page that way, or the pull is still too short. In both cases the offset goes
    // back to 0, so the list does not move under the pen until a request has gone out.
    if (offset > PAGE_PULL || offset < -PAGE_PULL) Acknowledge();
    p.ListScrollOffset = 0;
  }
}

std::int32_t Truncated(double value) { return static_cast<std::int32_t>(std::trunc(value)); }
// Keeps four tenths of the offset and adds the step: with a step of 10, -400 becomes -150, -50 and
// -10. The next would be 6, which is why callers clamp at 0 where the step could carry it past.
std::int32_t Eased(std::int32_t o, double step) { return Truncated(o - o * 0.6 + step); }
// Moves away from rest faster with each frame: 60 with a step of 10 becomes 106, then 179.
std::int32_t Grown(std::int32_t o, double step) { return Truncated(o * 1.6 + step); }

// The old rows have left the screen: the new page comes in from the far side.
void JumpTo(std::int32_t& o, std::int32_t to) {
  PageState& p = Bt().Pages;
  o = to;
  // The rows must be rendered again from the page that has come in, and a selection made on the
  // old page would point at another entry.
  p.RowTexturesBuilt = 0;
  p.SelectedEntry = 0;
  p.BlinkCounter = 0;
}

// One frame of the list's movement while the pen is up.
void Settle() {
  // A requested page runs in two halves: the offset grows until the old rows are off the screen,
  // JumpTo puts it on the opposite side, and it eases back to 0. Without a request it only eases
  // back.
  PageState& p = Bt().Pages;
  const std::int32_t h = pixbase::kScreenHeight;
  std::int32_t o = p.ListScrollOffset;
  const std::uint32_t s = p.PhonebookScrollState;
  if (o > 0 && o < PAGE_PULL) {
    // With a request under way a small offset drops straight to 0. The next page ends like this:
    // 400, 170, 78, 41, then 0.
    o = s == ScrollIdle ? std::max(Eased(o, -10.0), 0) : 0;
  } else if (s == ScrollPrevious) {
    if (o >= PAGE_PULL) {
      o = Grown(o, 10.0);
      if (o >= h) JumpTo(o, -h);
    } else if (o < 0) {
      o = std::min(Eased(o, 10.0), 0);
    }
  } else if (s == ScrollNext) {
    if (o >= -PAGE_PULL && o < 0) {
      o = 0;
    } else if (o < -PAGE_PULL) {
      o = Grown(o, -10.0);
      if (o < -h) JumpTo(o, h);
    } else if (o >= PAGE_PULL) {
      o = Eased(o, 10.0);
    }
  } else if (o >= -PAGE_PULL && o < 0) {
    o = std::min(Eased(o, 10.0), 0);
  } else if (o >= PAGE_PULL) {
    o = Eased(o, -10.0);
  } else if (o < -PAGE_PULL) {
    o = Eased(o, 10.0);
  }
  p.ListScrollOffset = o;
  if (o == 0) p.PhonebookScrollState = ScrollIdle;
}

void DrawMovedBy(std::uint16_t* buffer, const SkinIcon& icon, std::int32_t dy) { DrawIconAt(buffer, icon, icon.x, icon.y + dy); }

// The same icon goes with the list through the whole scroll. For the next page, icon 4 has moved
// by about -h just before the jump; just after it the offset is h, and h - 2h is -h again, so the
// edge shows no break. Icon 5 does the same the other way up for the previous page.
void DrawEdges(std::uint16_t* buffer, std::int32_t o) {
  const BtSkin& skin = Skin();
  const std::int32_t h = pixbase::kScreenHeight;
  const std::uint32_t s = Bt().Pages.PhonebookScrollState;
  if (o > 0) {
    if (s == ScrollPrevious) {
      DrawMovedBy(buffer, skin.S3Icons[5], o);
    } else {
      DrawMovedBy(buffer, skin.S3Icons[4], o - 2 * h);
    }
  } else if (o < 0) {
    if (s == ScrollNext) {
      DrawMovedBy(buffer, skin.S3Icons[4], o);
    } else {
      DrawMovedBy(buffer, skin.S3Icons[5], o + 2 * h);
    }
  }
}

// The selected row's text from MarqueeStart on: twelve frames at rest, then a character every six.
std::u16string MarqueeText(const BookRow& row) {
  PageState& p = Bt().Pages;
  ++p.MarqueeTick;
  if (p.MarqueeStart == 0) {
    if (p.MarqueeTick % MARQUEE_REST == 0) {
      p.MarqueeTick = 0;
      p.MarqueeStart = 1;
    }
  } else if (p.MarqueeTick % MARQUEE_STEP == 0) {
    p.MarqueeTick = 0;
    // The start runs up to the text's length and then returns to 0, where the long rest begins
    // again.
    if (++p.MarqueeStart > row.text.size()) p.MarqueeStart = 0;
  }
  return MarqueeRowText(row, p.MarqueeStart);
}

void DrawRows(std::uint16_t* buffer) {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  const BtSkin& skin = Skin();
  const SkinIcon& first = skin.S3Buttons1[FIRST_ENTRY_ID];
  const std::int32_t o = p.ListScrollOffset;
  for (std::size_t i = 0; i < PB_ROWS; ++i) {
    const BookRow row = ReadBookRow(p.PhonebookRowCache, bt.Phonebook.PbSearchRows, i);
    const bool selected = p.SelectedEntry == FIRST_ENTRY_ID + i;
    if (row.text.empty()) {
      // An empty row can't stay selected, so a tap on one is dropped in the frame that finds it.
      if (selected) p.SelectedEntry = 0;
      continue;
    }
    const std::int32_t top = first.y + static_cast<std::int32_t>(i) * first.height + o + 7;
    const std::int32_t bottom = top + first.height;
    const int slot = BOOK_FIRST_ROW_SLOT + static_cast<int>(i);
    const bool long_ = row.text.size() > row.limit;
    // The selected long row is rendered anew on each frame because its text moves, and it asks for
    // the next frame itself; otherwise the text would stop as soon as the list is at rest.
    if (long_ && selected) {
      RenderSlot(slot, skin.Texts[16], MarqueeText(row));
      bt.RedrawFlag = 1;
    }
    DrawSlot(buffer, {first.x, top, first.x + 210, bottom}, 0, slot);
    if (long_ && !selected) DrawSlot(buffer, {first.x + 205, top + 5, first.x + 245, bottom + 5}, 0, BOOK_MORE_SLOT);
    if ((bt.Phonebook.PbRowFlags >> i) & 1) {
      const SkinIcon& entry = skin.S3Buttons1[FIRST_ENTRY_ID + i];
      DrawIconAt(buffer, skin.S3Icons[2], entry.x + 240, entry.y + o + 15);
    }
  }
}

}  // namespace

void DrawPhonebookList(std::uint16_t* buffer) {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  const BtSkin& skin = Skin();
  const SkinIcon& first = skin.S3Buttons1[FIRST_ENTRY_ID];
  // The strip above is saved before anything moves and painted back near the end, so rows sliding
  // upwards pass behind it.
  DD_SaveBackupImg(buffer, {first.x, 0, first.width, 195}, LIST_BACKUP);
  // The offset is settled before the first draw, so highlight, separators, edges and rows all move
  // by the same amount within a frame.
  if (p.PhonebookDragArmed == 1 && bt.PenIsDown != 0) {
    FollowDrag();
  } else if (bt.PenIsDown == 0) {
    Settle();
  }
  const std::int32_t o = p.ListScrollOffset;
  const std::uint32_t e = p.SelectedEntry;
  // Drawn before the rows, so that the text lies on top of the highlight.
  if (e >= FIRST_ENTRY_ID && e < FIRST_ENTRY_ID + PB_ROWS) DrawMovedBy(buffer, skin.S3Buttons1[e], o);
  const SkinIcon& separator = skin.S3Icons[1];
  for (std::int32_t k = 0; k < 5; ++k) DrawIconAt(buffer, separator, separator.x, separator.y + o + ROW_PITCH * k);
  DrawEdges(buffer, o);
  if (bt.Views.SearchBusy == 0) DrawRows(buffer);
  if (bt.PenIsDown == 0) p.PhonebookDragArmed = 0;
  DD_DrawBackupImg(buffer, LIST_BACKUP);
  // Keeps frames coming until the list is back at rest.
  if (o != 0) bt.RedrawFlag = 1;
}

}  // namespace bluetooth
