/*
 * Generates a small set of media files without any recorded material. Songs are silent MPEG frames
 * written to disk first and then tagged through TagLib, pictures are two-colour patterns packed by
 * libpng, and videos are bare headers. LayOutSampleMedia combines these into the USB and SD
 * folders and reports whether every write went well.
 */
#include "sim/mediaboard/sample_media.h"

#include <png.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace sim::mediaboard {
namespace {

namespace fsys = std::filesystem;

// One MPEG-1 layer III frame: 128 kbit/s, 44.1 kHz, no padding, 417 bytes, 1152 samples. With its
// side information all zero it decodes to silence.
constexpr std::uint8_t kFrameHeader[] = {0xFF, 0xFB, 0x90, 0x00};
// A frame holds 144 * 128000 / 44100 = 417.96 bytes, rounded down to 417 as the header sets no
// padding.
constexpr std::size_t kFrameBytes = 417;
// About 38.28 frames a second.
constexpr double kFramesPerSecond = 44100.0 / 1152.0;

// A folder that cannot be created is not reported here; the file then fails to open, and the
// failed stream makes the result false. The flush brings write errors out before the result is
// taken.
bool WriteBytes(const fsys::path& path, const std::vector<std::uint8_t>& bytes) {
  std::error_code error;
  fsys::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

// A tiny MP4 header (an "ftyp" box), enough for the board, which lists videos by name.
std::vector<std::uint8_t> VideoStub() {
  // The first four bytes are the box's size, big-endian: 0x18 = 24, the length of the whole array.
  // They must change with it.
  return {0, 0, 0, 0x18, 'f', 't', 'y', 'p', 'i', 's', 'o', 'm', 0, 0, 2, 0, 'i', 's', 'o', 'm', 'm', 'p', '4', '1'};
}

}  // namespace

// Paths are relative to the stick's folder. Root files come first and then the folders by name,
// which is the order ScanMedium produces. The list is built on the first call and the reference
// stays valid until the program ends.
const std::vector<SampleSong>& SampleUsbSongs() {
  static const std::vector<SampleSong> songs = {
      {"01 Morning Drive.mp3", "Morning Drive", "The Corvane Band", "Open Road", 95, true},
      {"02 City Lights.mp3", "City Lights", "The Corvane Band", "Open Road", 120, false},
      {"03 Coastline.mp3", "Coastline", "Harbour Sound", "Open Road", 75, false},
      {"Album One/01 First Song.mp3", "First Song", "Harbour Sound", "Album One", 60, false},
      {"Album One/02 Second Song.mp3", "Second Song", "Harbour Sound", "Album One", 64, false},
      {"Road Trip/Long Road Home.mp3", "Long Road Home", "Night Drivers", "Road Trip", 70, false},
  };
  return songs;
}

// Returns an empty vector when libpng refuses the picture.
std::vector<std::uint8_t> MakePng(std::uint32_t width, std::uint32_t height, std::uint32_t rgbA, std::uint32_t rgbB) {
  std::vector<std::uint8_t> rgb(std::size_t{width} * height * 3);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      // The stripes are 16 pixels wide along x + y: (0, 0) gives 0 and rgbA, (16, 0) and (10, 6)
      // give 1 and rgbB, (32, 0) gives rgbA again.
      const std::uint32_t colour = ((x + y) / 16) % 2 ? rgbB : rgbA;
      std::uint8_t* at = &rgb[(std::size_t{y} * width + x) * 3];
      at[0] = static_cast<std::uint8_t>(colour >> 16);
      at[1] = static_cast<std::uint8_t>(colour >> 8);
      at[2] = static_cast<std::uint8_t>(colour);
    }
  }
  png_image image;
  // libpng requires the structure zeroed, apart from the version and the picture's description.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t bytes = 0;
  // With no buffer this call only puts the size needed into `bytes`; the second call writes. A row
  // stride of 0 means rows packed without gaps, as `rgb` is.
  if (!png_image_write_to_memory(&image, nullptr, &bytes, 0, rgb.data(), 0, nullptr)) return {};
  std::vector<std::uint8_t> png(bytes);
  if (!png_image_write_to_memory(&image, png.data(), &bytes, 0, rgb.data(), 0, nullptr)) return {};
  // The second call sets `bytes` to the size really written, so the vector is trimmed to it.
  png.resize(bytes);
  return png;
}

