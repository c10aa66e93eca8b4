#pragma once
// The microcontroller's media player: it plays what the media board lists and reports it in the
// media bytes of the 0x30 (now playing) and 0x31 (browser) frames.
//
//   [34 03] [34 04]        USB or SD: selects it on the board and plays its first music file
//   [34 02]                a disc of 12 tracks;  [34 13] the iPod
//   [40 22 f f i i tab]    plays item i of folder f (tab 1 music, 2 photo, 3 video; a disc: track)
//   [40 01] [40 02]        the next and previous item, wrapping in the folder
//   [40 03]                pause and play;  [40 04] [40 05] wind back and on by 10 s
//   [40 1F 00 h m s]       seeks;  [40 27] shows the iPod's list (0x31)
//   [08 01]                with 0x30 shown: 0x31; with 0x31 shown: 0x30 (else the main menu)
//
// Frame bytes: 64 device (1 disc, 2 USB, 3 SD, 4 iPod), 65 kind (1 disc, 4 music, 5 iPod music,
// 6 photo, 3 video), 66..68 total h m s, 69..71 elapsed h m s, 74..75 item count and 76..77 item
// number (1-based), high byte first, 80 play state (1 playing, 3 paused), 83 the iPod's list kind
// and 100 the playing kind's tab (0x31).
//
// The same player plays the video of a disc, a USB stick, an SD card or the iPod while the unit
// shows it (PlayVideo, media_video.cpp), and answers Movix's video bars then:
//   [40 03]                pause and play (frame byte 0x50: 1 playing, 3 paused, elapsed held)
//   [40 01] [40 02]        the next and previous of its twelve items (0x4C-0x4D), elapsed back to 0
//   [40 1F 00 h m s 00]    seeks (0x45-0x47)
//   [40 40|41|43 v ...]    the picture values 0-12 (0x5F, 0x60, 0x62)
//   [08 0D]                steps the repeat state: 0x0A bit 0 with 0x1C 1, 2, 3, then off
//   [08 0C] [08 09]        toggle bits 2 and 3 of 0x0A
// Its other commands change nothing (the command log keeps them).
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "sim/mcu/frame_record.h"

namespace sim::mcu {

// One request to the media board: its answer's text, or empty when it refused or is not there.
using BoardRequest = std::function<std::optional<std::string>(const std::string& request)>;

// The board of the unit, over its control endpoint.
BoardRequest UnitBoard();

inline constexpr std::uint8_t kNowPlayingMode = 0x30;
inline constexpr std::uint8_t kBrowserMode = 0x31;
inline constexpr std::uint8_t kMediaStatusMode = 0x12;

class MediaModel {
 public:
  explicit MediaModel(BoardRequest board = UnitBoard()) : board_(std::move(board)) {}

  // The ModeCode to show after a media command, given the ModeCode the unit shows now; empty for
  // a command that is not the player's (or a source the board cannot play: the source commands
  // then answer as without a board).
  std::optional<std::uint8_t> Take(std::span<const std::uint8_t> command, std::uint8_t shownMode);

  // One second of playing: the elapsed time advances, and at an item's end the next one plays.
  // True when it played on (a 0x30 frame is due).
  bool Tick();
  // The board has read the medium chosen last: true once, when its loading message was shown.
  bool FinishLoading();
  // The medium that played was taken out: true once, its message then in the status frame.
  bool TakeRemoval();
  bool Playing() const { return playing_ && !paused_; }

  // Writes the media bytes into a frame of 0x30 or 0x31 (made long enough).
  void Stamp(Record& frame) const;

  // The video the unit shows under `modeCode` (0xE0 or 0xE5) from `media` (1 disc, 2 USB, 3 SD,
  // else the iPod) starts playing at its first item, or at item `item` (0-based) of `count` items
  // of `seconds` when the media board said what plays; EndVideo stops it.
  void PlayVideo(std::uint8_t media, std::uint8_t modeCode, std::uint32_t count = 0, std::uint32_t item = 0,
                 std::uint32_t seconds = 0);
  void EndVideo();
  // The ModeCode of the video playing, 0 when none is.
  std::uint8_t VideoMode() const { return videoMode_; }
  // A command of the video bars while a video plays: true when it is one of the player's (whether
  // or not it changed anything).
  bool TakeVideoCommand(std::span<const std::uint8_t> command);
  // Writes the player's bytes into a video frame (at least 0x63 bytes long; a shorter one is kept).
  void StampVideo(Record& frame) const;

 private:
  enum class Device : std::uint8_t { None = 0, Disc = 1, Usb = 2, Sd = 3, Ipod = 4 };

  bool Start(Device device);
  bool PlayItem(std::uint32_t tab, std::uint32_t folder, std::uint32_t item);
  bool Step(int delta);
  // Reads the playing item from the board ("playing").
  bool Refresh();
  std::optional<std::uint8_t> TakeIpodCommand(std::span<const std::uint8_t> command);

  BoardRequest board_;
  Device device_ = Device::None;
  std::uint32_t tab_ = 1;
  std::uint32_t folder_ = 0;
  std::uint32_t item_ = 0;   // 0-based
  std::uint32_t count_ = 0;  // items in the folder
  std::uint32_t total_ = 0;  // seconds
  std::uint32_t elapsed_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  std::uint8_t statusCode_ = 0;  // the media status frame's code: the medium read or taken out
  bool loading_ = false;
  bool removed_ = false;
  // While a video plays.
  std::uint8_t videoMode_ = 0;
  std::uint8_t repeat_ = 0;     // 0 off, 1-3
  std::uint8_t playBits_ = 0;   // bits 2 and 3 of frame byte 0x0A
  std::uint8_t picture_[3] = {6, 6, 6};
};

}  // namespace sim::mcu
