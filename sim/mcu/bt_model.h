#pragma once
// BlueTooth's screen as the microcontroller shows it: the source commands [34 05] (the phone view),
// [34 07] (Bluetooth music, which also becomes the playing source: 7 in byte 0x19) and [34 20] (the
// music view) are answered with the 0x50 frame of their view. The frame carries the clock (bytes 7
// and 8, stamped by the clock model), the volume byte 9 the microcontroller keeps, no indicator
// (0x16 = 0xFF), the view in byte 0x40 (0 phone, 3 music) and the steering-wheel keys: the call-key
// bits in 0x42 (bit 0 hang up, bit 1 answer, bit 2 audio on the phone) and the music key in 0x43
// (1 next, 2 previous, 3 play or pause). A held key stays in every 0x50 frame until it is let go.
#include <cstdint>
#include <optional>
#include <span>

#include "sim/mcu/frame_record.h"

namespace sim::mcu {

inline constexpr std::uint8_t kBluetoothMode = 0x50;
inline constexpr std::size_t kBtViewByte = 0x40, kBtCallKeysByte = 0x42, kBtMusicKeyByte = 0x43;
inline constexpr std::size_t kBtVolumeByte = 9;

enum class BtView : std::uint8_t { Phone = 0, Music = 3 };

// A steering-wheel key as the 0x50 frame carries it.
struct WheelKey {
  std::uint8_t callKeys = 0;
  std::uint8_t musicKey = 0;
};

class BtModel {
 public:
  // The view a command chooses; empty for any command but [34 05], [34 07] and [34 20].
  std::optional<BtView> Take(std::span<const std::uint8_t> command);

  // The 0x50 frame of the view shown last, with the volume and the held key (clock bytes zero).
  Record Frame() const;

  void Hold(WheelKey key) { held_ = key; }
  void Release() { held_ = {}; }

  std::uint8_t volume() const { return volume_; }

 private:
  BtView view_ = BtView::Phone;
  WheelKey held_{};
  std::uint8_t volume_ = 20;  // level 20 of 63, not muted, no level shown
};

}  // namespace sim::mcu