bool WriteSilentMp3(const std::string& path, std::uint32_t seconds, const std::string& title,
                    const std::string& artist, const std::string& album,
                    const std::optional<std::vector<std::uint8_t>>& coverPng) {
  // One frame more than the length asks for, so that the length read back is whole seconds.
  const auto frames = static_cast<std::size_t>(seconds * kFramesPerSecond) + 2;
  // For 3 seconds: 3 * 38.28 = 114.8, cut to 114, plus 2 makes 116 frames, which last 3.03
  // seconds. The bytes left at zero are the silent side information and data.
  std::vector<std::uint8_t> audio(frames * kFrameBytes, 0);
  for (std::size_t f = 0; f < frames; ++f) std::memcpy(&audio[f * kFrameBytes], kFrameHeader, sizeof kFrameHeader);
  // The audio has to be on disk before TagLib opens the file, since TagLib adds tags to an
  // existing file.
  if (!WriteBytes(path, audio)) return false;
  // False skips reading the audio properties, which tagging does not need.
  TagLib::MPEG::File file(path.c_str(), false);
  if (!file.isValid()) return false;
  // True creates the tag when the file has none, as here. It belongs to `file`, so it is not
  // deleted.
  TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
  const auto text = [](const std::string& utf8) { return TagLib::String(utf8, TagLib::String::UTF8); };
  if (!title.empty()) tag->setTitle(text(title));
  if (!artist.empty()) tag->setArtist(text(artist));
  if (!album.empty()) tag->setAlbum(text(album));
  if (coverPng) {
    // A plain new is right here: addFrame hands the frame to the tag, which deletes it.
    auto* picture = new TagLib::ID3v2::AttachedPictureFrame;
    picture->setMimeType("image/png");
    picture->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
    picture->setPicture(TagLib::ByteVector(reinterpret_cast<const char*>(coverPng->data()),
                                           static_cast<unsigned int>(coverPng->size())));
    tag->addFrame(picture);
  }
  // Saves the ID3v2 tag alone, without an ID3v1 or APE tag beside it.
  return file.save(TagLib::MPEG::File::ID3v2);
}

bool LayOutSampleMedia(const std::string& unitRoot) {
  bool ok = true;
  const fsys::path usb = fsys::path(unitRoot) / "usb";
  const fsys::path sd = fsys::path(unitRoot) / "sd";
  // The check is on the medium's folder, not on its files, so one that exists, even empty, gets
  // nothing added.
  if (!fsys::exists(usb)) {
    for (const SampleSong& song : SampleUsbSongs()) {
      std::optional<std::vector<std::uint8_t>> cover;
      if (song.withCover) cover = MakePng(200, 200, 0x1E5AA0, 0xE0A030);
      // The call stands before "&& ok" so that it runs even after an earlier failure: the other
      // files are still written, and `ok` stays false.
      ok = WriteSilentMp3((usb / song.relativePath).string(), song.seconds, song.title, song.artist, song.album,
                          cover) && ok;
    }
    ok = WriteBytes(usb / "Photos/Harbour.png", MakePng(160, 120, 0x2060A0, 0xF0F0F0)) && ok;
    ok = WriteBytes(usb / "Photos/Sunset.png", MakePng(160, 120, 0xE06020, 0x402060)) && ok;
    ok = WriteBytes(usb / "Videos/Clip One.mp4", VideoStub()) && ok;
    ok = WriteBytes(usb / "Videos/Clip Two.mp4", VideoStub()) && ok;
  }
  if (!fsys::exists(sd)) {
    ok = WriteSilentMp3((sd / "Evening.mp3").string(), 80, "Evening", "SD Sessions", "Card Tracks", std::nullopt) && ok;
    ok = WriteSilentMp3((sd / "Night Drive/Stars.mp3").string(), 66, "Stars", "SD Sessions", "Night Drive",
                        std::nullopt) && ok;
    ok = WriteBytes(sd / "Card Photo.png", MakePng(120, 90, 0x30A060, 0x103020)) && ok;
    ok = WriteBytes(sd / "Card Clip.mp4", VideoStub()) && ok;
  }
  return ok;
}

}  // namespace sim::mediaboard
