/*
 * Paints the media browser, one paint per call of DrawBrowserList. The first paint of a visit
 * resets the shared BrowserState, reads the playing item and loads a first list. A later paint
 * takes the touch's ListAction, then a changed tab request, then the one jump to the playing item.
 * Lists go through LoadBrowserTab to FillBrowserPage, which makes the row textures. Drawing runs
 * from the static layer over tabs, title and rows to the popups, and Finish decides whether
 * another paint follows. ListSource names the tab whose rows are loaded, so a BrowserTab that
 * differs from it makes FollowTab load.
 */
#include "tuner/browser/browser_screen.h"

#include <algorithm>

#include "platform/pixbase/background.h"
#include "platform/pixbase/brush_rect.h"
#include "platform/pixbase/screen_image.h"
#include "platform/pixbase/surfaces.h"
#include "platform/pixbase/text_texture.h"
#include "platform/sorbel/sorbel.h"
#include "tuner/browser/browser_list_view.h"
#include "tuner/browser/browser_title.h"
#include "tuner/browser/browser_views.h"
#include "tuner/browser_state.h"
#include "tuner/media_popups.h"
#include "tuner/now_playing/media_fields.h"
#include "tuner/pen_state.h"
#include "tuner/radio_skin.h"
#include "tuner/skin_draw.h"
#include "tuner/status_block.h"
#include "tuner/status_overlay.h"
#include "tuner/tuner_screens.h"
#include "tuner/tuner_start.h"

