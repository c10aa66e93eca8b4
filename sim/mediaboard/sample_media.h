#pragma once
// The sample media of a unit: small generated files on the USB stick (<root>/usb) and the SD
// card (<root>/sd): MP3 files of silent frames with ID3v2 tags (one with a cover), PNG photos and
// short video files, at the root and in folders.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim::mediaboard {

// Lays out each medium whose folder is missing; one that is there is kept as it is. False when a
// file cannot be written.
bool LayOutSampleMedia(const std::string& unitRoot);

struct SampleSong {
  std::string relativePath;
  std::string title, artist, album;
  std::uint32_t seconds;
  bool withCover;
};

// The songs of the sample USB stick, in the board's order.
const std::vector<SampleSong>& SampleUsbSongs();

// Writes an MP3 file of `seconds` of silent frames with the tags given (empty: not written) and,
// when `coverPng` is given, that picture as its cover.
bool WriteSilentMp3(const std::string& path, std::uint32_t seconds, const std::string& title,
                    const std::string& artist, const std::string& album,
                    const std::optional<std::vector<std::uint8_t>>& coverPng);

// A PNG of w x h pixels in two colours of a diagonal pattern (RGB bytes).
std::vector<std::uint8_t> MakePng(std::uint32_t width, std::uint32_t height, std::uint32_t rgbA, std::uint32_t rgbB);

}  // namespace sim::mediaboard
