#include "sim/mcu/video_feed.h"

namespace sim::mcu {
namespace {

constexpr std::size_t kVideoFrameBytes = 0x6B;  // up to the DVD's channel byte 0x6A
constexpr std::uint32_t kTotalSeconds = 2 * 3600 + 5 * 60 + 30;

std::optional<std::uint8_t> DiscContent(std::string_view content) {
  if (content.empty() || content == "dvd") return 3;
  if (content == "vcd") return 2;
  if (content == "pictures") return 6;
  if (content == "files") return 7;
  return std::nullopt;
}

void PutTime(Record& record, std::size_t at, std::uint32_t seconds) {
  record[at] = static_cast<std::uint8_t>(seconds / 3600);
  record[at + 1] = static_cast<std::uint8_t>(seconds / 60 % 60);
  record[at + 2] = static_cast<std::uint8_t>(seconds % 60);
}

}  // namespace

std::optional<VideoSourceFrame> ParseVideoSource(std::string_view name, std::string_view content, std::string* problem) {
  VideoSourceFrame source;
  if (name == "disc") {
    const auto kind = DiscContent(content);
    if (!kind) {
      *problem = "video disc: vcd, dvd, pictures or files, not \"" + std::string(content) + "\"";
      return std::nullopt;
    }
    return VideoSourceFrame{0xE0, 1, 1, *kind, true};
  }
  if (!content.empty()) {
    *problem = "video " + std::string(name) + ": takes nothing after it";
    return std::nullopt;
  }
  if (name == "camera") return VideoSourceFrame{0xE3, 0, 0, 0, false};
  if (name == "av1") return VideoSourceFrame{0xE1, 4, 1, 0, false};
  if (name == "av2") return VideoSourceFrame{0xE1, 5, 2, 0, false};
  if (name == "usb") return VideoSourceFrame{0xE0, 2, 2, 7, true};
  if (name == "sd") return VideoSourceFrame{0xE0, 3, 3, 7, true};
  if (name == "ipod") return VideoSourceFrame{0xE5, 6, 0, 0, true};
  if (name == "touch") return VideoSourceFrame{0xE6, 9, 0, 0, false};
  if (name == "mirror") return VideoSourceFrame{0xE7, 11, 0, 0, false};
  *problem = "video: camera, av1, av2, disc, usb, sd, ipod, touch, mirror or off, not \"" + std::string(name) + "\"";
  return std::nullopt;
}

Record VideoFrame(const VideoSourceFrame& source, const ClockValues& clock, std::uint64_t elapsedMs) {
  Record record(kVideoFrameBytes, 0);
  record[0] = static_cast<std::uint8_t>(kVideoFrameBytes - 1);
  record[1] = source.modeCode;
  // The clock: the hour in bits 0-4 and its form in bits 5-6 (1: 12-hour, 2: with PM).
  const std::uint8_t form = clock.hours24 ? 0 : (clock.pm ? 2 : 1);
  record[7] = static_cast<std::uint8_t>((clock.hour & 0x1F) | form << 5);
  record[8] = clock.minute;
  record[0x16] = 255;  // no notice
  record[0x19] = source.type;
  record[0x40] = source.media;
  record[0x41] = source.content;
  if (source.plays) {
    PutTime(record, 0x42, kTotalSeconds);
    PutTime(record, 0x45, static_cast<std::uint32_t>(elapsedMs / 1000) % kTotalSeconds);
    // Twelve titles or files, the first playing.
    record[0x4B] = 12;
    record[0x4D] = 1;
    record[0x4E] = 12;
    record[0x4F] = 1;
    record[0x65] = 255;  // no DVD language
  }
  return record;
}

}  // namespace sim::mcu
