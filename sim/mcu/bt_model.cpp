/*
 * Keeps the current Bluetooth view and the held wheel key, and builds the 0x50 frame from them.
 * Frame shows whatever Take, Hold and Release left last.
 */
#include "sim/mcu/bt_model.h"

#include "sim/mcu/source_model.h"

namespace sim::mcu {
namespace {

constexpr std::size_t kIndicatorByte = 0x16;
constexpr std::size_t kFrameBytes = kBtMusicKeyByte + 1;

}  // namespace

std::optional<BtView> BtModel::Take(std::span<const std::uint8_t> command) {
  if (command.size() != 2 || command[0] != kSourceCommand) return std::nullopt;
  switch (command[1]) {
    case 0x05: view_ = BtView::Phone; break;
    case 0x07:
    case 0x20: view_ = BtView::Music; break;
    default: return std::nullopt;
  }
  return view_;
}

Record BtModel::Frame() const {
  Record record(kFrameBytes, 0);
  // The first byte counts the bytes after it: a frame of 0x44 bytes holds 0x43 here.
  record[0] = static_cast<std::uint8_t>(kFrameBytes - 1);
  record[1] = kBluetoothMode;
  record[kBtVolumeByte] = volume_;
  record[kIndicatorByte] = 0xFF;
  record[kBtViewByte] = static_cast<std::uint8_t>(view_);
  record[kBtCallKeysByte] = held_.callKeys;
  record[kBtMusicKeyByte] = held_.musicKey;
  return record;
}

}  // namespace sim::mcu
