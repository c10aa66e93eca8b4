/*
 * Turns the module's replies about phones, links, searching and pairing into the shared state
 * behind Bt(), and answers some of them with the next command. Handlers that take an address or
 * link digits check them before they change anything, so a line that fails the check leaves the
 * state as it was. A music connection takes several exchanges: dm goes out with the address, the
 * DM reply finds the pending flag and sends mc1, and MC then reports the link. In both link states
 * bit 0 means connected, while the value 2 stands for a paired list without a link. Delayed steps
 * are left to the timers armed here.
 */
#include "bluetooth/module/device_replies.h"

#include <cstring>
#include <string>

#include "bluetooth/bt_state.h"
#include "bluetooth/bt_timers.h"
#include "bluetooth/command_table.h"
#include "bluetooth/launcher_notices.h"
#include "bluetooth/module/module_port.h"
#include "framework/comm_link.h"
#include "framework/debug_out.h"

namespace bluetooth {
namespace {

constexpr std::uint32_t AUTO_CONNECT_MS = 5000;
constexpr std::uint32_t PAIR_GUARD_MS = 10000;
constexpr std::uint32_t CONNECTED_ROW_MS = 300;
constexpr std::uint32_t LIST_AGAIN_MS = 100;
constexpr std::uint32_t TRACK_QUERY_MS = 3000;
constexpr std::uint32_t AUTO_PLAY_MS = 3000;
constexpr std::uint32_t PAIR_FAILED_MS = 3000;
constexpr std::uint32_t PAIRED_MS = 1000;

// A reply naming a phone: state digits at 2 and 3, the address at 4, the name from 16.
constexpr std::size_t ROW_ADDRESS = 4;
constexpr std::size_t ROW_NAME = 16;

bool SourceIsMusic() { return Bt().Status.McuBytes[MCU_SOURCE_TYPE] == SOURCE_BT_MUSIC; }

// While the user connects or pairs a listed phone, a link reply connects no profile: timer 16 lets
// the automatic connection in again after 10 s.
void GuardPairRequest() { ArmOnce(Bt().Links.PairGuardArmed, TIMER_PAIR_GUARD, PAIR_GUARD_MS); }

// The caller takes the address first, because SD must compare it with the stored rows before it
// writes one. The state digits turn from ASCII into numbers, so '1' is stored as 1.
void StoreRow(DeviceEntry& row, ReplyBytes line, const char (&address)[12]) {
  row.StateDigit1 = static_cast<std::uint8_t>(line[2] - '0');
  row.StateDigit2 = static_cast<std::uint8_t>(line[3] - '0');
  std::memcpy(row.Address, address, sizeof row.Address);
  CopyText(row.Name, sizeof row.Name, line, ROW_NAME);
}

void ClearMusicTexts() {
  MusicInfo& music = Bt().Music;
  std::memset(music.Title, 0, sizeof music.Title);
  std::memset(music.Artist, 0, sizeof music.Artist);
  std::memset(music.Album, 0, sizeof music.Album);
  music.RepeatMode = 0;
  music.ShuffleMode = 0;
  music.MusicModeKey = 0;
  music.ProgressValid = 0;
  music.LengthUnknown = 0;
  music.StatusByte = 0;
}

// askPlay only ever sets PlayAsked: with false, a request made earlier stays in place.
void ArmAutoPlay(bool askPlay) {
  BtState& bt = Bt();
  ArmOnce(bt.Music.AutoPlayArmed, TIMER_AUTO_PLAY, AUTO_PLAY_MS);
  if (askPlay) bt.PlayAsked = 1;
}

// With a paired list on show the state falls to 2, not 0, and the list is dropped so that it is
// fetched afresh. The test must come before DropPairedList, which clears PairedListShown.
void MusicLinkDown() {
  BtState& bt = Bt();
  SendGroup20(CMD_MUSIC_LINK_DOWN);
  if (bt.Links.PairedListShown == 0) {
    bt.MusicLinkState = 0;
  } else {
    bt.MusicLinkState = 2;
    std::memset(bt.Music.DeviceAddress, 0, sizeof bt.Music.DeviceAddress);
    DropPairedList();
  }
  bt.MusicIdleTimerStarted = 0;
}

}  // namespace

void SendLinkNotice() {
  const BtState& bt = Bt();
  const std::uint8_t music[] = {static_cast<std::uint8_t>(bt.MusicLinkState & 1)};
  SendBtLauncherCommand(0x01, bt.Status.HfState & 1, music);
}

void ConnectLastDeviceMusic() {
  // The flag first: the module's DM may come before the next statement of another thread.
  Bt().MusicConnectPending = 1;
  SendModuleCommand("dm" + std::string(Bt().Status.LastDevice, ADDRESS_CHARS) + "\r\n");
}

void DropPairedList() {
  LinkState& links = Bt().Links;
  // With PairedListShown back at 0, the next SD counts as the first row of a new list and arms the
  // connected-row timer again.
  links.PairedListShown = 0;
  links.PairedCount = 0;
  links.ConnectedRow = 0;
  std::memset(links.PairedList, 0, sizeof links.PairedList);
  SetBtTimer(TIMER_LIST_AGAIN, LIST_AGAIN_MS);
}

void OnReplyDD(ReplyBytes line) {
  BtState& bt = Bt();
  char address[ADDRESS_CHARS];
  if (!TakeAddress(line, ROW_ADDRESS, address, u"DD")) return;
  std::memset(bt.Status.LastDevice, 0, sizeof bt.Status.LastDevice);
  std::memcpy(bt.Status.LastDevice, address, sizeof address);
  // LastDevice holds the 12 address characters and then the name, so the name starts at index 12.
  // ConnectLastDeviceMusic sends just the first 12.
  CopyText(bt.Status.LastDevice + ADDRESS_CHARS, NAME_BYTES, line, ROW_NAME);
  ArmOnce(bt.AutoConnectArmed, TIMER_AUTO_CONNECT, AUTO_CONNECT_MS);
}

void OnReplyDF(ReplyBytes line) {
  BtState& bt = Bt();
  LinkState& links = bt.Links;
  char address[ADDRESS_CHARS];
  if (!TakeAddress(line, ROW_ADDRESS, address, u"DF")) return;
  if (!links.PairRequestActive) {
    // Either flag leads to fc1, but only HfConnectPending is cleared here.
    if (links.HfConnectPending || links.ReadyNoticePending) {
      SendModuleCommand("fc1\r\n");
      links.HfConnectPending = 0;
    }
  } else {
    GuardPairRequest();
  }
  std::memcpy(links.ConnectedAddress, address, sizeof address);
  CopyText(bt.Status.PhoneName, sizeof bt.Status.PhoneName, line, ROW_NAME);
  std::memcpy(bt.Status.LastDevice, address, sizeof address);
  // The name comes from PhoneName, so this copy must follow the CopyText that fills it.
  std::memcpy(bt.Status.LastDevice + ADDRESS_CHARS, bt.Status.PhoneName, NAME_BYTES);
}

void OnReplyDE(ReplyBytes) { SendModuleCommand("qc\r\n"); }

void OnReplyDM(ReplyBytes line) {
  BtState& bt = Bt();
  LinkState& links = bt.Links;
  char address[ADDRESS_CHARS];
  if (!TakeAddress(line, ROW_ADDRESS, address, u"DM")) return;
  if (!links.PairRequestActive) {
    // ConnectLastDeviceMusic sets this flag. Clearing it after mc1 keeps a later DM, for a link
    // asked for elsewhere, from sending mc1 again.
    if (bt.MusicConnectPending) {
      SendModuleCommand("mc1\r\n");
      bt.MusicConnectPending = 0;
      links.MusicAfterHf = 0;
    }
  } else {
    GuardPairRequest();
  }
  std::memcpy(bt.Music.DeviceAddress, address, sizeof address);
  CopyText(bt.Music.DeviceName, sizeof bt.Music.DeviceName, line, ROW_NAME);
  if (bt.Views.TextureSet == 21) bt.Views.TextureSet = 0;
}

void OnReplyMC(ReplyBytes line) {
  BtState& bt = Bt();
  const int linkDigit = ReplyDigit(line, 2);
  if (linkDigit < 0 || linkDigit > 9) {
    DebugOut(u"[BBT] MC dropped: its link digit is not a digit\r\n");
    return;
  }
  const auto digit = static_cast<std::uint8_t>(linkDigit);
  if (digit == 0) {
    MusicLinkDown();
    // The link is gone, so neither the delayed play nor the delayed drop may still fire.
    KillArmed(bt.Music.AutoPlayArmed, TIMER_AUTO_PLAY);
    KillArmed(bt.MusicDropArmed, TIMER_MUSIC_DROP);
  } else {
    SendGroup20(CMD_MUSIC_LINK_UP);
    bt.UserPaused = 0;
    bt.MusicLinkState = digit;
    bt.Status.ListState = ListIdle;
    SetBtTimer(TIMER_CONNECTED_ROW, CONNECTED_ROW_MS);
    // Bit 0 set means the music link itself is up. The previous track's texts and modes go at
    // once, and the track query timer runs for 3 s.
    if (digit & 1) {
      ClearMusicTexts();
      SetBtTimer(TIMER_TRACK_QUERY, TRACK_QUERY_MS);
    }
    if (bt.Links.ConnectWaitArmed && bt.MainView == MusicView) {
      bt.Status.ConnectWait = 0;
      bt.Links.ConnectWaitArmed = 0;
      KillBtTimer(TIMER_CONNECT_WAIT);
    }
    // A repeated MC while the timer is armed skips this block, so MusicPlayState is not reset a
    // second time. Playing is asked for only when music is the current source.
    if (!bt.Music.AutoPlayArmed) {
      bt.MusicPlayState = 0;
      ArmAutoPlay(SourceIsMusic());
    }
  }
  // Sent after the state has changed, so the launcher gets the new bits; a MusicLinkState of 2
  // goes out as 0, not connected.
  SendLinkNotice();
}

void OnReplyPQ(ReplyBytes line) {
  BtState& bt = Bt();
  LinkState& links = bt.Links;
  if (!links.SearchActive) return;
  // FoundCount is also the index of the next free row, so a full list must be refused before
  // StoreRow writes.
  if (links.FoundCount >= LIST_ROWS) {
    DebugOut(u"[BBT] PQ dropped: the found list holds 8 phones\r\n");
    return;
  }
  char address[ADDRESS_CHARS];
  if (!TakeAddress(line, ROW_ADDRESS, address, u"PQ")) return;
  std::memset(bt.Status.PhoneName, 0, sizeof bt.Status.PhoneName);
  StoreRow(links.FoundList[links.FoundCount], line, address);
  links.FoundAny = 1;
  ++links.FoundCount;
  bt.Status.ListState = ListSearching;
  // A found phone ends the search limit; from here on PS closes the search.
  KillArmed(links.SearchTimerArmed, TIMER_SEARCH_LIMIT);
}

void OnReplyPS(ReplyBytes) {
  BtState& bt = Bt();
  LinkState& links = bt.Links;
  // A PS before the first found phone is ignored and leaves the search active with its limit timer
  // running.
  if (!links.FoundAny || !links.SearchActive) return;
  links.FoundTotal = static_cast<std::uint8_t>(links.FoundCount);
  // The total is saved first, since FoundCount returns to 0 to be the write index of the next
  // search.
  links.FoundCount = 0;
  bt.Status.ListState = ListSearchDone;
  links.SearchActive = 0;
  // Keeps bit 1 and drops the rest: 3 becomes 2, and 1 becomes 0.
  bt.Status.HfState &= 0x02;
  KillArmed(links.SearchTimerArmed, TIMER_SEARCH_LIMIT);
}

void OnReplyPP(ReplyBytes line) {
  BtState& bt = Bt();
  LinkState& links = bt.Links;
  switch (ReplyDigit(line, 2)) {
    case 0:
      links.PairRequestActive = 0;
      bt.Status.ListState = ListPairFailed;
      KillBtTimer(TIMER_PAIRING_LIMIT);
      SetBtTimer(TIMER_PAIR_FAILED, PAIR_FAILED_MS);
      std::memset(links.ConnectedAddress, 0, sizeof links.ConnectedAddress);
      std::memset(bt.Status.PhoneName, 0, sizeof bt.Status.PhoneName);
      break;
    case 1: {
      char address[ADDRESS_CHARS];
      // This reply has one digit in front of the address, not two, so the address starts at 3 and
      // the name at 3 + 12 = 15.
      if (!TakeAddress(line, 3, address, u"PP")) return;
      bt.Status.ListState = ListPaired;
      KillBtTimer(TIMER_PAIRING_LIMIT);
      SetBtTimer(TIMER_PAIRED, PAIRED_MS);
      std::memcpy(links.ConnectedAddress, address, sizeof address);
      CopyText(bt.Status.PhoneName, sizeof bt.Status.PhoneName, line, 15);
      break;
    }
    default: break;
  }
}

void OnReplySD(ReplyBytes line) {
  BtState& bt = Bt();
  LinkState& links = bt.Links;
  char address[ADDRESS_CHARS];
  if (!TakeAddress(line, ROW_ADDRESS, address, u"SD")) return;
  bool repeat = false;
  for (std::uint32_t row = 0; row < links.PairedCount && row < LIST_ROWS; ++row) {
    // A phone already listed is not stored twice, but the steps after the storing still run for
    // it.
    repeat = repeat || std::memcmp(links.PairedList[row].Address, address, sizeof address) == 0;
  }
  if (!repeat) {
    if (links.PairedCount >= LIST_ROWS) {
      DebugOut(u"[BBT] SD dropped: the paired list holds 8 phones\r\n");
      return;
    }
    StoreRow(links.PairedList[links.PairedCount], line, address);
    // Checked while PairedListShown is still 0, so only the first row of a list can move a link
    // state from 0 to 2, and only that of the view on screen.
    if (links.PairedListShown == 0) {
      if (bt.Status.HfState == 0 && bt.MainView == PhoneView) {
        bt.Status.HfState = 2;
      } else if (bt.MusicLinkState == 0 && bt.MainView == MusicView) {
        bt.MusicLinkState = 2;
      }
    }
    ++links.PairedCount;
  }
  if (links.PairedListShown == 0) {
    // Set from the first row and then left alone: after three phones PairedCount is 3 and
    // PairedListShown is still 1. The timer is therefore armed once per list.
    links.PairedListShown = static_cast<std::uint8_t>(links.PairedCount);
    SetBtTimer(TIMER_CONNECTED_ROW, CONNECTED_ROW_MS);
  }
  // Row 0 is filled by now: either this reply stored a row or it repeated one. It lends its name
  // and address to a link that is up but has no name yet.
  const DeviceEntry& first = links.PairedList[0];
  if (bt.Music.DeviceName[0] == 0 && bt.MusicLinkState == 1 && bt.MainView == MusicView) {
    std::memcpy(bt.Music.DeviceName, first.Name, NAME_BYTES);
    std::memcpy(bt.Music.DeviceAddress, first.Address, ADDRESS_CHARS);
  }
  if (bt.Status.PhoneName[0] == 0 && bt.Status.HfState == 1 && bt.MainView == PhoneView) {
    std::memcpy(bt.Status.PhoneName, first.Name, NAME_BYTES);
    std::memcpy(links.ConnectedAddress, first.Address, ADDRESS_CHARS);
  }
  bt.Views.TextureSet = 0;
}

void OnReplySC(ReplyBytes line) {
  BtState& bt = Bt();
  const int hf = ReplyDigit(line, 2), music = ReplyDigit(line, 4);
  if (hf < 0 || hf > 9 || music < 0 || music > 9) {
    DebugOut(u"[BBT] SC dropped: its link digits are not digits\r\n");
    return;
  }
  // 0 means no link and 2 changes nothing here. Other digits are taken only while bit 0 is clear,
  // so an HfState of 3 stays 3 when the report says 1.
  if (hf == 0) {
    if (bt.Links.PairedListShown != 0) {
      bt.Status.HfState = 2;
      std::memset(bt.Links.ConnectedAddress, 0, sizeof bt.Links.ConnectedAddress);
      DropPairedList();
    } else {
      bt.Status.HfState = 0;
    }
  } else if (hf != 2) {
    if (!(bt.Status.HfState & 1)) bt.Status.HfState = static_cast<std::uint8_t>(hf);
    bt.Status.ListState = ListIdle;
  }
  // If the hands-free part has just dropped the list, MusicLinkDown finds PairedListShown at 0 and
  // sets MusicLinkState to 0, not 2.
  if (music == 0) {
    MusicLinkDown();
  } else {
    SendGroup20(CMD_MUSIC_LINK_UP);
    bt.UserPaused = 0;
    if (!(bt.MusicLinkState & 1)) bt.MusicLinkState = static_cast<std::uint8_t>(music);
    bt.Status.ListState = ListIdle;
    // Unlike MC, this report arms the timer without asking for play.
    if (SourceIsMusic() && !bt.Music.AutoPlayArmed) ArmAutoPlay(false);
  }
  SendLinkNotice();
}

}  // namespace bluetooth
