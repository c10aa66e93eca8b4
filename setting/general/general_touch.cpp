// Screen 5's touch: the frame's buttons (ids 1..14), the popups' closing touch, the reset dialog's
// buttons (71, 72), and the grab of the list.
#include <array>

#include "framework/app_state.h"
#include "setting/button_rects.h"
#include "setting/command_codes.h"
#include "setting/general/factory_reset.h"
#include "setting/general/general_clock_popups.h"
#include "setting/general/general_items.h"
#include "setting/general/general_screen.h"
#include "setting/general/general_tab1_touch.h"
#include "setting/general/general_tabs.h"
#include "setting/general_state.h"
#include "setting/kinetic_list.h"

namespace setting {
namespace {

// FrameIdAt maps id n to GeneralRects[n - 1], so the row ids 10 to 14 are entries 9 to 13.
inline constexpr std::uint32_t ID_BACK = 1, ID_HOME = 2, ID_TAB_FIRST = 4, ID_ROW_FIRST = 10, ID_ROW_LAST = 14;
inline constexpr std::uint32_t FRAME_IDS = 14;
// Indexed by tab - 1. The codes do not follow the tab numbers, since tab 3 sends 0x05. The array's
// size also bounds the tab ids in GeneralButtonAction, 4 to 7.
inline constexpr std::array<std::uint8_t, 4> TAB_CODES = {0x01, 0x02, 0x05, 0x04};

// The reopen marker counts as closed, so touches reach the frame and the list while it is set.
bool PopupOpen() { return General().PopupNumber != 0 && General().PopupNumber != POPUP_REOPEN_MARKER; }

// The frame button under the point, 0 for none; ids that are neither drawn nor hit-tested give 0.
std::uint32_t FrameIdAt(std::int32_t x, std::int32_t y) {
  const auto& rects = ButtonRects().GeneralRects;
  for (std::uint32_t id = 1; id <= FRAME_IDS; ++id) {
    // The first rectangle that holds the point decides. An id refused below ends the search with 0
    // instead of trying later rectangles.
    if (!PointInRect(rects[id - 1], x, y)) continue;
    if (id == 3 || id == 8 || id == 9) return 0;
    if (id == 7 && !FeatureBit(0)) return 0;
    // Tab 3 answers only at its first two row positions, ids 10 and 11.
    if (General().GeneralTab == 3 && id >= 12) return 0;
    return id;
  }
  return 0;
}

// Right and bottom edges are outside, so two rectangles sharing an edge never both match.
bool InRect(const PixRect& r, std::int32_t x, std::int32_t y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The reset dialog's button under the point (only while it is shown on tab 2), 0 for none.
std::uint32_t ResetDialogIdAt(std::int32_t x, std::int32_t y) {
  if (!General().ResetDialogShown || General().GeneralTab != 2) return 0;
  for (const std::uint32_t id : {ID_RESET_CONFIRM, ID_RESET_CANCEL}) {
    if (InRect(ResetDialogButton(id), x, y)) return id;
  }
  return 0;
}

// A popup's own rows: popups 1, 6 and 7 use the popup row rectangles, popup 3 its two columns of
// six languages.
bool InPopupRows(std::int32_t x, std::int32_t y) {
  if (General().PopupNumber == 3) {
    for (int k = 0; k < 6; ++k) {
      // Multiplying before dividing keeps the rounding from adding up: k = 5 gives 333, where 400
      // / 6 * 5 would give 330.
      const std::int32_t top = 80 + 400 * k / 6, bottom = 146 + 400 * k / 6;
      if (InRect({516, top, 746, bottom}, x, y) || InRect({276, top, 506, bottom}, x, y)) return true;
    }
    return false;
  }
  const auto& rects = ButtonRects().GeneralRects;
  for (std::size_t i = 14; i <= 18; ++i) {
    if (PointInRect(rects[i], x, y)) return true;
  }
  return false;
}

// Clearing the number makes PopupOpen false at once, so the rest of the same pen-down already sees
// the popup as closed.
void ClosePopup() {
  General().PopupState = 3;
  General().PopupNumber = 0;
  SendKeyCode(0xFF);
}

bool InListArea(std::int32_t x, std::int32_t y) {
  const auto& rects = ButtonRects().GeneralRects;
  // One rectangle from the first row's top left to the last row's bottom right, so a point between
  // two rows also grabs the list.
  const HitRect area{rects[ID_ROW_FIRST - 1].left, rects[ID_ROW_FIRST - 1].top, rects[ID_ROW_LAST - 1].right,
                     rects[ID_ROW_LAST - 1].bottom};
  return PointInRect(area, x, y);
}

void ChooseTab(std::uint8_t tab) {
  GeneralScreenState& g = General();
  // Choosing the tab already in view keeps its scroll place and selection, but its code is still
  // sent.
  if (g.GeneralTab != tab) {
    g.FirstRow = 1;
    g.SelectedRow = 0;
  }
  g.GeneralTab = tab;
  SendGeneralCode(TAB_CODES[tab - 1]);
}

}  // namespace

void GeneralPenDown() {
  GeneralScreenState& g = General();
  TouchState& t = Touch();
  ForgetListDrag();
  const PenPoint point = App().LastPenPoint.load();
  if (g.ConfirmDialogState == 1) {  // only the question's own buttons count
    QuestionPenDown(point.x, point.y);
    return;
  }
  std::uint32_t id = FrameIdAt(point.x, point.y);
  // With the reset dialog up, ids 1 to 8 close it and still count as pressed, while the rows
  // behind it are ignored.
  if (id != 0 && g.ResetDialogShown) {
    if (id <= 8) {
      g.ResetDialogShown = 0;
    } else {
      id = 0;
    }
  }
  // Ids 1, 2 and 4 stay usable under a popup. From 5 up the touch belongs to the popup: outside
  // its rows it closes it, and in both cases the frame button beneath is not pressed.
  if (id >= 5 && PopupOpen()) {
    if (!InPopupRows(point.x, point.y)) ClosePopup();
    id = 0;
  }
  // Asked again because the step above may just have closed the popup.
  if (PopupOpen()) {
    if (const std::uint32_t item = PopupItemAt(point.x, point.y)) id = ClockPopupPenDown(item, point.x);
  }
  if (id != 0) {
    t.PressedId = id;
    t.HighlightId = id;
  }
  // A touch that has just closed a popup can grab the list here.
  if (!PopupOpen() && !g.ResetDialogShown && InListArea(point.x, point.y)) g.ListGrabbed = 1;
  if (const std::uint32_t dialog = ResetDialogIdAt(point.x, point.y)) {
    t.PressedId = dialog;
    t.HighlightId = dialog;
  }
}

std::uint32_t GeneralRelease() {
  GeneralScreenState& g = General();
  const PenPoint point = App().LastPenPoint.load();
  if (g.ConfirmDialogState == 1) return QuestionButtonAt(point.x, point.y);
  if (Touch().RowOffset != 0) return 0;  // the release ends a drag
  std::uint32_t id = FrameIdAt(point.x, point.y);
  if (PopupOpen()) {
    if (const std::uint32_t item = PopupItemAt(point.x, point.y)) id = item;
    id = ClockPopupReleaseId(id, point.x, point.y);
  }
  if (id != 0 && id <= 8 && g.ResetDialogShown) g.ResetDialogShown = 0;
  if (id >= 9 && g.ResetDialogShown) id = 0;
  // Comes after the row ids are cleared, so a dialog button lying over a row still gets its id.
  if (const std::uint32_t dialog = ResetDialogIdAt(point.x, point.y)) id = dialog;
  return id;
}

void GeneralButtonAction(std::uint32_t id) {
  GeneralScreenState& g = General();
  switch (id) {
    case ID_BACK:
      SendKeyCode(0x02);
      Screens().LevelPageRequest = 0;
      return;
    case ID_HOME:
      // With a popup open, home only closes the popup and sends 0xFF instead of 0x01.
      if (PopupOpen()) {
        g.PopupNumber = 0;
        g.PopupState = 3;
        SendKeyCode(0xFF);
      } else {
        SendKeyCode(0x01);
      }
      Screens().LevelPageRequest = 0;
      return;
    case ID_RESET_CONFIRM:
      RunFactoryReset();
      return;
    case ID_RESET_CANCEL:
      g.ResetDialogShown = 0;
      SendKeyCode(0xFF);
      return;
    default:
      break;
  }
  // Tab 1 gets the first claim on the remaining ids. What it handles never reaches the tab and row
  // branches.
  if (Tab1ButtonAction(id)) return;
  if (id >= ID_TAB_FIRST && id < ID_TAB_FIRST + TAB_CODES.size()) {
    ChooseTab(static_cast<std::uint8_t>(id - ID_TAB_FIRST + 1));
  } else if (id >= ID_ROW_FIRST && id <= ID_ROW_LAST) {
    // Rows count from 1: with FirstRow 3, id 12 selects row 3 + 2 = 5.
    g.SelectedRow = g.FirstRow + (id - ID_ROW_FIRST);
    SendGeneralItemCommand(g.GeneralTab, g.SelectedRow);
  }
}

}  // namespace setting
