#include "bluetooth/touch/button_hit.h"

#include <array>
#include <cstddef>

#include "bluetooth/bt_skin.h"
#include "bluetooth/bt_state.h"
#include "bluetooth/bt_timers.h"
#include "bluetooth/music/music_rules.h"
#include "bluetooth/program_frame.h"
#include "platform/kernel/clock.h"

namespace bluetooth {
namespace {

constexpr std::uint32_t LONG_PRESS_MS = 500;

bool OnDialPage() { return Bt().PhonePage == DialPage || Bt().PhonePage == DialPageShown; }

// One search of the decision list: each hit writes its id over the one found before.
class Search {
 public:
  Search(std::int32_t x, std::int32_t y, HitPass pass) : x_(x), y_(y), down_(pass == HitPass::PenDown) {}

  bool Down() const { return down_; }
  bool In(const PixRect& rect) const { return PointInButton(rect, x_, y_) != 0; }

  // Entries first..last of a table give the ids firstId onwards; the first entry hit wins. A hit
  // on an entry that is not available gives 0. True when an entry was hit.
  template <std::size_t N>
  bool Test(const std::array<PixRect, N>& table, std::size_t first, std::size_t last, std::uint32_t firstId,
            bool available = true) {
    for (std::size_t i = first; i <= last && i < N; ++i) {
      if (In(table[i])) {
        id = available ? firstId + static_cast<std::uint32_t>(i - first) : 0;
        return true;
      }
    }
    return false;
  }
  // One entry and its id.
  template <std::size_t N>
  bool One(const std::array<PixRect, N>& table, std::size_t entry, std::uint32_t buttonId, bool available = true) {
    return Test(table, entry, entry, buttonId, available);
  }

  std::uint32_t id = 0;

