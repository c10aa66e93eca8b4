// The player's video: what Movix's video bars ask of it while the unit shows a video source, and
// the bytes of the video frames that show it.
#include "sim/mcu/media_model.h"

namespace sim::mcu {
namespace {

// The video of every source: twelve items of 2:05:30.
constexpr std::uint32_t kVideoItems = 12;
constexpr std::uint32_t kVideoSeconds = 2 * 3600 + 5 * 60 + 30;
constexpr std::uint8_t kPictureMax = 12;
constexpr std::size_t kVideoStampBytes = 0x63;  // up to the last picture value, 0x62

constexpr std::uint8_t kVideoPlaying = 1;
constexpr std::uint8_t kVideoPaused = 3;
constexpr std::uint8_t kRepeatBit = 0x01;
constexpr std::uint8_t kPlayModeBits = 0x0C;  // bits 2 and 3 of frame byte 0x0A

void PutTime(Record& frame, std::size_t at, std::uint32_t seconds) {
  frame[at] = static_cast<std::uint8_t>(seconds / 3600);
  frame[at + 1] = static_cast<std::uint8_t>(seconds / 60 % 60);
  frame[at + 2] = static_cast<std::uint8_t>(seconds % 60);
}

}  // namespace

void MediaModel::PlayVideo(std::uint8_t media, std::uint8_t modeCode, std::uint32_t count, std::uint32_t item,
                           std::uint32_t seconds) {
  device_ = media == 1 ? Device::Disc : media == 2 ? Device::Usb : media == 3 ? Device::Sd : Device::Ipod;
  videoMode_ = modeCode;
  tab_ = 3;
  folder_ = 0;
  count_ = count != 0 ? count : kVideoItems;
  item_ = item < count_ ? item : 0;
  total_ = seconds != 0 ? seconds : kVideoSeconds;
  elapsed_ = 0;
  playing_ = true;
  paused_ = false;
  repeat_ = 0;
  playBits_ = 0;
  for (std::uint8_t& value : picture_) value = kPictureMax / 2;
}

void MediaModel::EndVideo() {
  if (videoMode_ == 0) return;
  videoMode_ = 0;
  device_ = Device::None;
  playing_ = false;
  paused_ = false;
}

bool MediaModel::TakeVideoCommand(std::span<const std::uint8_t> command) {
  if (videoMode_ == 0 || command.size() < 2) return false;
  if (command[0] == 0x08) {
    switch (command[1]) {
      case 0x0D:
        repeat_ = repeat_ == 3 ? 0 : static_cast<std::uint8_t>(repeat_ + 1);
        return true;
      case 0x0C:
        playBits_ ^= 0x04;
        return true;
      case 0x09:
        playBits_ ^= 0x08;
        return true;
      default:
        return false;
    }
  }
  if (command[0] != 0x40) return false;
  switch (command[1]) {
    case 0x03:
      paused_ = !paused_;
      break;
    case 0x01:
    case 0x02:
      Step(command[1] == 0x01 ? 1 : -1);
      break;
    case 0x1F:
      if (command.size() >= 6) elapsed_ = std::min(total_, command[3] * 3600u + command[4] * 60u + command[5]);
      break;
    case 0x40:
    case 0x41:
    case 0x43:
      if (command.size() >= 3 && command[2] <= kPictureMax) picture_[command[1] == 0x40 ? 0 : command[1] == 0x41 ? 1 : 2] = command[2];
      break;
    default:
      break;  // the fast scans, the touches and the rest: the log keeps them
  }
  return true;
}

void MediaModel::StampVideo(Record& frame) const {
  if (videoMode_ == 0 || frame.size() < kVideoStampBytes) return;
  frame[0x0A] = static_cast<std::uint8_t>((frame[0x0A] & ~(kRepeatBit | kPlayModeBits)) | (repeat_ ? kRepeatBit : 0) | playBits_);
  frame[0x1C] = repeat_;
  PutTime(frame, 0x42, total_);
  PutTime(frame, 0x45, elapsed_);
  PutWord(frame, 0x4A, count_);
  PutWord(frame, 0x4C, playing_ ? item_ + 1 : 0);
  frame[0x50] = !playing_ ? 0 : paused_ ? kVideoPaused : kVideoPlaying;
  frame[0x5F] = picture_[0];
  frame[0x60] = picture_[1];
  frame[0x62] = picture_[2];
}

}  // namespace sim::mcu
