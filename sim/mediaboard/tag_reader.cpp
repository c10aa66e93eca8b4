/*
 * Reads one music file in two passes: the first through TagLib's general interface for the texts
 * and the length, the second as an MPEG file for the embedded picture, which then goes to
 * DecodeCover. Problems cost only the part they touch and are logged, so the caller always gets a
 * MusicTags.
 */
#include "sim/mediaboard/tag_reader.h"

#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tag.h>

#include <span>

#include "sim/mediaboard/board_log.h"
#include "sim/mediaboard/cover_decode.h"

namespace sim::mediaboard {
namespace {

// TagLib gives an empty string for a missing field, so an empty tag and an absent one both come
// out as absent.
std::optional<std::string> Text(const TagLib::String& text) {
  if (text.isEmpty()) return std::nullopt;
  return text.to8Bit(true);
}

std::optional<devices::media::Cover> ReadCover(const std::string& hostPath) {
  TagLib::MPEG::File file(hostPath.c_str(), false);
  if (!file.isValid() || !file.hasID3v2Tag()) return std::nullopt;
  // "APIC" is the ID3v2 frame for attached pictures. The first one is taken, whatever picture type
  // it declares.
  const TagLib::ID3v2::FrameList frames = file.ID3v2Tag()->frameListMap()["APIC"];
  if (frames.isEmpty()) return std::nullopt;
  // A frame listed under this id need not be of the picture class, so the cast is checked.
  const auto* picture = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*>(frames.front());
  if (!picture) return std::nullopt;
  const TagLib::ByteVector data = picture->picture();
  std::string problem;
  auto cover = DecodeCover(
      std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()), &problem);
  if (!cover) BoardLine("the cover of " + hostPath + " does not decode (" + problem + "): no cover");
  return cover;
}

}  // namespace

MusicTags ReadMusicTags(const std::string& hostPath) {
  MusicTags tags;
  TagLib::FileRef file(hostPath.c_str(), true, TagLib::AudioProperties::Fast);
  // The reference is null when TagLib cannot open the file or finds no reader for it.
  if (file.isNull() || !file.tag()) {
    BoardLine("the tags of " + hostPath + " do not read: listed without tags");
    return tags;
  }
  const TagLib::Tag* tag = file.tag();
  tags.album = Text(tag->album());
  tags.artist = Text(tag->artist());
  tags.title = Text(tag->title());
  // Whole seconds; the length stays 0 when the file has no audio properties.
  if (file.audioProperties()) tags.seconds = static_cast<std::uint32_t>(file.audioProperties()->lengthInSeconds());
  // A file that fails the check above never gets here, so its cover is not looked for.
  tags.cover = ReadCover(hostPath);
  return tags;
}

}  // namespace sim::mediaboard
