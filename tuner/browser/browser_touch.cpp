/*
 * Turns pen events on the browser into button ids, list requests and commands. BrowserHitTest
 * marks what was pressed, BrowserReleaseHit names what lies under the pen, and BrowserAction
 * carries out an id. A file row is not opened here: its number and pressed entry are left in
 * BrowserState for the next paint, as are a changed tab and a return to the root. The pen hooks
 * record the drag's positions and ticks, and BrowserPenUp dispatches a button when the list has no
 * scroll offset.
 */
#include "tuner/browser/browser_touch.h"

#include "framework/comm_link.h"
#include "platform/kernel/clock.h"
#include "platform/sorbel/sorbel.h"
#include "tuner/browser/browser_views.h"
#include "tuner/browser_state.h"
#include "tuner/command_tables.h"
#include "tuner/now_playing/media_fields.h"
#include "tuner/pen_state.h"
#include "tuner/radio_skin.h"
#include "tuner/status_block.h"
#include "tuner/touch_core.h"
#include "tuner/tuner_screens.h"

namespace tuner {
namespace {

constexpr std::size_t BUTTONS = 11, IPOD_BUTTONS = 6;
constexpr std::size_t HOME_ENTRY = 28;  // of section 1
constexpr std::uint32_t FIRST_ROW_ID = 7, LAST_ROW_ID = 11, LAST_IPOD_ROW_ID = 14;
constexpr std::size_t C08_01 = 0, C08_02 = 1;
constexpr std::uint8_t LOCK_IPOD = 0x10, LOCK_BUTTONS = 0x20;
constexpr ButtonRect IPOD_PAGE_RECT = {710, 0, 790, 80};
constexpr ButtonRect SCROLL_STRIP = {740, 90, 800, 480};

const ButtonRect& Rect(std::size_t k) { return ButtonRectsOf(3)[k]; }
bool IpodTab() { return OnIpodList(); }
bool HomeHit(PenPoint p) { return ButtonRectsOf(1)[HOME_ENTRY].Contains(p.x, p.y); }
bool UsbOrSd() { return !OnDiscList() && !OnIpodList(); }

// Rows are 48 pixels high and touch each other: row 0 spans icon.y - 78 to icon.y - 30, and row 1
// starts there.
ButtonRect IpodRowRect(int m) {
  const SkinIcon& icon = SkinSectionOf(3).Icons[2];
  return {icon.x, icon.y - 78 + 48 * m, icon.x + 600, icon.y - 30 + 48 * m};
}

ButtonRect ListArea() {
  const ButtonRect& first = Rect(6);
  const ButtonRect& last = Rect(10);
  return {first.left, 0, last.right, last.bottom};
}

// The page button of the iPod, where the iPod's page kind has one.
bool IpodPageButton(bool atPenDown) {
  const int page = GetIPODCurPage();
  return !(page == 11 || page == 12 || page == 13 || (atPenDown && page == 4));
}

int FirstButtonAt(PenPoint p, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    if (Rect(k).Contains(p.x, p.y)) return static_cast<int>(k);
  }
  return -1;
}

int IpodRowAt(PenPoint p) {
  for (int m = 0; m < IPOD_PAGE_ROWS; ++m) {
    if (IpodRowRect(m).Contains(p.x, p.y)) return m;
  }
  return -1;
}

void Press(std::uint32_t id) {
  Pen().PressedButton = id;
  Pen().HighlightButton = id;
}

// Rows 1 to 5 have ids 7 to 11. PressedEntry keeps the entry under the pen: with ListTop 4, row 3
// is entry 6. If the list steps before the action is taken, row 3 holds entry 7, the two differ
// and nothing opens.
void PressRow(std::uint32_t id) {
  BrowserState& b = Browser();
  const std::int32_t r = static_cast<std::int32_t>(id - FIRST_ROW_ID + 1);
  const BrowserView view = CurrentView();
  if (RootView(view)) {
    // A root row counts only when its entry exists.
    if (EntryOfVisibleRow(r - 1) == 0) {
      Pen().PressedButton = BUTTON_NONE;
      Pen().HighlightButton = BUTTON_NONE;
      return;
    }
  } else if (b.ListCount < r) {
    Pen().HighlightButton = BUTTON_NONE;  // the row holds nothing; its release does nothing
    return;
  }
  b.SelectedRow = b.ListTop + r - 1;
  b.PressedEntry = b.SelectedRow.load();
}

void ListPenDown(PenPoint p) {
  const std::uint8_t locks = MediaFlagBits();
  const int k = FirstButtonAt(p, BUTTONS);
  if (k < 0) return;
  // The lock leaves button 0 alone usable.
  if ((locks & LOCK_BUTTONS) && k != 0) return;
  if (k == 2) return;
  if (OnDiscList() && k >= 3 && k <= 5) return;
  // From index 2 on, a press needs the library, so the tabs and rows stay dead until it is ready.
  if (k >= 2 && UsbOrSd() && (GetSorbelStatus() & 2) == 0) return;
  const std::uint32_t id = static_cast<std::uint32_t>(k + 1);
  Press(id);
  if (id >= FIRST_ROW_ID && id <= LAST_ROW_ID) PressRow(id);
}

void IpodPenDown(PenPoint p) {
  const std::uint8_t locks = MediaFlagBits();
  const int k = FirstButtonAt(p, IPOD_BUTTONS);
  // Locks apply to the buttons here; the rows and the page button are tested separately, and a
  // later hit replaces an earlier one.
  if (k >= 0 && !(locks & LOCK_IPOD) && !((locks & LOCK_BUTTONS) && k != 0) && k != 2) {
    Press(static_cast<std::uint32_t>(k + 1));
  }
  if (const int m = IpodRowAt(p); m >= 0) Press(FIRST_ROW_ID + static_cast<std::uint32_t>(m));
  if (IpodPageButton(true) && IPOD_PAGE_RECT.Contains(p.x, p.y)) Press(BROWSER_ID_IPOD_PAGE);
}

void SendTwo(std::uint8_t group, std::uint8_t code) {
  const std::uint8_t command[2] = {group, code};
  WriteMcuCommand(command);
}

void StartWobble() { Browser().ListWobble = 20; }

// Back to the root of the tab, placed at the folder left, at the next paint.
void BackToRoot(std::int32_t folderLeft) {
  BrowserState& b = Browser();
  b.LastFolder = folderLeft;
  b.CurrentFolder = 0;
  b.ListCount = TabFolderCount(b.BrowserTab);
  b.ListSource = b.BrowserTab.load();
  b.ListAction = LIST_ACTION_REFILL;
  SendCommand08(CMD08_INSIDE_TUNER);
  StartWobble();
}

// Goes up one level at a time: from a folder to the root, from a named root's files to its folder
// list, and from there, or from a disc or iPod, by command.
void Back() {
  BrowserState& b = Browser();
  if (OnDiscList()) {
    SendCommand08(C08_01);
    return;
  }
  const bool fileTab = b.BrowserTab != TAB_IPOD && !OnIpodList();
  if (fileTab && b.CurrentFolder != 0) {
    BackToRoot(b.CurrentFolder);
  } else if (fileTab && b.RootListMode == 0 && !TabRootUnnamed(b.BrowserTab)) {
    b.RootListMode = 1;
    BackToRoot(0);
  } else {
    SendCommand08(C08_01);
  }
}

void ChooseTab(std::uint32_t tab) {
  BrowserState& b = Browser();
  // The list is not loaded here: BrowserTab now differs from ListSource, and FollowTab loads the
  // tab from its saved place. A tap on the current tab keeps the folder.
  if (b.BrowserTab != tab) {
    b.BrowserTab = tab;
    b.CurrentFolder = 0;
  }
  SendCommand08(CMD08_INSIDE_TUNER);
}

// A last page that is not full takes its filled rows alone. With 20 entries c is 4, so at cursor
// 17, as 17 + 4 exceeds 20, rows 0 to 3 count; at cursor 16 all eight do. The command carries the
// row within the page.
void IpodRow(std::uint32_t k) {
  const std::int32_t count = Browser().ListCount, c = count % IPOD_PAGE_ROWS;
  const std::int32_t row = static_cast<std::int32_t>(k);
  if (count > row && (c == 0 || GetIPODCursor() + c <= count || row < c)) {
    const std::uint8_t command[4] = {0x40, 0x23, 0x00, static_cast<std::uint8_t>(k)};
    WriteMcuCommand(command);
  }
}

}  // namespace