namespace tuner {
namespace {

constexpr std::uint8_t KIND_DISC_AUDIO = 1, KIND_DISC_VIDEO = 2;
constexpr int BUTTON_MUSIC_TAB = 3, BUTTON_PHOTO_TAB = 4, BUTTON_VIDEO_TAB = 5;
constexpr std::uint32_t ID_IPOD_PAGE = 99;

const RadioSection& S1() { return SkinSectionOf(1); }
const RadioSection& S3() { return SkinSectionOf(3); }
const SkinIcon& Button(int i) { return S3().Buttons1[static_cast<std::size_t>(i)]; }
const SkinFlash& Pressed() { return S3().Flashes[0]; }

std::uint8_t TabRequest() { return Status().MediaState[19]; }
std::uint8_t IpodListKind() { return Status().MediaState[17]; }
// The jump to the playing item waits for this status bit, and so do presses on the tabs and rows
// of a list that is neither disc nor iPod.
bool PlayItemReady() { return (GetSorbelStatus() & 2) != 0; }

// A disc's own list: its tracks shown in the tab of its kind.
bool DiscOfTab(std::uint32_t tab) {
  return (tab == TAB_MUSIC && MediaKind() == KIND_DISC_AUDIO) || (tab == TAB_VIDEO && MediaKind() == KIND_DISC_VIDEO);
}

// Used when the microcontroller or the playing medium chose the list, not a tap: the other tabs go
// back to their root at row 1, while StoreTabPlace leaves them as they are.
void RememberTab(std::uint32_t tab) {
  BrowserState& b = Browser();
  for (std::uint32_t t = TAB_MUSIC; t <= TAB_VIDEO; ++t) {
    TabPlace& place = b.TabPosition[t - 1];
    if (t == tab) {
      place.Folder = b.CurrentFolder.load();
      place.Top = b.ListTop.load();
    } else {
      place.Folder = 0;
      place.Top = 1;
    }
  }
}

// FollowTab stores the place at each paint, so a tab left by a tap is found again at its last
// folder and top row. The range check keeps tab 0 and the iPod's tab out of TabPosition, which is
// indexed by tab - 1.
void StoreTabPlace(std::uint32_t tab) {
  if (tab < TAB_MUSIC || tab > TAB_VIDEO) return;
  BrowserState& b = Browser();
  b.TabPosition[tab - 1].Folder = b.CurrentFolder.load();
  b.TabPosition[tab - 1].Top = b.ListTop.load();
}

// The playing item's folder and row; at an unnamed root of `tab` the row counts after the
// folders (tab 0: as it comes).
void ReadPlayItem(std::uint32_t tab) {
  BrowserState& b = Browser();
  std::int32_t folder = 0, item = 0;
  GetPlayItemSn(&folder, &item);
  b.CurrentFolder = folder;
  b.PlayingFolder = folder;
  b.PlayingFile = item;
  b.PlayingItem = item;
  // Folder 0 is the root itself, so with 4 folders the first root file is entry 4. For item 0 this
  // stores 4 + 0 - 1 = 3, and RootTop adds one at the first paint, which brings entry 4 to the top
  // of a long list.
  if (tab != 0 && folder == 0 && TabRootUnnamed(tab)) b.PlayingItem = TabFolderCount(tab) + item - 1;
}

// The list the microcontroller asked for (MediaState[19]), as at the first paint.
void LoadRequestedTab(std::uint8_t request) {
  BrowserState& b = Browser();
  if (request < TAB_MUSIC || request > TAB_VIDEO) return;
  // The root must be set before LoadBrowserTab, which counts folders or files by CurrentFolder.
  b.CurrentFolder = 0;
  if (request == TAB_MUSIC) b.PlayingItem = 0;
  LoadBrowserTab(request, DiscOfTab(request) && request == TAB_VIDEO ? 1 : 0);
  RememberTab(request);
}

// The list of the playing medium's kind at the playing item.
void LoadPlayingTab(bool readItem) {
  BrowserState& b = Browser();
  const std::uint32_t tab = TabOfKind(MediaKind());
  if (tab == 0) return;
  // A disc's wanted row is its track number, counted from 1. On the first paint readItem is false
  // because DrawBrowserList has read the item already.
  if (DiscOfTab(tab)) {
    b.PlayingItem = static_cast<std::int32_t>(TrackNumber());
  } else if (readItem) {
    ReadPlayItem(tab);
  }
  LoadBrowserTab(tab, b.PlayingItem);
  RememberTab(tab);
  b.TitleFolder = b.CurrentFolder.load();
}

// Nothing of the last visit may act in this one: a leftover ListAction would open an entry, and a
// leftover fling would move the new list. Entries count from 1, so ListTop starts there.
void ResetVisit() {
  BrowserState& b = Browser();
  b.ScrollOffset = 0;
  b.DragDistance = 0;
  b.FlingSpeed = 0;
  b.Overshoot = 0;
  b.RowsMoved = 0;
  b.RowRingStart = 0;
  b.ListDragActive = 0;
  b.ScrollBarDrag = 0;
  b.ThumbPos = 0;
  b.TapSettle = 1;
  b.LayerState = LAYER_DRAW;
  b.BrowserTab = 0;
  b.ListSource = 0;
  b.SelectedRow = 0;
  b.JumpDone = 0;
  b.RootListMode = 0;
  b.ListTop = 1;
  b.PreviousFirstRow = 1;
  b.ListWobble = 20;
  b.ListAction = LIST_ACTION_NONE;
  // The present request counts as seen, or the second paint would load the same tab again.
  b.LastTabRequest = TabRequest();
  b.IpodPageStatus = -1;
  b.IpodTurn = 0;
  b.IpodListMode = 0;
  // PlayingEntry takes a negative folder as nothing playing, until ReadPlayItem fills it in.
  b.PlayingFolder = -1;
  Pen().HighlightButton = BUTTON_NONE;
}

// The iPod has no tab list to load, so only its tab numbers are set. Otherwise a tab request goes
// before the kind of the playing medium.
void FirstPaintList() {
  BrowserState& b = Browser();
  if (OnIpodList()) {
    b.BrowserTab = TAB_IPOD;
    b.ListSource = TAB_IPOD;
    b.ListTop = 1;
    return;
  }
  if (TabRequest() != 0) {
    LoadRequestedTab(TabRequest());
    return;
  }
  LoadPlayingTab(false);
}

// The request of the last release, taken before anything else.
void TakeAction() {
  BrowserState& b = Browser();
  // The exchange reads and clears the request in one step: a release acts once, and one that
  // arrives later stays for the next paint.
  const std::uint8_t action = b.ListAction.exchange(LIST_ACTION_NONE);
  const std::int32_t count = b.ListCount;
  std::int32_t row = -1;
  switch (action) {
    case LIST_ACTION_REFILL: row = b.LastFolder; break;
    case 2: case 3: case 4: case 5: case 6:
      // Screen row r arrives as action r + 1. The entry now in that row is passed with the one
      // that was pressed, and OpenBrowserItem opens it when the two agree.
      OpenBrowserItem(b.ListTop + action - LIST_ACTION_OPEN_FIRST, b.ActionEntry);
      return;
    case 7: case 8: row = 1; break;
    // Rows 9 and 10 of this switch both show the last five entries: with a count of 20, top 15
    // suits a root list, whose last entry is 19, and top 16 a list that ends at 20.
    case 9: row = std::max<std::int32_t>(count - 5, 1); break;
    case 10: row = std::max<std::int32_t>(count - 4, 1); break;
    default: return;
  }
  // FillBrowserPage returns before setting ListTop when a folder or root has a count of 0, so the
  // row is stored here first.
  if (action != LIST_ACTION_REFILL) b.ListTop = row;
  FillBrowserPage(static_cast<std::uint32_t>(std::max<std::int32_t>(count, 0)), static_cast<std::uint32_t>(row));
  b.PreviousFirstRow = b.ListTop.load();
}

// Each paint tries again until the library is ready, then the jump is spent for the visit, so
// later scrolling is not undone. Disc and iPod lists spend it without moving.
void JumpToPlayingItem() {
  BrowserState& b = Browser();
  if (b.JumpDone || !PlayItemReady()) return;
  b.JumpDone = 1;
  if (OnIpodList() || OnDiscList()) return;
  LoadPlayingTab(true);
}

// The first paint uses another buffer and saves nothing, so the second draws the layer again and
// saves it. Later paints restore that image and return here at once. The save must come before the
// tabs and rows, or they would become part of the restored picture.
void DrawStaticLayer(std::uint16_t* buffer, bool firstPaint) {
  BrowserState& b = Browser();
  if (b.LayerState != LAYER_DRAW) return;
  Bg_DrawUiObject(buffer, Started().BackgroundBuffer);
  DrawIcon(buffer, S3().Icons[1], DRAW_BLENDED);
  DrawImageAt(buffer, S1().Icons[0].Name, 0, 0, DRAW_BLENDED);
  DrawFlag(buffer, S1().Flags[0], 0, DRAW_BLENDED);
  DrawFlag(buffer, S1().Flags[1], 0, DRAW_BLENDED);
  if (!firstPaint) {
    DD_SaveScreenImage(buffer);
    b.LayerState = LAYER_RESTORE;
  }
}

// `place` gives the position and `image` the picture, so the video picture can stand at the music
// button's position.
void DrawButtonImage(std::uint16_t* buffer, int place, int image) {
  DrawImageAt(buffer, Button(image).Name, Button(place).x, Button(place).y, DRAW_BLENDED);
}
void DrawPressedImage(std::uint16_t* buffer, int place, int name) {
  DrawFlashImage(buffer, Pressed(), name, Button(place).x, Button(place).y, DRAW_BLENDED);
}
// The tab image `image` at `place`, in its pressed look or its own.
void DrawTabImage(std::uint16_t* buffer, int place, int image, bool pressed) {
  if (pressed) {
    DrawPressedImage(buffer, place, image);
  } else {
    DrawButtonImage(buffer, place, image);
  }
}

// Pages 11 and 13 show one tab, pages 4 and 12 two, of which one is pressed. The remaining pages
// show the page button, and these are the pages where IpodPageButton(true) takes a press.
void DrawIpodTabs(std::uint16_t* buffer) {
  const int page = GetIPODCurPage();
  const bool ownList = IpodListKind() == 12 || IpodListKind() == 13;
  if (page == 11 || page == 13) {
    DrawTabImage(buffer, BUTTON_MUSIC_TAB, BUTTON_VIDEO_TAB, ownList);
    return;
  }
  DrawTabImage(buffer, BUTTON_MUSIC_TAB, BUTTON_MUSIC_TAB, !ownList);
  if (page == 4 || page == 12) {
    DrawTabImage(buffer, BUTTON_PHOTO_TAB, BUTTON_VIDEO_TAB, ownList);
    return;
  }
  const SkinIcon& normal = S3().Icons[11];
  const SkinIcon& held = S3().Icons[12];
  const bool pressed = Pen().HighlightButton == ID_IPOD_PAGE;
  // Both looks use the normal icon's position, so the button does not shift while held.
  DrawImageAt(buffer, (pressed ? held : normal).Name, normal.x, normal.y, DRAW_BLENDED);
}

void DrawTabs(std::uint16_t* buffer) {
  if (OnIpodList()) {
    DrawIpodTabs(buffer);
    return;
  }
  DrawButtonImage(buffer, BUTTON_MUSIC_TAB, MediaKind() == KIND_DISC_VIDEO ? BUTTON_VIDEO_TAB : BUTTON_MUSIC_TAB);
  if (!OnDiscList()) {
    DrawButtonImage(buffer, BUTTON_PHOTO_TAB, BUTTON_PHOTO_TAB);
    DrawButtonImage(buffer, BUTTON_VIDEO_TAB, BUTTON_VIDEO_TAB);
  }
}

// An id is the button's index plus one: id 2 draws image 1 at place 1. The iPod's tabs are left
// out because DrawIpodTabs chooses their look, and a disc has no second or third tab.
void DrawPressedLooks(std::uint16_t* buffer) {
  const std::uint32_t id = Pen().HighlightButton;
  if (id >= 1 && id <= 3) DrawPressedImage(buffer, static_cast<int>(id - 1), static_cast<int>(id - 1));
  if (id == 4 && !OnIpodList()) DrawPressedImage(buffer, BUTTON_MUSIC_TAB, BUTTON_MUSIC_TAB);
  if ((id == 5 || id == 6) && !OnIpodList() && !OnDiscList()) {
    DrawPressedImage(buffer, static_cast<int>(id - 1), static_cast<int>(id - 1));
  }
}

// The selected tab drawn, and a tab changed by the touch loaded from its saved place.
void FollowTab(std::uint16_t* buffer) {
  BrowserState& b = Browser();
  const std::uint32_t tab = b.BrowserTab;
  if (tab == TAB_MUSIC) DrawPressedImage(buffer, BUTTON_MUSIC_TAB, BUTTON_MUSIC_TAB);
  if (tab == TAB_PHOTO) DrawPressedImage(buffer, BUTTON_PHOTO_TAB, BUTTON_PHOTO_TAB);
  if (tab == TAB_VIDEO) {
    DrawPressedImage(buffer, MediaKind() == KIND_DISC_VIDEO ? BUTTON_MUSIC_TAB : BUTTON_VIDEO_TAB, BUTTON_VIDEO_TAB);
  }
  if (tab < TAB_MUSIC || tab > TAB_VIDEO) {
    if (!Pen().PenIsDown) Pen().HighlightButton = BUTTON_NONE;
    return;
  }
  // A tap changes BrowserTab alone, so an equal ListSource means the rows belong to this tab and
  // its place can be stored.
  if (b.ListSource == tab) {
    StoreTabPlace(tab);
  } else {
    const TabPlace& place = b.TabPosition[tab - 1];
    if (DiscOfTab(tab)) {
      LoadBrowserTab(tab, static_cast<int>(TrackNumber()));
    } else {
      // The saved folder goes in before the load, since the count and the view depend on it.
      b.CurrentFolder = place.Folder.load();
      LoadBrowserTab(tab, place.Top);
    }
    b.ListSource = tab;
    StoreTabPlace(tab);
  }
  // The highlight is dropped after the buttons were drawn, so a tap shorter than one paint still
  // shows its pressed look.
  if (!Pen().PenIsDown) Pen().HighlightButton = BUTTON_NONE;
}

void DrawPopups(std::uint16_t* buffer) {
  // One popup is drawn at a time: black before wait, wait before notice.
  const std::uint8_t flags = MediaFlagBits();
  if (flags & MEDIA_FLAG_BLACK_POPUP) {
    DrawBlackPopup(buffer);
  } else if (flags & MEDIA_FLAG_WAIT_POPUP) {
    const SkinIcon& frame = SkinSectionOf(2).Icons[10];
    DrawWaitPopup(buffer, {frame.x, frame.y + 128, frame.x + 204, frame.y + 218});
  } else if (flags & MEDIA_FLAG_NOTICE_POPUP) {
    DD_BrushRect(buffer, {0, 0, 800, 480}, 0);
    DrawNoticeBox(buffer);
  }
}

void DrawTexts(std::uint16_t* buffer) {
  DD_DrawTexture(buffer, SmallTextRect(S3().Texts[0]), 0, BROWSER_SLOT_CLOCK);
  DD_DrawTexture(buffer, SmallTextRect(S3().Texts[1]), 0, BROWSER_SLOT_TITLE);
}

void Finish(std::uint16_t* buffer, bool firstPaint) {
  ScreenState& screens = Screens();
  BrowserState& b = Browser();
  DrawPopups(buffer);
  FinishMediaPaint(buffer, firstPaint);
  PenState& pen = Pen();
  // The wobble and the list's motion advance once per paint, so without this flag they would stop
  // halfway.
  if (pen.PenIsDown || pen.HighlightButton != BUTTON_NONE || b.ScrollOffset != 0 || b.ListWobble != 0 ||
      b.FlingSpeed != 0) {
    screens.RedrawFlag = 1;
  }
  // A list in motion is being scrolled, not tapped, so its row mark goes even while the pen is
  // held.
  const bool moving = !OnIpodList() && (b.ScrollOffset != 0 || b.FlingSpeed != 0);
  if (moving || !pen.PenIsDown) b.SelectedRow = 0;
}

void DrawList(std::uint16_t* buffer) {
  if (OnIpodList()) {
    DrawIpodRows(buffer);
  } else {
    DrawBrowserRows(buffer);
  }
}

}  // namespace

void LoadBrowserTab(unsigned tab, int row) {
  BrowserState& b = Browser();
  b.BrowserTab = tab;
  b.ListSource = tab;
  std::int32_t count;
  if (DiscOfTab(tab)) {
    count = static_cast<std::int32_t>(TrackCount());
  } else if (b.CurrentFolder == 0) {
    count = TabFolderCount(tab);
  } else {
    count = TabFileCount(tab, b.CurrentFolder);
  }
  if (count <= 0) {
    // An empty list shows no rows: the rows of another tab would open that tab's entries here.
    b.ListCount = 0;
    b.ListTop = 1;
    b.PreviousFirstRow = 1;
    for (int slot = BROWSER_FIRST_ROW_SLOT; slot < BROWSER_FIRST_ROW_SLOT + BROWSER_RING_ROWS; ++slot) {
      DD_ReleaseTexture(slot);
    }
    return;
  }
  // A disc's fill reads the ListCount set here. For folders and roots FillBrowserPage counts
  // again, so there this count mainly tells empty from filled.
  b.ListCount = count;
  FillBrowserPage(static_cast<std::uint32_t>(count), static_cast<std::uint32_t>(std::max(row, 0)));
  b.PreviousFirstRow = b.ListTop.load();
}

void DrawBrowserList() {
  ScreenState& screens = Screens();
  BrowserState& b = Browser();
  if (screens.PaintedScreen != SCREEN_BROWSER) {
    screens.PaintedScreen = SCREEN_BROWSER;
    screens.FirstPaintDone = 0;
  }
  const bool firstPaint = screens.FirstPaintDone == 0;
  std::uint16_t* buffer;
  if (firstPaint) {
    ResetVisit();
    // With a tab request the item is read for tab 0, which leaves its row unshifted;
    // LoadRequestedTab then goes to the root.
    if (!OnDiscList() && !OnIpodList()) ReadPlayItem(TabRequest() == 0 ? TabOfKind(MediaKind()) : 0);
    // Old textures go before the list, clock and title are built, or the new ones would be
    // released with them.
    DD_ReleaseAllTexture();
    DD_SaveScreenImage(nullptr);
    buffer = DD_GetGuiBuffer();
    // The library was ready when the first list was chosen, so no later jump may pull the list
    // away.
    if (PlayItemReady()) b.JumpDone = 1;
    FirstPaintList();
    BuildBrowserClock();
    BuildBrowserTitle(true);
  } else {
    StepWobble();
    TakeAction();
    UpdateBrowserClock();
    // A disc's count and track come from the status instead of the library, so they are refreshed
    // at each paint.
    if (OnDiscList()) {
      b.ListCount = static_cast<std::int32_t>(TrackCount());
      b.PlayingItem = static_cast<std::int32_t>(TrackNumber());
    }
    const std::uint8_t request = TabRequest();
    // A request acts when it changes to a non-zero value. Zero is remembered too, so the sequence
    // 1, 0, 1 loads the music list again.
    if (request != b.LastTabRequest && request != 0) LoadRequestedTab(request);
    b.LastTabRequest = request;
    JumpToPlayingItem();
    if (OnIpodList()) StepIpodPage();
    buffer = DD_GetBufferAddr();
    if (b.LayerState == LAYER_RESTORE) DD_RestoreScreenImage(buffer);
  }
  DrawStaticLayer(buffer, firstPaint);
  DrawTabs(buffer);
  DrawPressedLooks(buffer);
  FollowTab(buffer);
  // Actions, requests, the jump and FollowTab can all change what the title names, so the check
  // comes after them and before the texts are drawn.
  if (!firstPaint && !OnIpodList() &&
      (b.BrowserTab != b.TitleTab || b.CurrentFolder != b.TitleFolder || b.RootListMode != b.TitleMode)) {
    BuildBrowserTitle(false);
  }
  DrawTexts(buffer);
  if (!OnIpodList()) {
    if (!firstPaint) StepThumb();
    StepListMotion();
  }
  DrawList(buffer);
  Finish(buffer, firstPaint);
}

}  // namespace tuner