 private:
  std::int32_t x_, y_;
  bool down_;
};

const BtButtonRects& Rects() { return ButtonRects(); }

void ArmListDrag(Search& s) {
  if (s.Down() && s.In(Rects().ListDragStrip)) Bt().Pages.ListDragArmed = 1;
}

// The selected row's connect (33-37) and, where the list has one, delete (38-42) button; else the
// rows 26-30.
void ListRows(Search& s, bool withDelete) {
  const std::uint32_t row = Bt().Pages.SelectedRow;
  bool hit = false;
  if (row > 25 && row <= 30) {
    const auto& main = Rects().MainButtonRects;
    if (s.In(main[row - 1]) && s.In(main[row + 6])) {
      s.id = row + 7;
      hit = true;
    } else if (withDelete && s.In(main[row - 1]) && s.In(main[row + 11])) {
      s.id = row + 12;
      hit = true;
    }
  }
  if (!hit) s.Test(Rects().MainButtonRects, 25, 29, 26);
}

// The phone view's list of paired phones (also the music view's): true when the search key ended
// the test.
bool PairedListButtons(Search& s) {
  ArmListDrag(s);
  if (s.One(Rects().MainButtonRects, 23, 24)) return true;
  ListRows(s, true);
  return false;
}

// Returns true when an entry ended the test.
bool PhonebookPageButtons(Search& s) {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  const auto& keys = Rects().PhonebookKeyRects;
  const bool ready = bt.Phonebook.PhonebookState == PhonebookPagesReady;
  if (s.Down() && ready && p.PhonebookOptions == 0 && s.In(Rects().PhonebookDragStrip) && bt.Views.SearchBusy == 0 &&
      p.ListScrollOffset == 0) {
    p.PhonebookDragArmed = 1;
  }
  if (p.PhonebookOptions == 0) {
    s.Test(keys, 0, 14, 9);
    const bool rowsTaken = ready && (!s.Down() || p.ListScrollOffset == 0) && bt.Views.SearchBusy == 0;
    s.Test(keys, 16, 20, 26, rowsTaken);
  } else if (p.PhonebookOptionConfirm == 0) {
    s.Test(keys, 16, 18, 26, ready);
    if (s.One(keys, 14, 23, ready)) return true;
  } else {
    s.Test(keys, 21, 22, 31, ready);
  }
  s.Test(Rects().MainButtonRects, 4, 7, 5);
  return false;
}

void LinkedPhoneViewButtons(Search& s) {
  BtState& bt = Bt();
  const auto& main = Rects().MainButtonRects;
  if (bt.Pages.MenuPopup) {
    s.Test(main, 30, 31, 31);
    return;
  }
  if (OnDialPage()) {
    if (s.Down()) {
      s.Test(main, 4, 24, 5);
    } else {
      s.Test(main, 0, 24, 1);
    }
  } else if (bt.Pages.FavouriteEditing == 1) {
    s.Test(main, 8, 19, 9);
    s.One(main, 21, 22);
  } else {
    ArmListDrag(s);
    s.Test(main, 4, 7, 5);
    if (!s.Test(main, 37, 41, 38)) s.Test(main, 25, 29, 26);
    return;
  }
  if (s.Down() && s.id == 22) bt.Pages.KeyDownTick = kernel::TickCount();
}

// Returns true when an entry ended the test.
bool PhoneViewButtons(Search& s) {
  BtState& bt = Bt();
  const std::uint8_t hf = bt.Status.HfState;
  if ((hf & 1) && !(hf & 2)) {
    if (bt.PhonePage == PhonebookPage && !bt.Pages.MenuPopup) return PhonebookPageButtons(s);
    LinkedPhoneViewButtons(s);
    return false;
  }
  const auto& main = Rects().MainButtonRects;
  if (bt.Pages.MenuPopup) {
    s.Test(main, 30, 31, 31);
    return false;
  }
  s.One(main, 4, 5);
  s.One(main, 7, 8);
  if (!(hf & 2)) {
    s.Test(main, 23, 24, 24);
    return false;
  }
  return PairedListButtons(s);
}

// Returns true when an entry ended the test.
bool MusicViewButtons(Search& s) {
  BtState& bt = Bt();
  const auto& main = Rects().MainButtonRects;
  const std::uint8_t music = bt.MusicLinkState;
  if (bt.Pages.MenuPopup) {
    s.Test(main, 30, 31, 31);
    return music == 1 && s.One(main, 47, 48);
  }
  if (music == 1) {
    const auto& keys = Rects().MusicButtonRects;
    s.Test(main, 4, 7, 5);
    if (MusicModeKeysShown()) {
      s.Test(keys, 10, 11, 21);
    }
    if (s.One(keys, 0, 3)) return true;
    const bool idleKeysOff = MusicIdleHidden();
    if (!s.Down()) {
      s.Test(keys, 1, 9, 9);
    } else {
      s.Test(keys, 1, 5, 9);
      if (!idleKeysOff && !s.Test(keys, 6, 8, 14) && bt.Status.McuBytes[21] == 1) s.One(keys, 9, 17);
    }
    if (s.Down()) {
      const SkinIcon& panel = Skin().S4Icons[1];
      if (s.In(PixRect{panel.x, panel.y, 800, 480})) bt.MusicIdleTimerStarted = 0;
      if (bt.MusicPlayState == 1 && s.id == 0 && s.In(PixRect{panel.x, 80, 800, panel.y})) bt.Pages.TitleSwipeArmed = 1;
    }
    return false;
  }
  if (music == 2 || music == 3) {
    if (PairedListButtons(s)) return true;
  } else {
    s.Test(main, 23, 24, 24);
  }
  s.One(main, 4, 5);
  s.One(main, 7, 8);
  return false;
}

// The buttons of a call: the popup's, the call buttons or the DTMF keypad.
void CallButtons(Search& s) {
  BtState& bt = Bt();
  const auto& keys = Rects().InCallKeyRects;
  if (bt.Pages.MenuPopup) {
    s.Test(Rects().MainButtonRects, 30, 31, 31);
  } else if (!bt.Views.InCallKeypad) {
    s.One(keys, 12, 17);
    s.One(keys, 14, 19);
    s.One(keys, 16, 21);
    s.One(keys, 17, 22);
  } else {
    s.Test(keys, 0, 11, 5);
    s.One(Rects().MainButtonRects, 1, 2);
  }
}

// The buttons of the found list.
bool FoundListButtons(Search& s) {
  if (Bt().Pages.MenuPopup) {
    s.Test(Rects().MainButtonRects, 30, 31, 31);
    return false;
  }
  ArmListDrag(s);
  ListRows(s, false);
  return s.One(Rects().MainButtonRects, 23, 24);
}

// Ids 1, 2 and 4 of the header, on every screen without a call.
void HeaderButtons(Search& s) {
  BtState& bt = Bt();
  const auto& main = Rects().MainButtonRects;
  const bool musicUp = bt.MainView == MusicView && bt.MusicLinkState == 1;
  s.One(main, 0, 1);
  if (!(musicUp && !bt.Pages.MenuPopup)) s.One(main, 1, 2);
  const std::uint8_t hf = bt.Status.HfState;
  const bool phoneReady = bt.MainView == PhoneView && (hf & 1) && !(hf & 2) && bt.Status.ListState == ListIdle &&
                          bt.Status.ConnectWait == 0;
  if (phoneReady || musicUp) s.One(main, 3, 4);
}

}  // namespace

int PointInButton(const PixRect& rect, std::int32_t x, std::int32_t y) {
  return rect.left <= x && x < rect.right && rect.top <= y && y < rect.bottom ? 1 : 0;
}

std::uint32_t ButtonAt(std::int32_t x, std::int32_t y, HitPass pass) {
  BtState& bt = Bt();
  if (bt.CurrentScreen != SCREEN_MAIN) return 0;
  Search s(x, y, pass);
  if (bt.Status.CallState != CallIdle) {
    CallButtons(s);
    return s.id;
  }
  bool ended = false;
  if (bt.Status.ListState == ListIdle) {
    ended = bt.MainView == PhoneView ? PhoneViewButtons(s) : MusicViewButtons(s);
  } else if (bt.Status.ListState == ListSearchDone) {
    ended = FoundListButtons(s);
  }
  if (!ended) HeaderButtons(s);
  return s.id;
}

void HitTestPenDown() {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  // A press on empty space names no button, so its release never runs an earlier one.
  p.PressedButton = 0;
  p.HighlightButton = 0;
  const std::uint32_t id = ButtonAt(p.PenPoint.x, p.PenPoint.y, HitPass::PenDown);
  p.PressedButton = id;
  p.HighlightButton = id;
  const bool dialReady = (bt.PhonePage == DialPage || bt.PhonePage == DialPageShown) &&
                         bt.Status.ListState == ListIdle && bt.Status.HfState == 1;
  const bool editing = p.FavouriteEditing == 1 && bt.PhonePage == FavouritesPage;
  if (p.PressedButton == 22 && (dialReady || editing)) SetBtTimer(TIMER_LONG_PRESS, LONG_PRESS_MS);
}

}  // namespace bluetooth
