#pragma once
// The fields of the MediaState (frame bytes 64.. of 0x30 and 0x31) that the now-playing screen
// reads, by name, and what the media-board library says of the iPod. Each reads the current value.

#include <cstdint>

#include "tuner/status_block.h"

namespace tuner {

inline constexpr std::uint8_t DEVICE_IPOD = 4;
inline constexpr std::uint8_t KIND_DISC = 1;
inline constexpr std::uint8_t IPOD_CONTROLLED = 1;  // GetIPODControlStatus: the unit controls the iPod

// MediaFlags (MediaState[8]) bits.
inline constexpr std::uint8_t MEDIA_FLAG_SHUFFLE_LOOK = 0x01;
inline constexpr std::uint8_t MEDIA_FLAG_IPOD_LOOK = 0x08;
inline constexpr std::uint8_t MEDIA_FLAG_BLACK_POPUP = 0x10;
inline constexpr std::uint8_t MEDIA_FLAG_WAIT_POPUP = 0x20;
inline constexpr std::uint8_t MEDIA_FLAG_NOTICE_POPUP = 0x40;  // also keeps the track number out of the title

struct MediaTime {
  std::uint8_t Hours = 0, Minutes = 0, Seconds = 0;  // hours: bits 0..4 of their byte
  std::int32_t Whole() const { return (Hours * 60 + Minutes) * 60 + Seconds; }
};

inline std::uint8_t MediaDevice() { return Status().MediaState[0]; }
inline std::uint8_t MediaKind() { return Status().MediaState[1]; }
inline MediaTime TotalTime() {
  const Byte* s = Status().MediaState;
  return {static_cast<std::uint8_t>(s[2] & 0x1F), s[3], s[4]};
}
inline MediaTime ElapsedTime() {
  const Byte* s = Status().MediaState;
  return {static_cast<std::uint8_t>(s[5] & 0x1F), s[6], s[7]};
}
inline std::uint8_t MediaFlagBits() { return Status().MediaState[8]; }
inline std::uint32_t TrackCount() { return (std::uint32_t{Status().MediaState[10]} << 8) | Status().MediaState[11]; }
inline std::uint32_t TrackNumber() { return (std::uint32_t{Status().MediaState[12]} << 8) | Status().MediaState[13]; }
inline std::uint8_t MediaPlayState() { return Status().MediaState[14]; }
inline std::uint8_t MediaCycleState() { return Status().MediaState[15]; }

inline bool OnIpod() { return MediaDevice() == DEVICE_IPOD; }
inline bool MusicKind() { return MediaKind() == 4 || MediaKind() == 5; }
inline bool OnDisc() { return MediaKind() == KIND_DISC; }
// The unit controls the iPod that plays.
bool IpodControlled();
// The iPod's audiobook value while an iPod plays, else 0.
int IpodAudioBook();

}  // namespace tuner
