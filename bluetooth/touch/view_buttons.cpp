// The header and view buttons of the main screen (ids 1-8 and 48); the other ids go to the keys of
// the page shown.
#include <cstring>

#include "bluetooth/bt_state.h"
#include "bluetooth/command_table.h"
#include "bluetooth/music/music_keys.h"
#include "bluetooth/phone/book_keys.h"
#include "bluetooth/phone/list_buttons.h"
#include "bluetooth/phone/dial_keys.h"
#include "bluetooth/phone/favourites_file.h"
#include "bluetooth/touch/dispatch_button.h"
#include "bluetooth/touch/touch_steps.h"

namespace bluetooth {
namespace {

bool CallExists() { return Bt().Status.CallState != CallIdle; }
// Tests bit 0 alone, so a state of 3 counts as up. Where bit 1 matters it is tested separately, as
// in PhonebookTab.
bool HfUp() { return (Bt().Status.HfState & 1) != 0; }

void ClearPairedList() {
  LinkState& links = Bt().Links;
  std::memset(links.PairedList, 0, sizeof links.PairedList);
  links.PairedCount = 0;
  links.PairedListShown = 0;
}

// Discards the text being edited without storing it.
void CancelFavouriteEdit() {
  PageState& p = Bt().Pages;
  p.FavouriteTexturesBuilt = 0;
  p.FavouriteEditing = 0;
  p.FavouriteEditLength = 0;
  std::memset(p.FavouriteEditBuffer, 0, sizeof p.FavouriteEditBuffer);
}

// The phone view's start page after the music view, the paired list asked for again.
void PhoneViewFromMusicWithoutLink() {
  BtState& bt = Bt();
  ClearPairedList();
  // No acknowledge follows, because both callers have just sent [34 05] for this touch.
  SendLine("qd1");
  bt.PhonePage = DialPage;
  bt.MainView = PhoneView;
  bt.Status.ViewCode = 1;
  bt.Views.TextureSet = 0;
  bt.Pages.HeaderSaved = 0;
}

// Changes the page and reloads the favourites but sends no MCU command and leaves MainView alone;
// the caller does both where needed.
void OpenFavouritesPage() {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  bt.PhonePage = FavouritesPage;
  LoadFavourites();
  bt.ListTop = 0;
  bt.Views.SearchBusy = 0;
  p.FavouriteEditing = 0;
  p.ScrollVelocity = 0;
  p.FavouriteTexturesBuilt = 0;
  p.PhonebookOptions = 0;
  p.HeaderSaved = 0;
  p.ListScrollOffset = 0;
}

void HeaderKey() {
  BtState& bt = Bt();
  bt.Pages.SelectedRow = 0;
  bt.Pages.RowTexturesBuilt = 0;
  // This command takes the place of the acknowledge.
  SendGroup08(CMD_HEADER_KEY);
  std::memset(bt.Links.FoundList, 0, sizeof bt.Links.FoundList);
  std::memset(bt.Links.PairedList, 0, sizeof bt.Links.PairedList);
  bt.Links.ConnectedRow = 0;
  bt.Links.FoundTotal = 0;
  bt.Links.PairedListShown = 0;
  bt.Pages.HeaderSaved = 0;
  bt.Views.SearchBusy = 0;
}

// Each press closes one layer, in the order popup, options, favourite edit, keypad. With none of
// them open it stops a running search and then leaves the screen. Closing a layer ends in the
// acknowledge at the bottom; handing over to the unit returns early with CMD_BACK instead.
void BackKey() {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  p.SelectedRow = 0;
  p.SelectedEntry = 0;
  p.RowTexturesBuilt = 0;
  bt.Views.SearchBusy = 0;
  p.HeaderSaved = 0;
  if (p.MenuPopup) {
    p.MenuPopup = 0;
  } else if (p.PhonebookOptions) {
    p.PhonebookOptions = 0;
    p.RowTexturesBuilt = 0;
    if (p.FavouriteEditing == 1) CancelFavouriteEdit();
  } else if (p.FavouriteEditing) {
    CancelFavouriteEdit();
  } else if (bt.Views.InCallKeypad) {
    bt.Views.InCallKeypad = 0;
  } else {
    const std::uint8_t list = bt.Status.ListState;
    // Any state other than idle or a finished search counts as running. Stopping it does not end
    // the press: control goes on to the source test below.
    if (list != ListIdle && list != ListSearchDone) {
      SendLine("ps");
      // Clears bit 0 and keeps bit 1, so 3 becomes 2 and 1 becomes 0.
      bt.Status.HfState &= 2;
      bt.Status.ListState = ListIdle;
      bt.Links.SearchActive = 0;
      RequeryPairedList(static_cast<MainViewCode>(bt.MainView));
    }
    // With another source the unit takes over. With Bluetooth music as source the press returns to
    // the music view, without the [34 07] or [34 20] that OpenMusicView sends.
    if (bt.Status.McuBytes[MCU_SOURCE_TYPE] != SOURCE_BT_MUSIC) {
      SendGroup08(CMD_BACK);
      return;
    }
    bt.Status.ViewCode = 2;
    bt.MainView = MusicView;
    bt.MusicIdleTimerStarted = 0;
    if (bt.MusicLinkState & 1) {
      bt.MusicLinkState = 1;
    } else if (bt.MusicReconnect == 0) {
      RequeryPairedList(MusicView);
    } else {
      ConnectLastDeviceMusic();
      bt.MusicReconnect = 0;
    }
    p.HeaderSaved = 0;
    p.SelectedRow = 0;
  }
  Acknowledge();
}

void PhoneTabOfMusicView() {
  BtState& bt = Bt();
  if (bt.MainView != MusicView) return;
  if (HfUp()) {
    // Reduces a 3 to 1. The hit test offers the dial page's keys only with bit 0 set and bit 1
    // clear.
    bt.Status.HfState = 1;
  } else {
    RequeryPairedList(PhoneView);
    bt.Pages.HeaderSaved = 0;
  }
  bt.MainView = PhoneView;
  bt.PhonePage = DialPage;
  bt.Status.ViewCode = 1;
  bt.Views.TextureSet = 0;
  Acknowledge();
}

void PopupKey() {
  BtState& bt = Bt();
  bt.Pages.SelectedRow = 0;
  // The same key opens and closes the popup, so any non-zero value turns to 0.
  bt.Pages.MenuPopup = bt.Pages.MenuPopup == 0 ? 1 : 0;
  Acknowledge();
  bt.MusicIdleTimerStarted = 0;
  bt.Pages.HeaderSaved = 0;
  bt.Views.SearchBusy = 0;
}

// Id 5 has several meanings: a keypad key, nothing during a call without the keypad, a way back to
// the phone view when music is not linked, and otherwise the way into the music view.
void MusicTab() {
  BtState& bt = Bt();
  if (bt.Views.InCallKeypad) {
    DtmfKey(5);
    return;
  }
  if (CallExists()) return;
  if (bt.MainView == MusicView) {
    // Music is already showing, so the touch is merely confirmed.
    if (bt.MusicLinkState == 1) {
      Acknowledge();
    } else if (HfUp()) {
      // [34 05] answers the touch here, while the branch without a phone link asks for the paired
      // list and acknowledges.
      LeaveForPhonePages();
      ClearPairedList();
      bt.Status.HfState = 1;
      bt.PhonePage = DialPage;
      bt.MainView = PhoneView;
      bt.Status.ViewCode = 1;
      bt.Views.TextureSet = 0;
      bt.Pages.HeaderSaved = 0;
      bt.Pages.HighlightButton = 0;
    } else {
      RequeryPairedList(PhoneView);
      bt.PhonePage = DialPage;
      bt.MainView = PhoneView;
      bt.Status.ViewCode = 1;
      bt.Views.TextureSet = 0;
      bt.Pages.HeaderSaved = 0;
      Acknowledge();
    }
  } else if (bt.Status.HfState != 1) {
    // The test is for exactly 1, so a state of 2 or 3 does not open the music view from here.
    Acknowledge();
  } else {
    OpenMusicView(false);
  }
  // Reached after a plain acknowledge too, so the list position and selected row are reset even
  // when the view stays.
  bt.ListTop = 0;
  bt.Pages.PhonebookOptions = 0;
  bt.Views.SearchBusy = 0;
  bt.Pages.SelectedRow = 0;
}

void FavouritesTab() {
  BtState& bt = Bt();
  if (bt.MainView == MusicView) {
    // Sent before the link is tested, so it goes out whichever phone page follows.
    LeaveForPhonePages();
    if (HfUp()) {
      OpenFavouritesPage();
      bt.MainView = PhoneView;
      bt.Status.ViewCode = 1;
      bt.Status.HfState = 1;
    } else {
      PhoneViewFromMusicWithoutLink();
    }
  } else if (bt.Views.InCallKeypad) {
    DtmfKey(6);
  } else if (!CallExists()) {
    OpenFavouritesPage();
    Acknowledge();
  }
}

void PhonebookTab() {
  BtState& bt = Bt();
  bt.Pages.SelectedEntry = 0;
  // Without a phone link there is no phonebook to open from the phone view, and the page stays.
  if (bt.MainView == PhoneView && !HfUp()) {
    Acknowledge();
  } else if (bt.MainView == MusicView) {
    LeaveForPhonePages();
    if (HfUp()) {
      OpenPhonebookPage();
      bt.MainView = PhoneView;
      bt.Status.HfState = 1;
      bt.Status.ViewCode = 1;
      bt.Pages.HeaderSaved = 0;
    } else {
      PhoneViewFromMusicWithoutLink();
    }
  } else if (bt.Views.InCallKeypad) {
    DtmfKey(7);
  } else if (CallExists() || (bt.Status.HfState & 2)) {
    Acknowledge();
  } else {
    // The acknowledge goes out before the module lines "bc1" and "bs" that opening the page sends.
    Acknowledge();
    OpenPhonebookPage();
  }
}

void OpenDialPage() {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  // Always opens with an empty number: digits typed earlier do not survive a change of tab.
  bt.PhonePage = DialPageShown;
  std::memset(p.DialBuffer, 0, sizeof p.DialBuffer);
  p.DialLength = 0;
  p.RowTexturesBuilt = 0;
  p.PhonebookOptions = 0;
  bt.ListTop = 0;
  bt.Views.SearchBusy = 0;
}

// Id 8 opens the dial page while a phone is linked and bit 1 is clear. In the phone view without
// such a link it leads to the music view instead, and from a linked music view it leads back to
// the phone.
void DialTab() {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  p.SelectedEntry = 0;
  const std::uint8_t hf = bt.Status.HfState;
  if (bt.MainView == PhoneView) {
    if ((hf & 1) && bt.Views.InCallKeypad) {
      DtmfKey(8);
    } else if ((hf & 1) && !CallExists() && !(hf & 2)) {
      OpenDialPage();
      p.HeaderSaved = 0;
      Acknowledge();
    } else {
      OpenMusicView(true);
      p.HeaderSaved = 0;
      p.SelectedRow = 0;
    }
    return;
  }
  if (bt.MusicLinkState == 1) {
    LeaveForPhonePages();
    if (hf & 1) {
      OpenDialPage();
      bt.Status.HfState = 1;
    } else {
      ClearPairedList();
      bt.PhonePage = DialPage;
      SendLine("qd1");
    }
    bt.MainView = PhoneView;
    bt.Status.ViewCode = 1;
    p.HeaderSaved = 0;
    bt.Views.TextureSet = 0;
    return;
  }
  // The same three flags as in OpenMusicView, tested here so that the mirror case goes there for
  // its notice instead of sending [34 20].
  const bool mirrorUp = (bt.HidLinkUp & 1) && (bt.MirrorDisplayUp & 1) && (bt.DataLinkUp & 1);
  if (mirrorUp || (bt.MusicLinkState & 1)) {
    OpenMusicView(true);
  } else {
    // The music view is already up, so its paired list is not asked for again; a pending reconnect
    // is still carried out once.
    SendMcuPair(0x34, 0x20);
    if (bt.MusicReconnect) {
      ConnectLastDeviceMusic();
      bt.MusicReconnect = 0;
    }
  }
  bt.MusicIdleTimerStarted = 0;
  bt.Status.ViewCode = 2;
  p.HeaderSaved = 0;
  p.SelectedRow = 0;
}

}  // namespace

void RunViewButton(std::uint32_t id) {
  switch (id) {
    case 1: HeaderKey(); break;
    case 2: BackKey(); break;
    case 3: PhoneTabOfMusicView(); break;
    case 4: PopupKey(); break;
    case 5: MusicTab(); break;
    case 6: FavouritesTab(); break;
    case 7: PhonebookTab(); break;
    case 8: DialTab(); break;
    // The popup row sends its own command in place of the acknowledge and closes the popup.
    case 48:
      SendMcuPair(0x08, 0x12);
      Bt().Pages.MenuPopup = 0;
      break;
    default:
      // List ids are taken before the view is looked at, so id 26 goes to ListButton on the
      // phonebook page and in the music view alike, while id 9 goes to PhonebookKey or MusicKey.
      // On other phone pages an id left over here does nothing.
      if (id >= 24 && id <= 42) {
        ListButton(id);
      } else if (Bt().MainView == MusicView) {
        MusicKey(id);
      } else if (Bt().PhonePage == PhonebookPage) {
        PhonebookKey(id);
      }
      break;
  }
}

}  // namespace bluetooth
