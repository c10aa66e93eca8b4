// The phone view's drawing: the header (drawn once and then restored while the page stays plain),
// the tabs, title and clock, the header keys, and the content by the first rule that applies: the
// search and pairing notices, the found list, the open popup, the connect notices, start page and
// paired list of a link that is down or a list that is shown, else the call screen or the page.
#include "bluetooth/phone/phone_view.h"

#include "bluetooth/bt_skin.h"
#include "bluetooth/init_app.h"
#include "bluetooth/main_screen.h"
#include "bluetooth/phone/phone_parts.h"
#include "bluetooth/screen_draw.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/screen_image.h"

namespace bluetooth {
namespace {

bool PagePlain() {
  const BtState& bt = Bt();
  const std::uint8_t list = bt.Status.ListState;
  return (list == ListIdle || list == ListSearchDone) && !CallUp() && bt.Pages.MenuPopup == 0 &&
         bt.Pages.FavouriteEditing == 0 && bt.Status.ConnectWait == 0;
}

void ResetHeaderWhenChanged() {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  const StatusBlock& status = bt.Status;
  const bool hfChanged = status.HfState != p.LastHfState;
  if ((status.ListState != ListIdle && status.ListState != ListSearchDone) || CallUp() || p.MenuPopup == 1 ||
      p.FavouriteEditing == 1 || status.ConnectWait != 0 || hfChanged) {
    p.HeaderSaved = 0;
    bt.Views.SearchBusy = 0;
  }
  if (hfChanged) {
    p.SelectedRow = 0;
    p.ListDragArmed = 0;
  }
  p.LastHfState = status.HfState;
}

void DrawHeaderKeys(std::uint16_t* buffer) {
  if (CallUp()) return;
  DrawFlag(buffer, Skin().Flags[0], 0);
  DrawFlag(buffer, Skin().Flags[1], 0);
}

// The four tabs of a plain page: the profile tabs while a list or the start page shows, else the
// page tabs of a linked phone.
void DrawTabs(std::uint16_t* buffer) {
  const BtSkin& skin = Skin();
  const SkinIcon& tab5 = skin.Buttons1[4];
  const SkinIcon& tab7 = skin.Buttons1[6];
  const SkinIcon& tab8 = skin.Buttons1[7];
  if (PairedListOn() || Bt().Status.ListState == ListSearchDone || HfBits() == 0) {
    DrawFlashAt(buffer, skin.Flashes[10], 0, tab5.x, tab5.y);
    DrawFlashAt(buffer, skin.Flashes[11], 0, tab8.x, tab8.y);
    return;
  }
  DrawIcon(buffer, skin.Buttons1[4]);
  DrawIcon(buffer, skin.Buttons1[5]);
  if (!IsNoImage(skin.Flashes[11].Name[2])) DrawFlashAt(buffer, skin.Flashes[11], 2, tab7.x, tab7.y);
  DrawFlashAt(buffer, skin.Flashes[10], 2, tab8.x, tab8.y);
}

void DrawPlainHeader(std::uint16_t* buffer) {
  DrawIcon(buffer, Skin().Icons[1]);
  DrawTabs(buffer);
  DrawIconAt(buffer, Skin().Icons[0], 0, 0);
  DrawHeaderKeys(buffer);
}

void DrawTitleAndClock(std::uint16_t* buffer) {
  const BtSkin& skin = Skin();
  DrawSlot(buffer, TextBox(skin.Texts[1].x, skin.Texts[1].y - 6, 300, 1), 0, TITLE_SLOT);
  DrawSlot(buffer, TextBox(skin.Texts[0].x, skin.Texts[0].y - 6, 300, 0), 0, 0);
}

bool PopupKeyShown() {
  const StatusBlock& status = Bt().Status;
  return HfBits() == 1 && !CallUp() && status.ListState == ListIdle && status.ConnectWait == 0;
}

void DrawHeader(std::uint16_t* buffer) {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  ResetHeaderWhenChanged();
  if (p.HeaderSaved == 0) {
    Bg_DrawUiObject(buffer, DisplayObjects().BackgroundBuffer);
    DrawHeaderKeys(buffer);
  }
  if (PagePlain()) {
    if (p.HeaderSaved == 0) {
      DrawPlainHeader(buffer);
      DD_SaveScreenImage(buffer);
      p.HeaderSaved = 1;
    } else {
      DD_RestoreScreenImage(buffer);
    }
  } else if (p.HeaderSaved == 0) {
    DrawIconAt(buffer, Skin().Icons[0], 0, 0);
    DrawHeaderKeys(buffer);
  }
  DrawTitleAndClock(buffer);
  const BtSkin& skin = Skin();
  if (!CallUp() && (p.HighlightButton == 1 || p.HighlightButton == 2)) {
    DrawFlag(buffer, skin.Flags[p.HighlightButton - 1], 1);
    ClearHighlightOnPenUp();
  }
  if (PopupKeyShown()) {
    const bool pressed = p.HighlightButton == 4;
    DrawFlag(buffer, skin.Flags[3], pressed ? 1 : 0);
    if (pressed) ClearHighlightOnPenUp();
  }
  const std::uint8_t list = bt.Status.ListState;
  if ((PairedListOn() && list == ListIdle && bt.Status.ConnectWait == 0) || list == ListSearchDone) {
    DrawIconAt(buffer, p.HighlightButton == 24 ? skin.Buttons1[24] : skin.Buttons1[23], skin.Buttons1[23].x,
               skin.Buttons1[23].y);
    p.MenuPopup = 0;
  }
}

void DrawLinkedContent(std::uint16_t* buffer) {
  BtState& bt = Bt();
  DrawInCallButtons(buffer);
  if (CallUp()) {
    DrawCallScreen(buffer, false);
  } else if (bt.PhonePage == PhonebookPage) {
    DrawPhonebookPage(buffer, false);
  } else if (bt.PhonePage == FavouritesPage) {
    DrawFavouritesPage(buffer, false);
  } else {
    DrawDialPage(buffer, false);
  }
}

// The content of a later frame; false after the searching and pairing notices, whose highlight
// stays.
bool DrawContent(std::uint16_t* buffer) {
  BtState& bt = Bt();
  const StatusBlock& status = bt.Status;
  const std::uint8_t list = status.ListState;
  if (Searching(list) || list == ListPairing) {
    DrawNoticeBox(buffer, Searching(list), true);
    bt.Pages.MenuPopup = 0;
    bt.RedrawFlag = 1;
    return false;
  }
  if (list == ListPaired || list == ListPairFailed) {
    DrawNoticeBox(buffer, false, false);
  } else if (list == ListSearchDone && bt.Pages.MenuPopup == 0) {
    DrawFoundList(buffer);
  } else if (bt.Pages.MenuPopup != 0) {
    // The open popup stands over no page content; the frame draws it.
  } else if (!LinkUp() || PairedListOn()) {
    if (PairedListOn() && (status.ConnectWait == 1 || status.ConnectWait == 3)) {
      DrawNoticeBox(buffer, false, true);
      bt.RedrawFlag = 1;
    }
    if (HfBits() == 0 && bt.Views.TextureSet == TexturesStartPage) DrawStartPage(buffer, false);
    if (PairedListOn() && status.ConnectWait == 0) DrawPairedList(buffer);
  } else {
    DrawLinkedContent(buffer);
  }
  return true;
}

// The content of a first paint: no pressed looks, no in-call buttons.
bool DrawFirstContent(std::uint16_t* buffer) {
  BtState& bt = Bt();
  const StatusBlock& status = bt.Status;
  const BtSkin& skin = Skin();
  if (status.ListState != ListIdle) return true;
  if (!LinkUp() || PairedListOn()) {
    if (HfBits() == 0 && bt.Views.TextureSet == TexturesStartPage) {
      DrawStartPage(buffer, true);
    } else if (PairedListOn() && status.ConnectWait == 0) {
      DrawIcon(buffer, skin.Buttons1[23]);
    } else if (!LinkUp() && (status.ConnectWait == 1 || status.ConnectWait == 3)) {
      DrawNoticeBox(buffer, false, true);
      bt.RedrawFlag = 1;
    }
    return true;
  }
  if (CallUp()) return DrawCallScreen(buffer, true);
  if (bt.PhonePage == PhonebookPage) {
    DrawPhonebookPage(buffer, true);
  } else if (bt.PhonePage == FavouritesPage) {
    DrawFavouritesPage(buffer, true);
  } else {
    DrawDialPage(buffer, true);
  }
  return true;
}

}  // namespace

std::uint16_t* PhoneViewFirstPaint() {
  PreparePhoneViewTexts(true);
  std::uint16_t* buffer = BeginFirstPaint();
  const BtState& bt = Bt();
  const std::uint8_t list = bt.Status.ListState;
  if ((list == ListIdle || list == ListSearchDone) && !CallUp() && bt.Pages.MenuPopup == 0 && bt.Pages.FavouriteEditing == 0) {
    DrawIcon(buffer, Skin().Icons[1]);
    DrawTabs(buffer);
  }
  DrawIconAt(buffer, Skin().Icons[0], 0, 0);
  DrawHeaderKeys(buffer);
  if (HfBits() == 1 && !CallUp() && bt.Status.ListState == ListIdle) DrawFlag(buffer, Skin().Flags[3], 0);
  DrawTitleAndClock(buffer);
  if (DrawFirstContent(buffer) && bt.Pages.MenuPopup != 0) DrawMenuPopupPanel(buffer, true);
  return buffer;
}

void PhoneViewLaterFrame(std::uint16_t* buffer) {
  PreparePhoneViewTexts(false);
  DrawHeader(buffer);
  if (DrawContent(buffer)) ClearHighlightOnPenUp();
}

}  // namespace bluetooth
