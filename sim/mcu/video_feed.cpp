/*
 * Turns the name of a video source into the values of its frame, and those values into the bytes
 * of a record. ParseVideoSource picks the fixed values, PlayFromBoard may replace the item, count
 * and length with what the media board reports, and VideoFrame lays them out with the clock and
 * the elapsed time. No state is kept here between calls: the caller holds the VideoSourceFrame,
 * and PlayFromBoard has to run before the frames that are to show the board's numbers.
 */
#include "sim/mcu/video_feed.h"

#include <sstream>

namespace sim::mcu {
namespace {

// Must stay above the highest index VideoFrame writes; the length byte is one less, 106.
constexpr std::size_t kVideoFrameBytes = 0x6B;  // up to the DVD's channel byte 0x6A
constexpr std::uint8_t kDvd = 3;
// The DVD: three titles, the first playing; English subtitles and German sound of two each, in
// Dolby 5.1.
constexpr std::uint8_t kDvdTitles = 3;
constexpr std::uint8_t kDvdSubtitleCode = 1, kDvdAudioCode = 3;
constexpr std::uint8_t kDolby = 0, kChannels51 = 5;

std::optional<std::uint8_t> DiscContent(std::string_view content) {
  if (content.empty() || content == "dvd") return 3;
  if (content == "vcd") return 2;
  if (content == "pictures") return 6;
  if (content == "files") return 7;
  return std::nullopt;
}

// Writes hours, minutes and seconds into three bytes from `at`, which must lie within the record.
// The default length of 7530 seconds becomes 2, 5, 30.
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
    // `problem` is written only when a source is refused, and it must not be null then.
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

std::string PlayFromBoard(VideoSourceFrame& source, std::string_view name,
                          const std::function<std::optional<std::string>(const std::string&)>& board) {
  if (name == "ipod") {
    // The iPod's Songs list (the fourth row of its top list), then its first song.
    if (!board("ipod on") || !board("select ipod") || !board("ipod enter 3") || !board("ipod enter 0")) {
      return "no iPod on the media board";
    }
    return "the iPod plays its first song";
  }
  if (name != "usb" && name != "sd") return {};
  // The second request is made only if the first was answered; either refusal gives the same
  // message and leaves the source as it was.
  if (!board("select " + std::string(name)) || !board("play first video")) {
    return "no video file on the media board's " + std::string(name);
  }
  const std::optional<std::string> playing = board("playing");
  std::istringstream in(playing.value_or(""));
  std::uint32_t tab = 0, folder = 0, item = 0, count = 0, seconds = 0;
  // All five numbers are needed before the source is touched. A missing answer reads as an empty
  // text and ends here too.
  if (!(in >> tab >> folder >> item >> count >> seconds)) return "the media board did not say what plays";
  source.current = static_cast<std::uint16_t>(item + 1);
  source.count = static_cast<std::uint16_t>(count);
  // A length of 0 keeps the source's earlier length.
  if (seconds != 0) source.totalSeconds = seconds;
  return "plays video " + std::to_string(item + 1) + " of folder " + std::to_string(folder);
}

Record VideoFrame(const VideoSourceFrame& source, const ClockValues& clock, std::uint64_t elapsedMs) {
  Record record(kVideoFrameBytes, 0);
  record[0] = static_cast<std::uint8_t>(kVideoFrameBytes - 1);
  record[1] = source.modeCode;
  record[7] = HourByte(clock);
  record[8] = clock.minute;
  record[0x16] = 255;  // no notice
  record[0x19] = source.type;
  record[0x40] = source.media;
  record[0x41] = source.content;
  if (source.plays) {
    // At least 1, because the elapsed time is taken modulo the total.
    const std::uint32_t total = source.totalSeconds != 0 ? source.totalSeconds : 1;
    PutTime(record, 0x42, total);
    // The time starts over at the end: with a total of 95 seconds, 96 seconds elapsed show as 1.
    PutTime(record, 0x45, static_cast<std::uint32_t>(elapsedMs / 1000) % total);
    // High byte first: a count of 300 is stored as 1 and 44.
    record[0x4A] = static_cast<std::uint8_t>(source.count >> 8);
    record[0x4B] = static_cast<std::uint8_t>(source.count);
    record[0x4C] = static_cast<std::uint8_t>(source.current >> 8);
    record[0x4D] = static_cast<std::uint8_t>(source.current);
    record[0x65] = 255;  // no DVD language
  }
  // The media and content tests are needed because USB, SD and the other disc contents share
  // ModeCode 0xE0. This block must follow the one above, since it replaces the 255 in byte 0x65.
  if (source.plays && source.modeCode == 0xE0 && source.media == 1 && source.content == kDvd) {
    record[0x4E] = kDvdTitles;
    record[0x4F] = 1;
    record[0x5B] = 2;  // subtitles: the first of two
    record[0x5C] = 1;
    record[0x5D] = 2;  // sound: the first of two
    record[0x5E] = 1;
    record[0x65] = 0;
    record[0x66] = kDvdSubtitleCode;
    record[0x68] = kDvdAudioCode;
    record[0x69] = kDolby;
    record[0x6A] = kChannels51;
  }
  return record;
}

}  // namespace sim::mcu
