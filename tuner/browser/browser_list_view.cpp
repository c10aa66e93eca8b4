/*
 * Moves and draws the browser's list in two forms: rows that scroll under the finger, and iPod
 * pages that the board turns on command. The Step functions change the shared state in Browser()
 * and ask for a redraw; the Draw functions place row textures by the offset found there. For
 * scrolling rows, StepListMotion applies drag, tap filter and fling in that order, then TurnRing
 * renews the textures for the new top row. For iPod pages, StepIpodPage sends a page command,
 * slides the rows away and loads the new page once the board's status changes.
 */
#include "tuner/browser/browser_list_view.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "framework/comm_link.h"
#include "platform/pixbase/backup.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/text_texture.h"
#include "platform/sorbel/sorbel.h"
#include "tuner/browser/browser_title.h"
#include "tuner/browser/browser_views.h"
#include "tuner/browser_state.h"
#include "tuner/now_playing/media_fields.h"
#include "tuner/pen_state.h"
#include "tuner/radio_skin.h"
#include "tuner/skin_draw.h"
#include "tuner/tuner_screens.h"

namespace tuner {
namespace {

constexpr int W = pixbase::kScreenWidth, H = pixbase::kScreenHeight;
constexpr std::int32_t TOP_BAND_PIXELS = 85;
constexpr std::int32_t OVERSHOOT_LIMIT = 160;
constexpr std::int32_t BOUNCE_SPEED = 30;
constexpr std::int32_t PULL_PIXELS = 80;
constexpr std::int32_t ROW_TEXT_Y = 102, IPOD_TEXT_Y = 87;
// StepWobble finds its place in this table by value, so no value may occur twice, and the final 0
// is the rest position.
constexpr std::array<std::int32_t, 8> WOBBLE = {20, 40, 16, -10, -20, -12, -6, 0};
// A touch counts as a tap while TapSettle is below SETTLE_COUNTS. DeadZone counts 1 to 6 and then
// jumps to SETTLE_FREE, where it stays.
constexpr std::uint8_t SETTLE_FREE = 8, SETTLE_MAX = 10, SETTLE_COUNTS = 7;
constexpr std::uint32_t TURN_TO_PREVIOUS = 1, TURN_TO_NEXT = 2;
// IpodListMode: the page at rest, a page command sent and not yet answered, or a new page being
// filled in steps.
constexpr std::uint32_t IPOD_WHOLE_PAGE = 0, IPOD_WAITING = 1, IPOD_TWO_ROWS = 2;

const RadioSection& S3() { return SkinSectionOf(3); }
const SkinIcon& Icon(int i) { return S3().Icons[static_cast<std::size_t>(i)]; }
const SkinIcon& RowButton(int k) { return S3().Buttons1[static_cast<std::size_t>(6 + k)]; }
const SkinText& RowText() { return S3().Texts[BROWSER_ROW_TEXT]; }

std::int32_t PenY() { return PenPointNow().y; }

bool AtTopLevel() { return RootView(CurrentView()); }

// The top row counts from 1. MaxFirst is at least 1, so the clamp's range is valid for an empty
// list too.
void MoveTop(std::int32_t top) { Browser().ListTop = std::clamp<std::int32_t>(top, 1, MaxFirst()); }

// Step 1: the rows follow the finger.
void Drag() {
  BrowserState& b = Browser();
  const std::int32_t distance = PenY() - b.DragAnchorY;
  b.DragDistance = distance;
  const std::int32_t top = b.ListTop;
  // With nothing to scroll in the finger's direction the rows follow at half its distance: a pull
  // of 60 pixels shifts them by 30.
  if (!ListScrolls() || (top == 1 && distance >= 1) || (top >= MaxFirst() && distance < 0)) {
    b.ScrollOffset = distance / 2;
    return;
  }
  // The remainder keeps the sign of the distance. A drag of two rows and 10 pixels moves the top
  // by two, leaves an offset of 10 and sets the anchor 10 pixels behind the pen, so the next paint
  // does not count those rows again.
  b.ScrollOffset = distance % BROWSER_ROW_PIXELS;
  const std::int32_t rows = distance / BROWSER_ROW_PIXELS;
  if (rows == 0) return;
  b.DragAnchorY = PenY() - b.ScrollOffset;
  // A finger moving down brings earlier entries into view, so the top falls. RowsMoved is taken
  // after the clamp and holds the real movement.
  MoveTop(distance < 1 ? top + std::abs(rows) : top - std::abs(rows));
  b.RowsMoved = std::abs(b.ListTop - top);
}

// Step 2: a touch that has not moved 20 pixels is a tap until it rests for a few paints.
void DeadZone() {
  BrowserState& b = Browser();
  if (std::abs(b.DragDistance) > 19) {
    b.TapSettle = SETTLE_FREE;
  } else if (b.TapSettle < SETTLE_MAX) {
    b.TapSettle = static_cast<std::uint8_t>(b.TapSettle + 1);
    if (b.TapSettle > 6) b.TapSettle = SETTLE_FREE;
  }
  // The speed is cleared as well: StepListMotion sets it at the release just before this runs, and
  // a short tap would otherwise start a fling.
  if (b.TapSettle < SETTLE_COUNTS) {
    b.DragDistance = 0;
    b.FlingSpeed = 0;
    b.ScrollOffset = 0;
  }
}

// Takes off 5 percent and 5 more pixels, cut to a whole number: 50 becomes 43. The fixed part
// carries low speeds past zero (4 becomes -1), so Fling must treat a change of sign as a stop.
std::int32_t Decayed(std::int32_t speed) {
  const double drag = speed < 0 ? 0.05 * speed - 5.0 : 0.05 * speed + 5.0;
  return speed - static_cast<std::int32_t>(drag);
}

// Brings a resting list's offset back to 0, one step per call. Past an end it loses 30 percent and
// 2 pixels, so 55 becomes 37; between the ends it loses 10 pixels, or all of it at once while
// Overshoot is set.
void Settle() {
  BrowserState& b = Browser();
  const std::int32_t off = b.ScrollOffset, top = b.ListTop;
  std::int32_t next;
  if (top == 1 && off > 0) {
    next = off - static_cast<std::int32_t>(0.3 * off) - 2;
  } else if (top >= MaxFirst() && off < 0) {
    next = off - static_cast<std::int32_t>(0.3 * off) + 2;
  } else if (b.Overshoot) {
    next = 0;
  } else {
    next = off > 0 ? off - 10 : off + 10;
  }
  // A step that reaches or crosses zero ends the motion; without this the offset would swing
  // around 0.
  if ((off > 0 && next <= 0) || (off < 0 && next >= 0)) {
    next = 0;
    b.Overshoot = 0;
  }
  b.ScrollOffset = next;
}

// Step 3: after the release.
void Fling() {
  BrowserState& b = Browser();
  const std::int32_t speed = b.FlingSpeed, top = b.ListTop;
  if (speed == 0) {
    if (b.ScrollOffset != 0) Settle();
    return;
  }
  // The top moves by one row per call however many row heights `t` spans; only the remainder stays
  // as offset.
  const std::int32_t t = speed + b.ScrollOffset;
  const std::int32_t rows = t / BROWSER_ROW_PIXELS, rest = t % BROWSER_ROW_PIXELS;
  const std::int32_t decayed = Decayed(speed);
  b.ScrollOffset = t;
  if (speed < 0 && top < MaxFirst()) {
    b.FlingSpeed = std::min(decayed, 0);
    if (rows != 0) {
      b.ScrollOffset = rest;
      if (!b.Overshoot) MoveTop(top + 1);
    }
  } else if (speed < 0) {
    // Past the last page by more than 160 pixels the rows are held there and sent back at speed
    // 30. The offset then runs -160, -130, -106, -88 and on to -64, where the speed is used up and
    // Settle does the rest.
    if (t < -OVERSHOOT_LIMIT) {
      b.Overshoot = 1;
      b.ScrollOffset = -OVERSHOOT_LIMIT;
      b.FlingSpeed = BOUNCE_SPEED;
    } else if (decayed >= 0) {
      b.FlingSpeed = 0;
      b.Overshoot = 0;
    } else {
      b.FlingSpeed = decayed;
    }
  } else if (top == 1) {
    b.FlingSpeed = decayed;
    // At the first row there is no return speed: the offset stops at 160 and Settle draws it back
    // from the next call.
    if (t > OVERSHOOT_LIMIT) {
      b.ScrollOffset = OVERSHOOT_LIMIT;
      b.FlingSpeed = 0;
      b.Overshoot = 0;
    } else if (decayed < 1) {
      b.FlingSpeed = 0;
      b.Overshoot = 0;
    }
  } else {
    b.FlingSpeed = std::max(decayed, 0);
    // Coming back from an overshoot the rows stay: the bounce ends at the last page.
    if (rows != 0 && !b.Overshoot) {
      b.ScrollOffset = rest;
      MoveTop(top - 1);
    }
  }
}

const SkinIcon& RowIcon(int slot, std::int32_t entry) {
  // The playing entry's icon goes before every other choice.
  if (entry == PlayingEntry()) return Icon(10);
  if (OnDiscList()) return Icon(MediaKind() == 2 ? 6 : 4);
  const int row = slot - BROWSER_FIRST_ROW_SLOT;
  if (row >= 0 && row < BROWSER_RING_ROWS && Browser().RowKind[row] == ROW_KIND_FOLDER) return Icon(3);
  const std::uint32_t tab = std::clamp<std::uint32_t>(Browser().BrowserTab, TAB_MUSIC, TAB_VIDEO);
  return Icon(static_cast<int>(3 + tab));
}

// Visible row k (-1 above the first, 5 below the last) with its icon and text, `shift` pixels down.
void DrawRow(std::uint16_t* buffer, int k, std::int32_t shift) {
  const int slot = SlotOfVisibleRow(k);
  if (slot < 0) return;
  const std::int32_t entry = EntryOfVisibleRow(k);
  // Rows outside the screen have no place of their own in the skin, so they borrow the nearest one
  // and shift by a row: -1 uses place 0 moved up, 5 uses place 4 moved down.
  const int place = std::clamp(k, 0, BROWSER_VISIBLE_ROWS - 1);
  const std::int32_t placeShift = (k - place) * BROWSER_ROW_PIXELS;
  const SkinIcon& icon = RowIcon(slot, entry);
  DrawImageAt(buffer, icon.Name, Icon(3).x + RowButton(place).x, shift + placeShift + RowButton(place).y + Icon(3).y,
              DRAW_BLENDED);
  const SkinText& text = RowText();
  const std::int32_t y = place * RowText().y + placeShift + shift + ROW_TEXT_Y;
  DD_DrawTexture(buffer, {text.x, y, text.x + 200, y + text.FontSize}, 0, slot);
}

void DrawThumb(std::uint16_t* buffer) {
  const BrowserState& b = Browser();
  if (b.ListCount < 6) return;
  std::int32_t p = b.ThumbPos;
  // While the bar is dragged the thumb stays at the pen's position; otherwise it follows the top
  // row. With a MaxFirst of 11, row 1 gives 0, row 6 half the track and row 11 its end. The span
  // of at least 1 avoids a division by zero.
  if (!(b.ScrollBarDrag && Pen().PenIsDown)) {
    const std::int32_t span = std::max<std::int32_t>(MaxFirst() - 1, 1);
    p = std::clamp<std::int32_t>((b.ListTop - 1) * THUMB_TRACK_PIXELS / span, 0, THUMB_TRACK_PIXELS);
  }
  const SkinIcon& track = Icon(7);
  const SkinIcon& thumb = Icon(8);
  DrawImageAt(buffer, thumb.Name, track.x + thumb.x, track.y + thumb.y + p, DRAW_BLENDED);
}

// The cursor is the page's first entry, counted from 1. With pages of 8 and 20 entries, `c` is 4:
// cursor 9 has a page after it (12 < 20), cursor 17 has none (20 < 20 fails).
bool NextIpodPage() {
  const std::int32_t count = Browser().ListCount, cursor = GetIPODCursor();
  const std::int32_t c = count % IPOD_PAGE_ROWS;
  return c != 0 ? cursor + c - 1 < count : cursor + 7 < count;
}

// A short last page has only the remainder: of 20 entries in pages of 8, cursor 17 shows 4 rows
// and cursor 9 shows 8. A negative count gives 0.
std::int32_t IpodPageRows() {
  const std::int32_t count = Browser().ListCount, c = count % IPOD_PAGE_ROWS;
  if (count <= IPOD_PAGE_ROWS) return std::max<std::int32_t>(count, 0);
  return GetIPODCursor() + c > count ? c : IPOD_PAGE_ROWS;
}

void SendPageCommand(std::uint8_t code) {
  const std::uint8_t command[2] = {0x40, code};
  WriteMcuCommand(command);
}

// The page the board shows now, loaded again; the rows come two per paint after a turn.
void ReloadIpodPage(std::int32_t status) {
  BrowserState& b = Browser();
  // Storing the status marks this page as loaded; until then DrawIpodRows draws nothing.
  b.IpodPageStatus = status;
  b.ListCount = GetIPODTotal();
  b.ScrollOffset = 0;
  for (int slot = BROWSER_FIRST_ROW_SLOT; slot < BROWSER_FIRST_ROW_SLOT + IPOD_PAGE_ROWS; ++slot) DD_ReleaseTexture(slot);
  // The fill runs from the edge the new page comes in by: downwards from 16 after a turn to the
  // next page, upwards from 2 after one to the previous.
  if (b.IpodTurn == TURN_TO_NEXT) {
    b.IpodListMode = IPOD_TWO_ROWS;
    b.IpodUpdateRow = 16;
  } else if (b.IpodTurn == TURN_TO_PREVIOUS) {
    b.IpodListMode = IPOD_TWO_ROWS;
    b.IpodUpdateRow = 2;
  } else {
    b.IpodListMode = IPOD_WHOLE_PAGE;
  }
  // Negative values are raised to 0 first, since the unsigned cast would make them huge.
  FillBrowserPage(static_cast<std::uint32_t>(std::max<std::int32_t>(b.ListCount, 0)),
                  static_cast<std::uint32_t>(std::max(GetIPODCursor(), 0)));
  BuildBrowserTitle(false);
}

void StepIpodRefresh() {
  BrowserState& b = Browser();
  if (b.IpodListMode != IPOD_TWO_ROWS) return;
  const std::uint32_t u = b.IpodUpdateRow;
  // After a next turn the row goes 16, 14, 12, 10, after a previous one 2, 4, 6, 8; the call that
  // finds the last value ends the turn. Each way that is three fills here after the one in
  // ReloadIpodPage.
  const bool done = b.IpodTurn == TURN_TO_NEXT ? u <= 10 : u >= 8;
  if (done) {
    b.IpodListMode = IPOD_WHOLE_PAGE;
    b.IpodTurn = 0;
    return;
  }
  b.IpodUpdateRow = b.IpodTurn == TURN_TO_NEXT ? u - 2 : u + 2;
  FillBrowserPage(static_cast<std::uint32_t>(std::max<std::int32_t>(b.ListCount, 0)),
                  static_cast<std::uint32_t>(std::max(GetIPODCursor(), 0)));
  Screens().RedrawFlag = 1;
}

}  // namespace

// The count from which a list scrolls depends on the view; a view not named here stays fixed, and
// MaxFirst is then 1.
bool ListScrolls() {
  const std::int32_t n = Browser().ListCount;
  switch (CurrentView()) {
    case BrowserView::DISC:
    case BrowserView::FOLDER: return n >= 6;
    case BrowserView::UNNAMED_ROOT: return n >= 7;
    case BrowserView::NAMED_FOLDERS: return n >= 7;
    case BrowserView::NAMED_FILES: return n >= 6;
    default: return false;
  }
}

// The highest top row: with 20 entries it is 15 at the top level and 16 below it.
std::int32_t MaxFirst() {
  if (!ListScrolls()) return 1;
  return std::max<std::int32_t>(Browser().ListCount - (AtTopLevel() ? 5 : 4), 1);
}

void StepListMotion() {
  BrowserState& b = Browser();
  if (b.ListDragActive && Pen().PenIsDown) {
    Drag();
  } else if (b.ListDragActive) {
    b.ListDragActive = 0;
    // The fling starts with the pen's travel between its last two samples, and Fling already uses
    // it in this same call.
    b.FlingSpeed = b.ListSampleLastY - b.ListSamplePrevY;
  }
  DeadZone();
  if (!b.ListDragActive) Fling();
  if (b.ScrollOffset != 0) Screens().RedrawFlag = 1;
  // Last, because Drag and Fling may both have changed ListTop.
  TurnRing();
}

// PreviousFirstRow is the top row the ring's textures were made for. The slot at RowRingStart
// holds the entry above the top, and the slots after it, wrapping round, hold the entries that
// follow.
void TurnRing() {
  BrowserState& b = Browser();
  std::int32_t first = b.PreviousFirstRow;
  const std::int32_t target = b.ListTop;
  if (first == target) return;
  if (!LongLayout()) {
    b.PreviousFirstRow = target;
    b.RowsMoved = 0;
    return;
  }
  const std::int32_t last = std::max<std::int32_t>(LastEntry(), 1);
  if (std::abs(target - first) >= BROWSER_RING_ROWS) {
    // Further than the ring holds: every row again, the ring from its start.
    b.RowRingStart = 0;
    for (int row = 0; row < BROWSER_RING_ROWS; ++row) MakeRowTexture(row, std::clamp<std::int32_t>(target + row - 1, 1, last));
    b.RingTextures = b.RingTextures + BROWSER_RING_ROWS;
    first = target;
  }
  while (first != target) {
    std::uint32_t ring = b.RowRingStart;
    if (target > first) {
      ring = (ring + 1) % BROWSER_RING_ROWS;
      ++first;
    } else {
      // Adding 6 in the ring of seven is one step back without going negative.
      ring = (ring + 6) % BROWSER_RING_ROWS;
      --first;
    }
    b.RowRingStart = ring;
    // Both edge slots are remade whichever way the ring turns. From start 0 and top 10, a step to
    // 11 puts entry 10 in slot 1 and entry 16 in slot 0, which held entry 9. Past the list's ends
    // the nearest entry stands in.
    MakeRowTexture(static_cast<int>(ring), std::clamp<std::int32_t>(first - 1, 1, last));
    MakeRowTexture(static_cast<int>((ring + 6) % BROWSER_RING_ROWS), std::clamp<std::int32_t>(first + 5, 1, last));
    b.RingTextures = b.RingTextures + 2;
  }
  b.PreviousFirstRow = target;
  b.RowsMoved = 0;
}

void StepWobble() {
  BrowserState& b = Browser();
  // A value that is not in the table, like its last one, leads to 0.
  const auto at = std::find(WOBBLE.begin(), WOBBLE.end(), b.ListWobble.load());
  b.ListWobble = (at == WOBBLE.end() || at + 1 == WOBBLE.end()) ? 0 : *(at + 1);
  if (b.ListWobble != 0) Screens().RedrawFlag = 1;
}

void StepThumb() {
  BrowserState& b = Browser();
  if (!b.ScrollBarDrag) return;
  if (!Pen().PenIsDown) {
    b.ScrollBarDrag = 0;
    b.ThumbPos = 0;
    return;
  }
  if (b.ListCount < 6) return;
  const std::int32_t p = std::clamp<std::int32_t>(PenY() - Icon(8).y - Icon(7).y, 0, THUMB_TRACK_PIXELS);
  b.ThumbPos = p;
  // Whole percents set the row: in a folder of 30 entries, half the track gives 50 * 26 / 100 + 1
  // = 14.
  const std::int32_t percent = p * 100 / THUMB_TRACK_PIXELS;
  const bool folderRows = CurrentView() == BrowserView::FOLDER || CurrentView() == BrowserView::DISC || b.ListCount <= 6;
  const std::int32_t span = b.ListCount - (folderRows ? 4 : 5);
  const std::int32_t top = percent * span / 100 + 1;
  if (top == b.ListTop) return;
  FillBrowserPage(static_cast<std::uint32_t>(b.ListCount.load()), static_cast<std::uint32_t>(top));
  // Read after the fill, so TurnRing sees no movement and does not make these rows again.
  b.PreviousFirstRow = b.ListTop.load();
  const std::uint32_t tab = b.BrowserTab;
  if (tab >= TAB_MUSIC && tab <= TAB_VIDEO) {
    b.TabPosition[tab - 1].Folder = b.CurrentFolder.load();
    b.TabPosition[tab - 1].Top = b.ListTop.load();
  }
}

void DrawBrowserRows(std::uint16_t* buffer) {
  const BrowserState& b = Browser();
  const std::int32_t off = b.ScrollOffset, wobble = b.ListWobble;
  // The band above the list is saved before the rows are drawn and put back after them, which
  // hides rows that slid under it. The scroll bar comes after that so it is not covered.
  DD_SaveBackupImg(buffer, {0, 0, W, TOP_BAND_PIXELS}, 0);
  const SkinIcon& separator = Icon(2);
  const std::int32_t pitch = Icon(1).y;
  for (int k = 0; k < 4; ++k) {
    DrawImageAt(buffer, separator.Name, separator.x, off + k * pitch + separator.y - wobble, DRAW_BLENDED);
  }
  // A shifted list uncovers a strip at one edge, which needs one more separator: below for a
  // negative offset, above for a positive one.
  if (off != 0) {
    const std::int32_t y = off < 0 ? off + separator.y + 4 * pitch : off + separator.y - BROWSER_ROW_PIXELS;
    DrawImageAt(buffer, separator.Name, separator.x, y, DRAW_BLENDED);
  }
  const std::int32_t shift = off - wobble;
  for (int k = 0; k < BROWSER_VISIBLE_ROWS; ++k) DrawRow(buffer, k, shift);
  if (off > 0 && b.ListTop > 1) DrawRow(buffer, -1, shift);
  if (off < 0) DrawRow(buffer, BROWSER_VISIBLE_ROWS, shift);
  DD_DrawBackupImg(buffer, 0);
  DrawIcon(buffer, Icon(7), DRAW_BLENDED);
  DrawThumb(buffer);
}

void StepIpodPage() {
  BrowserState& b = Browser();
  const std::int32_t status = GetIPODPageStatus();
  // A changed status means the board has another page, so loading it comes before any motion of
  // the old rows.
  if (status != b.IpodPageStatus) {
    ReloadIpodPage(status);
    return;
  }
  StepIpodRefresh();
  if (b.ListCount <= IPOD_PAGE_ROWS) {
    b.ScrollOffset = 0;
    return;
  }
  if (b.ListDragActive && Pen().PenIsDown) {
    b.DragDistance = PenY() - b.DragAnchorY;
    b.ScrollOffset = b.DragDistance.load();
    DeadZone();
    // One pull asks for one page: while a request is pending, further movement sends nothing.
    if (b.PageRequest != 0) return;
    if (b.ScrollOffset > PULL_PIXELS && GetIPODCursor() >= 9) {
      SendPageCommand(0x24);
      b.PageRequest = TURN_TO_PREVIOUS;
      b.IpodTurn = TURN_TO_PREVIOUS;
      b.IpodListMode = IPOD_WAITING;
    } else if (b.ScrollOffset < -PULL_PIXELS && NextIpodPage()) {
      SendPageCommand(0x25);
      b.PageRequest = TURN_TO_NEXT;
      b.IpodTurn = TURN_TO_NEXT;
      b.IpodListMode = IPOD_WAITING;
    }
    b.PageRequestHeld = b.PageRequest.load();
    return;
  }
  b.ListDragActive = 0;
  if (b.IpodListMode == IPOD_WAITING) {
    // The rows move out of the screen while the board turns its page.
    const std::int32_t target = b.IpodTurn == TURN_TO_PREVIOUS ? H : -H;
    const std::int32_t off = b.ScrollOffset;
    // A fifth of the remaining way plus 5 pixels: from 83 towards 480 the step is 79 + 5, giving
    // 167. The fixed part makes sure the target is reached, and the limit keeps the rows from
    // passing it.
    const std::int32_t step = static_cast<std::int32_t>(0.2 * (target - off)) + (target > 0 ? 5 : -5);
    b.ScrollOffset = target > 0 ? std::min(off + step, target) : std::max(off + step, target);
    Screens().RedrawFlag = 1;
    return;
  }
  if (b.ScrollOffset != 0) {
    const std::int32_t off = b.ScrollOffset;
    // A pull too short to turn the page eases back: 45, 31, 21, 14, 9, 6, then 0, as results under
    // 5 are dropped.
    const std::int32_t next = static_cast<std::int32_t>(0.7 * off);
    b.ScrollOffset = std::abs(next) < 5 ? 0 : next;
    Screens().RedrawFlag = 1;
  }
}

void DrawIpodRows(std::uint16_t* buffer) {
  BrowserState& b = Browser();
  // Between the board's page change and the reload the textures still belong to the old page.
  if (b.IpodPageStatus != GetIPODPageStatus()) return;
  const std::int32_t off = b.ScrollOffset;
  const SkinIcon& separator = Icon(2);
  for (int k = 0; k < 7; ++k) {
    DrawImageAt(buffer, separator.Name, separator.x, separator.y + IPOD_ROW_PIXELS * k + off - 30, DRAW_BLENDED);
  }
  if (off != 0) {
    DrawImageAt(buffer, separator.Name, separator.x, separator.y + off - 78 + (off < 0 ? 384 : 0), DRAW_BLENDED);
  }
  const SkinText& text = RowText();
  const std::int32_t rows = IpodPageRows();
  for (int k = 0; k < rows; ++k) {
    const std::int32_t y = off + IPOD_ROW_PIXELS * k + IPOD_TEXT_Y;
    DD_DrawTexture(buffer, {text.x, y, text.x + 200, y + text.FontSize}, 0, BROWSER_FIRST_ROW_SLOT + k);
  }
  const std::uint32_t id = Pen().HighlightButton;
  // Buttons 7 to 14 are rows 0 to 7, marked only while the list is at rest. The highlight is
  // cleared after it is drawn, so a released tap still shows once.
  if (id >= 7 && id <= 14 && off == 0) {
    DrawImageAt(buffer, Icon(9).Name, RowButton(0).x,
                RowButton(0).y + IPOD_ROW_PIXELS * static_cast<std::int32_t>(id - 7) + 2, DRAW_BLENDED);
    if (!Pen().PenIsDown) Pen().HighlightButton = BUTTON_NONE;
  }
}

}  // namespace tuner
