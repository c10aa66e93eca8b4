/*
 * Plays the unit's media: state and times are kept here, while a board asked by text requests
 * selects the medium and steps through the items of a stick or card. Take turns a command into the
 * ModeCode of the screen that answers it, and Stamp then writes the player's state into that
 * frame. Tick moves the time on by a second. The end of loading and the removal of a medium wait
 * in flags until FinishLoading and TakeRemoval collect them.
 */
#include "sim/mcu/media_model.h"

#include <sstream>

#include "platform/devices/media_board_client.h"

namespace sim::mcu {
namespace {

constexpr std::uint32_t kDiscTracks = 12;
constexpr std::uint32_t kDiscTrackSeconds = 200;
constexpr std::uint32_t kWindSeconds = 10;
constexpr std::uint8_t kIpodListKind = 12;
constexpr std::size_t kMediaFrameBytes = 101;

constexpr std::uint8_t kKindOfTab[] = {0, 4, 6, 3};  // tab 1 music, 2 photo, 3 video
// The media status codes of the loading message: the USB stick's and the SD card's.
constexpr std::uint8_t kLoadingUsb = 3, kLoadingSd = 2;
// And the fixed messages of a medium taken out while it played: "No USB", "No SD card".
constexpr std::uint8_t kNoUsb = 53, kNoSd = 54;
constexpr int kIpodListLevels = 8;

// Hours keep only their low five bits. 200 seconds become 0, 3, 20.
void PutTime(Record& frame, std::size_t at, std::uint32_t seconds) {
  frame[at] = static_cast<std::uint8_t>((seconds / 3600) & 0x1F);
  frame[at + 1] = static_cast<std::uint8_t>(seconds / 60 % 60);
  frame[at + 2] = static_cast<std::uint8_t>(seconds % 60);
}

}  // namespace

// A failed request becomes none, while a successful one with an empty text still counts as an
// answer; callers mostly test only for that.
BoardRequest UnitBoard() {
  return [](const std::string& request) -> std::optional<std::string> {
    const devices::BoardReply reply = devices::SendBoardRequest(request);
    if (!reply.ok) return std::nullopt;
    return reply.text;
  };
}

// Reads the board's five numbers into locals first, so a missing or short answer leaves the state
// as it was. "1 0 2 9 215" means tab 1, folder 0, the third of 9 items, 215 seconds long. Success
// always restarts the time at 0 and ends a pause, so call it only after the board has changed
// items.
bool MediaModel::Refresh() {
  const std::optional<std::string> answer = board_("playing");
  if (!answer) return false;
  std::istringstream in(*answer);
  std::uint32_t tab = 0, folder = 0, item = 0, count = 0, seconds = 0;
  if (!(in >> tab >> folder >> item >> count >> seconds)) return false;
  tab_ = tab;
  folder_ = folder;
  item_ = item;
  count_ = count;
  total_ = seconds;
  elapsed_ = 0;
  playing_ = true;
  paused_ = false;
  return true;
}

bool MediaModel::Start(Device device) {
  if (device == Device::Disc) {
    if (board_("select disc") == std::nullopt) return false;
    device_ = device;
    tab_ = 1;
    folder_ = 0;
    item_ = 0;
    count_ = kDiscTracks;
    total_ = kDiscTrackSeconds;
    elapsed_ = 0;
    playing_ = true;
    paused_ = false;
    return true;
  }
  const char* name = device == Device::Usb ? "usb" : device == Device::Sd ? "sd" : "ipod";
  if (!board_(std::string("select ") + name)) return false;
  device_ = device;
  playing_ = false;
  // Nothing plays on the iPod until a row of its menu is entered.
  if (device == Device::Ipod) {
    count_ = 0;
    total_ = 0;
    elapsed_ = 0;
    return true;
  }
  // The order matters: Refresh reads what "play first" has just started.
  if (!board_("play first") || !Refresh()) return false;
  statusCode_ = device == Device::Usb ? kLoadingUsb : kLoadingSd;
  loading_ = true;
  return true;
}

// True once per loading: asking clears the flag, even if the unit shows another screen by then.
bool MediaModel::FinishLoading() {
  if (!loading_) return false;
  loading_ = false;
  return true;
}

// Also true only once. McuModel asks right after Tick, so a removal found in a tick is shown in
// that same tick.
bool MediaModel::TakeRemoval() {
  if (!removed_) return false;
  removed_ = false;
  return true;
}

// The iPod's menu: a row entered (or played), its page turned, its list left.
std::optional<std::uint8_t> MediaModel::TakeIpodCommand(std::span<const std::uint8_t> command) {
  if (device_ != Device::Ipod) return std::nullopt;
  switch (command[1]) {
    case 0x23:
      if (command.size() != 4 || !board_("ipod enter " + std::to_string(command[3]))) return std::nullopt;
      // Whether the entered row was played shows only in the board's answer; without a usable one
      // the list is shown.
      if (board_("playing") && Refresh()) return kNowPlayingMode;
      return kBrowserMode;
    case 0x24:
    case 0x25:
      if (command.size() != 2 || !board_(command[1] == 0x24 ? "ipod page prev" : "ipod page next")) return std::nullopt;
      return kBrowserMode;
    case 0x28:
      if (command.size() != 2 || !board_("ipod back")) return std::nullopt;
      return kBrowserMode;
    case 0x29:
      if (command.size() != 2) return std::nullopt;
      // Leaves one level at a time until the board refuses; the limit ends the loop should it
      // never do so.
      for (int level = 0; level < kIpodListLevels && board_("ipod back"); ++level) {
      }
      return kBrowserMode;
    default:
      return std::nullopt;
  }
}

bool MediaModel::PlayItem(std::uint32_t tab, std::uint32_t folder, std::uint32_t item) {
  if (device_ == Device::Disc) {
    // On a disc the tab and folder are ignored and the board is not asked.
    if (item >= kDiscTracks) return false;
    item_ = item;
    elapsed_ = 0;
    playing_ = true;
    paused_ = false;
    return true;
  }
  if (tab < 1 || tab > 3) return false;
  return board_("play " + std::to_string(tab) + " " + std::to_string(folder) + " " + std::to_string(item)) &&
         Refresh();
}

bool MediaModel::Step(int delta) {
  if (!playing_) return false;
  if (device_ == Device::Disc || videoMode_ != 0) {
    // Guards the modulo below. Adding the count twice keeps the sum from going negative: with 12
    // tracks, back from 0 is (0 + 12 + 11) % 12 = 11, and on from 11 is 36 % 12 = 0.
    if (count_ == 0) return false;
    // The disc's tracks and a video's items are the player's own, not the board's.
    item_ = (item_ + count_ + static_cast<std::uint32_t>(delta + static_cast<int>(count_))) % count_;
    elapsed_ = 0;
    paused_ = false;
    return true;
  }
  return board_(delta > 0 ? "next" : "prev") && Refresh();
}

// None means the player does not take the command or could not carry it out; McuModel then offers
// it to its other models.
std::optional<std::uint8_t> MediaModel::Take(std::span<const std::uint8_t> command, std::uint8_t shownMode) {
  if (command.size() == 2 && command[0] == 0x34) {
    const Device device = command[1] == 0x02   ? Device::Disc
                          : command[1] == 0x03 ? Device::Usb
                          : command[1] == 0x04 ? Device::Sd
                          : command[1] == 0x13 ? Device::Ipod
                                               : Device::None;
    if (device == Device::None || !Start(device)) return std::nullopt;
    return loading_ ? kMediaStatusMode : kNowPlayingMode;
  }
  if (command.size() == 2 && command[0] == 0x08 && command[1] == 0x01) {
    if (device_ == Device::None) return std::nullopt;
    if (shownMode == kNowPlayingMode) return kBrowserMode;
    if (shownMode == kBrowserMode) return kNowPlayingMode;
    return std::nullopt;
  }
  // The size check also lets the switch and TakeIpodCommand read byte 1 unchecked.
  if (command.size() < 2 || command[0] != 0x40 || device_ == Device::None) return std::nullopt;
  switch (command[1]) {
    case 0x22:
      if (command.size() != 7) return std::nullopt;
      // Folder and item come high byte first, the tab last: [40 22 00 01 00 02 01] plays item 2 of
      // folder 1 on tab 1.
      return PlayItem(command[6], (command[2] << 8) | command[3], (command[4] << 8) | command[5])
                 ? std::optional<std::uint8_t>(kNowPlayingMode)
                 : std::nullopt;
    case 0x01:
    case 0x02:
      return Step(command[1] == 0x01 ? 1 : -1) ? std::optional<std::uint8_t>(kNowPlayingMode) : std::nullopt;
    case 0x03:
      if (!playing_) return std::nullopt;
      paused_ = !paused_;
      return kNowPlayingMode;
    case 0x04:
    case 0x05:
      if (!playing_) return std::nullopt;
      // Compared before subtracting, as the unsigned time would wrap below 0. Winding on stops at
      // the total, and the next Tick then moves to the next item.
      elapsed_ = command[1] == 0x04 ? (elapsed_ > kWindSeconds ? elapsed_ - kWindSeconds : 0)
                                    : std::min(total_, elapsed_ + kWindSeconds);
      return kNowPlayingMode;
    case 0x1F:
      if (command.size() != 6 || !playing_) return std::nullopt;
      // Bytes 3 to 5 are hours, minutes and seconds: 00 01 1E is 90 seconds. A place past the end
      // becomes the end.
      elapsed_ = std::min(total_, (command[3] & 0x1Fu) * 3600u + command[4] * 60u + command[5]);
      return kNowPlayingMode;
    case 0x27:
      return device_ == Device::Ipod ? std::optional<std::uint8_t>(kBrowserMode) : std::nullopt;
    case 0x23:
    case 0x24:
    case 0x25:
    case 0x28:
    case 0x29:
      return TakeIpodCommand(command);
    default:
      return std::nullopt;
  }
}

bool MediaModel::Tick() {
  if (!Playing()) return false;
  // A stick or card taken out: the board plays nothing any more.
  if ((device_ == Device::Usb || device_ == Device::Sd) && videoMode_ == 0 && !board_("playing")) {
    playing_ = false;
    removed_ = true;
    statusCode_ = device_ == Device::Usb ? kNoUsb : kNoSd;
    return false;
  }
  // An item of 200 seconds moves on at the 200th tick. When there is no next item, play stops but
  // the result is still true, so the stopped state gets shown.
  if (++elapsed_ < total_) return true;
  if (!Step(1)) playing_ = false;
  return true;
}

// Byte 0 is rewritten only when the frame grows; a longer frame keeps its own length.
void MediaModel::Stamp(Record& frame) const {
  if (frame.size() < kMediaFrameBytes) {
    frame.resize(kMediaFrameBytes, 0);
    frame[0] = static_cast<std::uint8_t>(kMediaFrameBytes - 1);
  }
  frame[22] = 0xFF;  // no source banner over the media screens' title band
  // A status frame carries only its code; the play fields below are left untouched.
  if (frame[1] == kMediaStatusMode) {
    frame[64] = statusCode_;
    return;
  }
  // The values of Device go out as they are, so renumbering them would change the frames.
  frame[64] = static_cast<std::uint8_t>(device_);
  frame[65] = device_ == Device::Disc ? 1 : device_ == Device::Ipod ? 5 : kKindOfTab[tab_ <= 3 ? tab_ : 1];
  PutTime(frame, 66, total_);
  PutTime(frame, 69, elapsed_);
  PutWord(frame, 74, count_);
  // Items count from 0 here and from 1 in the frame, where 0 means that nothing plays.
  PutWord(frame, 76, playing_ ? item_ + 1 : 0);
  frame[80] = !playing_ ? 0 : paused_ ? 3 : 1;
  if (frame[1] == kBrowserMode) {
    frame[83] = device_ == Device::Ipod ? kIpodListKind : 0;
    // Disc and iPod have no tabs of their own and report tab 1.
    frame[100] = static_cast<std::uint8_t>(device_ == Device::Disc || device_ == Device::Ipod ? 1 : tab_);
  }
}

}  // namespace sim::mcu