void BrowserHitTest() {
  const PenPoint p = PenPointNow();
  BrowserState& b = Browser();
  if (IpodTab()) {
    IpodPenDown(p);
  } else {
    ListPenDown(p);
  }
  if (ListArea().Contains(p.x, p.y)) {
    b.ListDragActive = 1;
    b.TapSettle = 1;
    b.PageRequest = 0;
  }
  if (SCROLL_STRIP.Contains(p.x, p.y)) b.ScrollBarDrag = 1;
  // Home is tested last, so it wins over a button or row at the same point.
  if (HomeHit(p)) Press(BUTTON_HOME);
}

// The locks are not applied here; the ids are the same as those given at pen down.
std::uint32_t BrowserReleaseHit() {
  const PenPoint p = PenPointNow();
  std::uint32_t id = BUTTON_NONE;
  if (IpodTab()) {
    if (const int k = FirstButtonAt(p, IPOD_BUTTONS); k >= 0) id = static_cast<std::uint32_t>(k + 1);
    if (const int m = IpodRowAt(p); m >= 0) id = FIRST_ROW_ID + static_cast<std::uint32_t>(m);
    if (IpodPageButton(false) && IPOD_PAGE_RECT.Contains(p.x, p.y)) id = BROWSER_ID_IPOD_PAGE;
  } else if (const int k = FirstButtonAt(p, BUTTONS); k >= 0) {
    id = static_cast<std::uint32_t>(k + 1);
  }
  if (HomeHit(p)) id = BUTTON_HOME;
  return id;
}

