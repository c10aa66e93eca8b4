#pragma once
// The simulator's control requests, one text message each on its control endpoint:
//   frame HEX   send a frame: HEX is the record from byte 1 (the ModeCode) on, byte 0 becomes its
//               length minus one ("frame 20 01 02")
//   mode CODE   send the frame of a ModeCode (hex, "20" or "0x20")
//   commands    list every McuCommand received
//   set NAME on|off   turn a switch of the unit's state on or off ("set delay-pages on")
//   video SOURCE [CONTENT]   show a video source, its frame every 100 ms; video off: the screen before
//   wheel music N MS | wheel call BITS MS
//               hold a steering-wheel key in BlueTooth's frames for MS ms (bt_model.h): the music
//               key N (1 next, 2 previous, 3 play or pause) or the call-key bits (1 hang up,
//               2 answer, 4 audio on the phone)
//   firmware mcu|bt [repeat N|reorder N|ignore N]
//               start a firmware transfer of the card's image (firmware_peer.h), with a quirk:
//               block (chunk) N asked twice, N + 1 asked before N, or the first reply to N ignored
// The answer is zero or more messages "line <ms> <sender> <bytes>" (one per command), then one
// final message: "ok" or "ok <text>", or "error <text>".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sim/mcu/bt_model.h"
#include "sim/mcu/firmware_peer.h"
#include "sim/mcu/frame_record.h"

namespace sim::mcu {

struct FrameRequest {
  std::vector<std::uint8_t> fromModeCode;  // 1..255 bytes: they make a record
};
struct ModeRequest {
  std::uint8_t modeCode;
};
struct CommandsRequest {};
struct SwitchRequest {
  std::string name;
  bool on;
};

struct VideoRequest {
  std::string source;   // a video source (video_feed.h) or "off"
  std::string content;  // a disc's content, or empty
};

struct WheelRequest {
  WheelKey key;
  std::uint32_t ms;
};

struct FirmwareRequest {
  FirmwareTarget target;
  TransferQuirk quirk;
};

using ControlRequest =
    std::variant<FrameRequest, ModeRequest, CommandsRequest, VideoRequest, SwitchRequest, FirmwareRequest, WheelRequest>;

// Longest request read; a longer one is damaged.
inline constexpr std::size_t kMaxRequestBytes = 4096;

// Empty for a damaged request, with `problem` saying what is wrong with it.
std::optional<ControlRequest> ParseControlRequest(std::string_view text, std::string* problem);

struct ControlReply {
  enum class Kind { Line, Ok, Error };
  Kind kind;
  std::string text;
};

std::string FormatControlReply(const ControlReply& reply);
// Empty for a message that is no answer of the protocol.
std::optional<ControlReply> ParseControlReply(std::string_view message);

}  // namespace sim::mcu
