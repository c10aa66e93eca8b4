/*
 * Turns a pressed list key into lines sent to the Bluetooth module and changes in the shared
 * BtState. ListButton sorts the ids by range, and the handlers then choose by state: MainView
 * picks the music or the phone link, PhonePage the kind of row, ListState the found or the paired
 * devices. Rows count from 0 (id - 26), while connect and delete keys count from 1; ListTop is
 * added to reach the list entry. Several handlers clear texture flags, so that the pages render
 * their texts again.
 */
#include "bluetooth/phone/list_buttons.h"

#include <cstring>

#include "bluetooth/bt_state.h"
#include "bluetooth/bt_timers.h"
#include "bluetooth/module/phonebook_replies.h"
#include "bluetooth/touch/touch_steps.h"

namespace bluetooth {
namespace {

constexpr std::uint32_t PAIRING_LIMIT_MS = 30000;
constexpr std::uint32_t CONNECT_WAIT_MS = 8000;
constexpr std::uint32_t LIST_AGAIN_MS = 500;
// Values of ConnectWait. The dial page shows its connect notice for 1; for 3 it draws nothing
// while the wait lasts.
constexpr std::uint8_t CONNECT_REQUESTED = 1;
constexpr std::uint8_t DISCONNECT_REQUESTED = 3;

bool InMusicView() { return Bt().MainView == MusicView; }

// The field comes in by reference, so sizeof covers a whole array and not just a pointer.
template <typename T>
void Zero(T& field) {
  std::memset(&field, 0, sizeof field);
}

void ClearFoundNames() { Zero(Bt().Pages.FoundNameCache); }

// Whether row r (0-4) shows an entry of a list of `count` with ListTop at its top.
bool RowShown(std::uint32_t r, std::uint32_t count) { return r + 1 + Bt().ListTop <= count; }

// A link counts as down for key 24 when its state is 0 or has bit 2 set; with the link up, 24
// works only after a finished search. Key 25 needs a state of exactly 0, so state 2 lets 24 start
// a search and makes 25 return.
void SearchKey(std::uint32_t id) {
  BtState& bt = Bt();
  const std::uint8_t hf = bt.Status.HfState;
  const std::uint8_t music = bt.MusicLinkState;
  if (id == 24) {
    const bool linkDown = InMusicView() ? (music == 0 || (music & 2)) : (hf == 0 || (hf & 2));
    if (!linkDown && bt.Status.ListState != ListSearchDone) return;
    if (!linkDown) Zero(bt.Links.FoundList);
  } else {
    if (InMusicView() ? music != 0 : hf != 0) return;
    Zero(bt.Links.FoundList);
  }
  StartDeviceSearch();
  ResetConnectionDisplay();
}

// Puts the pages back to a plain start. TextureSet 0 makes the next prepare step render its title
// again, and the phonebook and favourites pages give way to the dial page, while other pages stay.
void ResetsAfterPopup() {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  p.FavouriteEditing = 0;
  bt.ListTop = 0;
  p.FavouriteTexturesBuilt = 0;
  p.PhonebookOptions = 0;
  bt.Views.TextureSet = 0;
  p.RowTexturesBuilt = 0;
  p.PhonebookScrollState = 0;
  p.BlinkCounter = 0;
  p.MenuPopup = 0;
  if (bt.PhonePage == PhonebookPage || bt.PhonePage == FavouritesPage) bt.PhonePage = DialPage;
}

// Button 31 starts a new search with both device lists emptied. Button 32 empties the paired list
// and sends "qd2" or "qd1" by view; it also sets bit 2 of that link's state, which makes SearchKey
// treat the link as down.
void PopupButton(std::uint32_t id) {
  BtState& bt = Bt();
  if (id == 31) {
    StartDeviceSearch();
    bt.Links.SearchActive = 1;
    Zero(bt.Links.PairedList);
    Zero(bt.Links.FoundList);
  } else {
    Acknowledge();
    Zero(bt.Links.PairedList);
    bt.Links.PairedCount = 0;
    bt.Links.PairedListShown = 0;
    if (InMusicView()) {
      bt.MusicLinkState |= 2;
      SendLine("qd2");
    } else {
      bt.Status.HfState |= 2;
      SendLine("qd1");
    }
  }
  ClearFoundNames();
  ResetsAfterPopup();
}

void ClearSearchKeys() {
  PageState& p = Bt().Pages;
  Zero(p.SearchKey);
  Zero(p.SearchKeyWide);
  p.SearchKeyLength = 0;
  p.SearchKeyWideLength = 0;
}

// Carries out or cancels the option that Row stored as id - 10: row 26 gives 16, row 27 gives 17.
// A 31 with no such option returns early and changes nothing.
void OptionButton(std::uint32_t id) {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  if (id == 31 && p.PhonebookOption == 16) {
    const bool send = p.SelectedEntry != 0;
    if (send) {
      // Entries 16 to 20 become the digits '0' to '4': 18 + 32 = 50, which is '2'.
      const char row = static_cast<char>(p.SelectedEntry + 32);
      SendLineWith("be1", &row, 1);
    }
    Acknowledge();
    if (send) p.BlinkCounter = 0;
  } else if (id == 31 && p.PhonebookOption == 17) {
    Acknowledge();
    SendLine("be0");
    p.BlinkCounter = 0;
    ClearSearchKeys();
  } else if (id == 32) {
    Acknowledge();
  } else {
    return;
  }
  p.PhonebookOption = 0;
  p.PhonebookOptions = 0;
  // Cancelling with 32 keeps the selected entry; a confirmed option clears it.
  if (id == 31) p.SelectedEntry = 0;
  p.PhonebookOptionConfirm = 0;
  p.RowTexturesBuilt = 0;
}

void PhonebookRowResets() {
  PageState& p = Bt().Pages;
  p.RowTexturesBuilt = 0;
  Bt().Views.SearchBusy = 0;
  p.BlinkCounter = 0;
}

// Looks at the whole field and not just its first unit, so text behind a leading zero unit still
// makes the row count as filled.
bool RowEmpty(const std::uint8_t* row) {
  for (std::size_t i = 0; i + 1 < PB_FIELD_BYTES; i += 2) {
    if (row[i] != 0 || row[i + 1] != 0) return false;
  }
  return true;
}

// "bn" with the row's UTF-16 text up to its terminating zero unit; the row stays alone in row 0.
void StartNameSearch(std::uint32_t n) {
  PhonebookBuffers& pb = Bt().Phonebook;
  pb.PhonebookPageIndex = 0;
  pb.NameSearchSent = 1;
  std::size_t bytes = 0;
  while (bytes + 1 < PB_FIELD_BYTES && (pb.PbShownText[n][bytes] != 0 || pb.PbShownText[n][bytes + 1] != 0)) bytes += 2;
  SendLineWith("bn", pb.PbShownText[n], bytes);
  // The row's text is saved on the stack because the buffers that hold it are cleared next.
  std::uint8_t kept[PB_FIELD_BYTES];
  std::memcpy(kept, pb.PbShownText[n], sizeof kept);
  pb.PbSearchRows = 0;
  pb.PbRowFlags = 0;
  Zero(pb.PbShownText);
  Zero(pb.PbFirstField);
  Zero(pb.PbSecondField);
  std::memcpy(pb.PbShownText[0], kept, sizeof kept);
  // PhonebookRow copies PbSecondField over the other rows right after this call, so the text must
  // be here too; otherwise a search from row 2 would blank row 0 again.
  std::memcpy(pb.PbSecondField[0], kept, sizeof kept);
  pb.PhonebookSearchMode = 1;
  pb.PbRowIndex = 1;
}

// The first tap on a filled row only selects it, and a second tap on the same row acts. For id 28
// the selected entry is 18, and n = 18 - 16 = 2 is the row again.
void PhonebookRow(std::uint32_t id) {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  PhonebookBuffers& pb = bt.Phonebook;
  const std::uint32_t r = id - 26;
  if (RowEmpty(pb.PbShownText[r])) return;
  if (p.SelectedEntry < 10 || p.SelectedEntry != id - 10) {
    p.SelectedEntry = id - 10;
    PhonebookRowResets();
    Acknowledge();
    return;
  }
  const std::uint32_t n = p.SelectedEntry - 16;
  Acknowledge();
  if (pb.PhonebookSearchMode == 0) {
    // A row whose bit is set in PbRowFlags starts a name search. Any other row switches between
    // its first and second field, and PbSearchRows has the bit of the row that shows the first
    // field.
    if (pb.PbRowFlags & (1u << n)) {
      StartNameSearch(n);
    } else if (!(pb.PbSearchRows & (1u << n))) {
      pb.PbSearchRows = static_cast<std::uint8_t>(1u << n);
      std::memcpy(pb.PbShownText[n], pb.PbFirstField[n], PB_FIELD_BYTES);
    } else {
      std::memcpy(pb.PbShownText[n], pb.PbSecondField[n], PB_FIELD_BYTES);
      pb.PbSearchRows = 0;
    }
    // The other rows go back to their second field, so at most one row shows its first.
    for (std::uint32_t other = 0; other < PB_ROWS; ++other) {
      if (other != n) std::memcpy(pb.PbShownText[other], pb.PbSecondField[other], PB_FIELD_BYTES);
    }
  } else if (n == 0) {
    ClearPhonebookBuffers();
    // In search mode row 0 holds the searched name, and a second tap on it leaves the results: the
    // buffers are cleared and the line for the current source is sent. Other rows do no more than
    // the resets below.
    SendLine(pb.PhonebookSource == 0 ? "br025" : "br125");
  }
  PhonebookRowResets();
  p.SelectedEntry = id - 10;
}

// The order of the tests matters: open phonebook options take the rows before the phonebook
// entries do, and whatever neither page handles is treated as a device row.
void Row(std::uint32_t id) {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  const std::uint32_t r = id - 26;
  if (bt.PhonePage == FavouritesPage && (bt.Status.HfState & 1)) {
    // Past the end of the table the index falls back to 0, so that record stays a valid pointer;
    // the next line then refuses the tap.
    const char* record = p.FavouriteCache[bt.ListTop + r < FAVOURITE_COUNT ? bt.ListTop + r : 0];
    if (bt.ListTop + r >= FAVOURITE_COUNT || record[0] == 0) return;
    Acknowledge();
    DialNumberText(record);
    return;
  }
  if (bt.PhonePage == PhonebookPage && p.PhonebookOptions) {
    p.PhonebookOption = id - 10;
    // Option 18, the third row, closes the options at once; the others wait for button 31 or 32 in
    // OptionButton.
    if (p.PhonebookOption == 18) {
      p.PhonebookOptions = 0;
      p.RowTexturesBuilt = 0;
    } else {
      p.PhonebookOptionConfirm = 1;
    }
    Acknowledge();
    return;
  }
  if (bt.PhonePage == PhonebookPage) {
    PhonebookRow(id);
    return;
  }
  // After a finished search the rows show found devices, otherwise paired ones, so the count must
  // come from the same list.
  const std::uint32_t count = bt.Status.ListState == ListSearchDone ? bt.Links.FoundTotal : bt.Links.PairedListShown;
  if (!RowShown(r, count)) return;
  p.SelectedRow = id;
  Acknowledge();
}

// Forgets the device's name and address, closes the link ("mc0" or "fc0") and only then sends
// "qd2" or "qd1", with the paired counts already at 0. ConnectWait stays under an 8-second timer.
// The phone link also drops its phonebook progress.
void Disconnect() {
  BtState& bt = Bt();
  LinkState& links = bt.Links;
  Acknowledge();
  if (InMusicView()) {
    Zero(bt.Music.DeviceAddress);
    bt.Status.ConnectWait = DISCONNECT_REQUESTED;
    SetBtTimer(TIMER_CONNECT_WAIT, CONNECT_WAIT_MS);
    Zero(bt.Music.DeviceName);
    bt.MusicLinkState = 2;
    SendLine("mc0");
    links.PairedCount = 0;
    links.PairedListShown = 0;
    SendLine("qd2");
  } else {
    links.ConnectedRow = 0;
    Zero(links.ConnectedAddress);
    bt.Status.ConnectWait = DISCONNECT_REQUESTED;
    SetBtTimer(TIMER_CONNECT_WAIT, CONNECT_WAIT_MS);
    Zero(bt.Status.PhoneName);
    SendLine("fc0");
    links.PairedCount = 0;
    links.PairedListShown = 0;
    SendLine("qd1");
    bt.Phonebook.PhonebookPageIndex = 0;
    bt.Phonebook.PhonebookPages = 0;
    bt.Phonebook.PhonebookState = 0;
    bt.Phonebook.PhonebookAsked = 0;
  }
}

// The name is copied from the entry now, before pairing has succeeded, and a 30-second timer is
// started for the pairing.
void Pair(const DeviceEntry& entry) {
  BtState& bt = Bt();
  Acknowledge();
  SendLineWith("pp", entry.Address, ADDRESS_CHARS);
  std::memcpy(bt.Status.PhoneName, entry.Name, NAME_BYTES);
  bt.Status.ListState = ListPairing;
  SetBtTimer(TIMER_PAIRING_LIMIT, PAIRING_LIMIT_MS);
  bt.Links.PairRequestActive = 1;
  bt.Phonebook.PhonebookAsked = 0;
}

void Connect(const DeviceEntry& entry) {
  BtState& bt = Bt();
  LinkState& links = bt.Links;
  const bool music = InMusicView();
  // Bit 1 means the link is up. It must be tested before the state is masked below, or the old
  // link would not be closed ahead of the new request.
  if (music ? (bt.MusicLinkState & 1) : (bt.Status.HfState & 1)) {
    SendLine(music ? "mc0" : "fc0");
    links.ConnectedRow = 0;
  }
  Acknowledge();
  if (music) {
    bt.MusicConnectPending = 1;
  } else {
    links.HfConnectPending = 1;
  }
  SendLineWith(music ? "dm" : "df", entry.Address, ADDRESS_CHARS);
  SetBtTimer(TIMER_CONNECT_WAIT, CONNECT_WAIT_MS);
  if (music) {
    Zero(bt.Music.DeviceName);
    Zero(bt.Music.DeviceAddress);
    bt.MusicLinkState &= 2;
  } else {
    Zero(bt.Status.PhoneName);
    Zero(links.ConnectedAddress);
    bt.Phonebook.PhonebookPageIndex = 0;
    // Drops the link bit but keeps bit 2: state 3 becomes 2, state 1 becomes 0.
    bt.Status.HfState &= 2;
    bt.Phonebook.PhonebookPages = 0;
    bt.Phonebook.PhonebookAsked = 0;
    bt.Phonebook.PhonebookState = 0;
  }
  links.ConnectRequested = 1;
  bt.Status.ConnectWait = CONNECT_REQUESTED;
  bt.Status.ListState = ListIdle;
  links.PairRequestActive = 0;
}

// Disconnects if the key belongs to the connected row, pairs if the rows are search results, and
// connects otherwise. With id 35 and ListTop 2, n is 3, the entry's index is 4 and its number to
// compare with ConnectedRow is 5.
void ConnectButton(std::uint32_t id) {
  BtState& bt = Bt();
  LinkState& links = bt.Links;
  const std::uint32_t n = id - 32;
  const std::uint32_t entry = bt.ListTop + n - 1;
  const bool linkUp = InMusicView() ? (bt.MusicLinkState & 1) : (bt.Status.HfState & 1);
  if (n + bt.ListTop == (links.ConnectedRow & 0x0F) && linkUp) {
    Disconnect();
  } else if (bt.Status.ListState == ListSearchDone) {
    if (RowShown(n - 1, links.FoundTotal) && entry < LIST_ROWS) Pair(links.FoundList[entry]);
  } else if (RowShown(n - 1, links.PairedListShown) && entry < LIST_ROWS) {
    Connect(links.PairedList[entry]);
  }
  // Scroll offset and selection are reset even when the key hit no entry.
  bt.Pages.ListScrollOffset = 0;
  bt.Pages.SelectedRow = 0;
}

// Opens the editor on slot ListTop + n, counted from 1, filled with the number the list shows.
// Slots outside 1 to 10 are ignored.
void EditFavourite(std::uint32_t n) {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  const std::uint32_t slot = bt.ListTop + n;
  if (slot < 1 || slot > FAVOURITE_COUNT) return;
  p.FavouriteEditing = 1;
  p.FavouriteTexturesBuilt = 1;
  p.FavouriteEditSlot = slot;
  std::memset(p.FavouriteEditBuffer, 0, sizeof p.FavouriteEditBuffer);
  std::memcpy(p.FavouriteEditBuffer, p.FavouriteCache[slot - 1], FAVOURITE_BYTES);
  const std::size_t length = strnlen(p.FavouriteEditBuffer, FAVOURITE_BYTES);
  // The length is capped at 38, so a number of 39 characters is edited as 38.
  p.FavouriteEditLength = static_cast<std::uint8_t>(length < 38 ? length : 38);
  Acknowledge();
}

// On the favourites page these keys edit; elsewhere they delete a paired device, but not a search
// result. The clearing at the end runs even when nothing was deleted.
void DeleteButton(std::uint32_t id) {
  BtState& bt = Bt();
  LinkState& links = bt.Links;
  const std::uint32_t n = id - 37;
  if (bt.PhonePage == FavouritesPage) {
    EditFavourite(n);
    return;
  }
  const std::uint32_t entry = bt.ListTop + n - 1;
  if (bt.Status.ListState != ListSearchDone && RowShown(n - 1, links.PairedListShown) && entry < LIST_ROWS) {
    Acknowledge();
    if (links.ConnectedRow == bt.ListTop + n) {
      links.ConnectedRow = 0;
      bt.Status.HfState &= 2;
      Zero(links.ConnectedAddress);
      Zero(bt.Status.PhoneName);
    }
    // The address is read from PairedList here, so the line must go out before the list is zeroed
    // below.
    SendLineWith("de", links.PairedList[entry].Address, ADDRESS_CHARS);
    links.PairedCount = 0;
    links.PairedListShown = 0;
    SetBtTimer(TIMER_LIST_AGAIN, LIST_AGAIN_MS);
    bt.Pages.SelectedRow = 0;
    bt.Pages.ListScrollOffset = 0;
  }
  bt.Views.TextureSet = 0;
  bt.Pages.BlinkCounter = 0;
  Zero(links.PairedList);
  Zero(links.FoundList);
  ClearFoundNames();
}

}  // namespace

void ListButton(std::uint32_t id) {
  if (id == 24 || id == 25) {
    SearchKey(id);
  } else if (id >= 26 && id <= 30) {
    Row(id);
  } else if (id == 31 || id == 32) {
    // Popup and phonebook options share buttons 31 and 32; an open popup takes them first.
    if (Bt().Pages.MenuPopup == 1) {
      PopupButton(id);
    } else {
      OptionButton(id);
    }
  } else if (id >= 33 && id <= 37) {
    ConnectButton(id);
  } else if (id >= 38 && id <= 42) {
    DeleteButton(id);
  }
}

}  // namespace bluetooth
