/*
 * Carries out the steps shared by several buttons, mixing two-byte MCU commands, text lines to the
 * module and writes to the state behind Bt(). Every line is built in SendLineWith, which adds the
 * line end. The page and view openers send their commands and set the new page or view in the same
 * call, so the caller can go on to adjust the state they leave.
 */
#include "bluetooth/touch/touch_steps.h"

#include <cstring>

#include "bluetooth/bt_timers.h"
#include "bluetooth/command_table.h"
#include "bluetooth/module/device_replies.h"
#include "bluetooth/module/module_port.h"
#include "bluetooth/module/phonebook_replies.h"
#include "framework/comm_link.h"
#include "framework/debug_out.h"

namespace bluetooth {
namespace {

constexpr std::uint32_t SEARCH_LIMIT_MS = 150000;
constexpr std::uint32_t AUTO_PLAY_MS = 3000;
constexpr std::size_t LINE_BYTES = 100;

void ClearList(DeviceEntry (&list)[LIST_ROWS]) { std::memset(list, 0, sizeof list); }

}  // namespace

void SendMcuPair(std::uint8_t group, std::uint8_t code) {
  const std::uint8_t pair[2] = {group, code};
  WriteMcuCommand(pair);
}

void Acknowledge() { SendGroup08(CMD_ACKNOWLEDGE); }

void SendLine(std::string_view text) { SendLineWith(text, nullptr, 0); }

// The line is built in one buffer so that letters, raw bytes and line end leave in a single write.
// The bytes may contain zeros, since the length is given and not searched for.
void SendLineWith(std::string_view letters, const void* bytes, std::size_t length) {
  std::uint8_t line[LINE_BYTES] = {};
  // Counts the CR LF too, so at most 98 bytes may precede it. A longer line is dropped whole, not
  // cut.
  if (letters.size() + length + 2 > sizeof line) return;
  std::memcpy(line, letters.data(), letters.size());
  // SendLine passes a null pointer with length 0, which must not reach memcpy.
  if (length != 0) std::memcpy(line + letters.size(), bytes, length);
  const std::size_t end = letters.size() + length;
  line[end] = '\r';
  line[end + 1] = '\n';
  SendModuleCommand(line, static_cast<std::uint32_t>(end + 2));
}

// The old rows and their count go before the request is sent, so none of them remain beside the
// new answer. The view is a parameter because callers may ask before they change MainView.
void RequeryPairedList(MainViewCode view) {
  LinkState& links = Bt().Links;
  ClearList(links.PairedList);
  links.PairedCount = 0;
  links.PairedListShown = 0;
  SendLine(view == PhoneView ? "qd1" : "qd2");
}

void StartDeviceSearch() {
  BtState& bt = Bt();
  Acknowledge();
  SendLine("pq");
  bt.Links.SearchTimerArmed = 1;
  bt.Status.ListState = ListSearching;
  SetBtTimer(TIMER_SEARCH_LIMIT, SEARCH_LIMIT_MS);
  if (bt.MainView == MusicView) bt.MusicSearchStarted = 1;
}

void ResetConnectionDisplay() {
  BtState& bt = Bt();
  std::memset(bt.Status.PhoneName, 0, sizeof bt.Status.PhoneName);
  std::memset(bt.Links.ConnectedAddress, 0, sizeof bt.Links.ConnectedAddress);
  bt.Pages.ListScrollOffset = 0;
  bt.Links.SearchActive = 1;
  // In the phone view the music device's name and address are kept.
  if (bt.MainView == MusicView) {
    std::memset(bt.Music.DeviceName, 0, sizeof bt.Music.DeviceName);
    std::memset(bt.Music.DeviceAddress, 0, sizeof bt.Music.DeviceAddress);
  }
}

// There are three outcomes: the mirror notice with the view unchanged, the view opened on a live
// music link, or the view opened while a device is still to be connected. The mirror test comes
// first and so wins over a live link.
void OpenMusicView(bool clearFoundNames) {
  BtState& bt = Bt();
  if ((bt.HidLinkUp & 1) && (bt.MirrorDisplayUp & 1) && (bt.DataLinkUp & 1)) {
    bt.Pages.MirrorNoticeShown = 1;
    bt.Pages.MirrorNoticeStep = 0;
    Acknowledge();
    return;
  }
  if (bt.MusicLinkState & 1) {
    SendMcuPair(0x34, 0x07);
    bt.Status.ViewCode = 2;
    // Drops the higher bits: the hit test shows the music keys for exactly 1, so a 3 would bring
    // up the paired list instead.
    bt.MusicLinkState = 1;
    bt.MusicIdleTimerStarted = 0;
    bt.MainView = MusicView;
    // Auto play is timed on the first entry alone; coming back while MusicEntered is set does not
    // start the timer again.
    if (bt.Links.MusicEntered == 0) {
      bt.Links.MusicEntered = 1;
      if (bt.Music.AutoPlayArmed == 0) {
        SetBtTimer(TIMER_AUTO_PLAY, AUTO_PLAY_MS);
        bt.Music.AutoPlayArmed = 1;
      }
    }
    return;
  }
  SendMcuPair(0x34, 0x20);
  // MusicReconnect is used up by one opening: the last device is tried instead of listing the
  // paired ones, and the next opening lists them.
  if (bt.MusicReconnect == 0) {
    RequeryPairedList(MusicView);
    if (clearFoundNames) std::memset(bt.Pages.FoundNameCache, 0, sizeof bt.Pages.FoundNameCache);
  } else {
    ConnectLastDeviceMusic();
    bt.MusicReconnect = 0;
  }
  bt.MainView = MusicView;
  bt.MusicIdleTimerStarted = 0;
  bt.Status.ViewCode = 2;
  if (!clearFoundNames) bt.Pages.HighlightButton = 0;
}

void LeaveForPhonePages() { SendMcuPair(0x34, 0x05); }

void OpenPhonebookPage() {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  PhonebookBuffers& pb = bt.Phonebook;
  SendLine("bc1");
  SendLine("bs");
  pb.PbSearchRows = 0;
  pb.PbRowFlags = 0;
  pb.PhonebookSearchMode = 0;
  ClearPhonebookBuffers();
  // Runs after the clear, so the shown text takes what the clear left in PbSecondField.
  std::memcpy(pb.PbShownText, pb.PbSecondField, sizeof pb.PbShownText);
  bt.ListTop = 0;
  bt.PhonePage = PhonebookPage;
  p.LetterCase = 0;
  p.PhonebookScrollState = 0;
  p.PhonebookOptions = 0;
  p.PhonebookOption = 0;
  p.PhonebookOptionConfirm = 0;
  p.RowTexturesBuilt = 0;
  pb.PhonebookSource = 0;
  p.BlinkCounter = 0;
  bt.Views.SearchBusy = 0;
  p.SelectedEntry = 0;
  std::memset(p.PhonebookRowCache, 0, sizeof p.PhonebookRowCache);
  p.PhonebookNoticeShown = 0;
  // With pages ready and no name search sent, the list starts displaced by 50. Until the offset is
  // back at 0, a pen down on the rows gives id 0 and arms no drag.
  if (pb.PhonebookState == PhonebookPagesReady && pb.PhonebookPageIndex < pb.PhonebookPages && pb.NameSearchSent == 0) {
    p.ListScrollOffset = 50;
  }
  p.PhonebookDragArmed = 0;
  if (bt.TextLanguage == 5 || bt.TextLanguage == 6) {
    std::memset(p.SearchKeyWide, 0, sizeof p.SearchKeyWide);
    p.SearchKeyWideLength = 0;
  } else {
    std::memset(p.SearchKey, 0, sizeof p.SearchKey);
    p.SearchKeyLength = 0;
  }
}

void DialNumberText(const char* text) {
  // The text may come from the favourites file or the phone's phonebook: it is sent up to its first
  // zero byte, and never when a line end stands before it (it would end the module's line early).
  char number[FAVOURITE_BYTES] = {};
  for (std::size_t i = 0; i < FAVOURITE_BYTES && text[i] != 0; ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      DebugOut(u"[BBT] a number with a line end is not dialled\r\n");
      // Leaves before the status block is touched, so the last number stays as it was.
      return;
    }
    number[i] = text[i];
  }
  // Sends the whole zero-padded buffer, not just the digits: "123" goes out as three digits
  // followed by zeros.
  SendLineWith("fd", number, sizeof number);
  StatusBlock& status = Bt().Status;
  std::memset(status.DialNumber, 0, sizeof status.DialNumber);
  std::memcpy(status.DialNumber, number, sizeof status.DialNumber);
}

}  // namespace bluetooth