void BrowserAction(std::uint32_t id) {
  BrowserState& b = Browser();
  const bool ipod = IpodTab();
  switch (id) {
    case 1: SendCommand08(C08_02); return;
    case 2: Back(); return;
    case 4: if (ipod) { SendTwo(0x40, 0x28); } else { ChooseTab(TAB_MUSIC); } return;
    case 5: if (ipod) { SendTwo(0x40, 0x29); } else { ChooseTab(TAB_PHOTO); } return;
    case 6: if (!ipod) ChooseTab(TAB_VIDEO); return;
    case BUTTON_HOME: SendCommand08(CMD08_HOME); return;
    case BROWSER_ID_IPOD_PAGE:
      Screens().ReturnToPlaying = 1;
      SendCommand08(CMD08_INSIDE_TUNER);
      return;
    default: break;
  }
  if (ipod && id >= FIRST_ROW_ID && id <= LAST_IPOD_ROW_ID) {
    IpodRow(id - FIRST_ROW_ID);
  } else if (!ipod && id >= FIRST_ROW_ID && id <= LAST_ROW_ID) {
    const std::int32_t r = static_cast<std::int32_t>(id - FIRST_ROW_ID + 1);
    if (b.ListCount >= r) {
      // The pressed entry is stored before the action, so the paint does not pair the new row with
      // an older entry.
      b.ActionEntry = b.PressedEntry.load();
      b.ListAction = static_cast<std::uint8_t>(r + 1);
    }
  }
}

void BrowserPenDown(PenPoint point) {
  BrowserState& b = Browser();
  // Both samples start at the same y, so a new drag begins with no distance between them.
  b.ListSamplePrevY = point.y;
  b.ListSampleLastY = point.y;
  b.DragAnchorY = point.y;
  b.ListSampleTick = kernel::TickCount();
}

void BrowserPenMove(PenPoint point) {
  BrowserState& b = Browser();
  if (!b.ListDragActive || !Pen().PenIsDown) return;
  const std::uint32_t now = kernel::TickCount();
  // The signed difference survives a wrap of the tick counter: from 0xFFFFFFF0 to 0x10 it is 32,
  // not a huge step back.
  if (static_cast<std::int32_t>(now - b.ListSampleTick) <= 0) return;
  b.ListLastTick = now;
  // Samples shift after 150 ms or more; a move in between updates the last tick alone.
  if (now - b.ListSampleTick >= BROWSER_SAMPLE_MS) {
    b.ListSampleTick = now;
    b.ListSamplePrevY = b.ListSampleLastY.load();
    b.ListSampleLastY = point.y;
  }
}

void BrowserPenUp(PenPoint point) {
  BrowserState& b = Browser();
  // A list that is scrolled off its row takes the release as the end of a drag, so no button acts.
  if (b.ScrollOffset == 0) DispatchButtonUp();
  b.ListLastTick = kernel::TickCount();
  // The release point replaces the newer sample while the older one stays, so the pair ends where
  // the pen was lifted.
  b.ListSampleLastY = point.y;
  b.PageRequest = b.PageRequestHeld.load();
}

}  // namespace tuner
