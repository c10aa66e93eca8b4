// A medium read from a folder: catalogues by extension in name order, tags, length and cover by
// TagLib, and what a file that does not read gives.
#include <gtest/gtest.h>

#include <taglib/attachedpictureframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include "sim/mediaboard/cover_decode.h"
#include "sim/mediaboard/media_scan.h"
#include "sim/mediaboard/name_encoding.h"
#include "sim/mediaboard/tag_reader.h"
#include "sim/mediaboard/tests/media_fixture.h"

namespace sim::mediaboard::testing {
namespace {

using devices::media::kMusic;
using devices::media::kPhoto;
using devices::media::kVideo;

// Reduces a catalogue to its folder names in order, so that a test can compare the whole list at
// once.
std::vector<std::string> FolderNames(const MediumCatalogue& catalogue) {
  std::vector<std::string> names;
  for (const MediumFolder& folder : catalogue) names.push_back(folder.name);
  return names;
}

std::vector<std::string> FileNames(const MediumFolder& folder) {
  std::vector<std::string> names;
  for (const MediumFile& file : folder.files) names.push_back(file.name);
  return names;
}

// The files are written out of order and with mixed case to show that the scan sorts them and
// ignores the case of extensions. "notes.txt" must appear nowhere, and "Alpha" must be in two
// catalogues because it holds both a song and a photo.
TEST(MediaReadTest, EachKindListsTheRootThenEveryFolderHoldingItsFilesInNameOrder) {
  MediaFolder medium;
  for (const char* file : {"b.mp3", "a.MP3", "notes.txt", "z/deep/c.flac", "Beta/x.mp3", "Alpha/y.wav", "Alpha/p.png",
                           "Pics/q.jpg", "Vids/m.mp4"}) {
    medium.Write(file, "x");
  }
  const Medium read = ScanMedium(medium.path());
  // "deep" comes last because folders sort by their whole path, here "z/deep". By its own name it
  // would also follow "Beta", as capitals sort before small letters.
  EXPECT_EQ(FolderNames(read.catalogues[kMusic]), (std::vector<std::string>{"", "Alpha", "Beta", "deep"}));
  EXPECT_EQ(FileNames(read.catalogues[kMusic][0]), (std::vector<std::string>{"a.MP3", "b.mp3"}));
  EXPECT_EQ(FileNames(read.catalogues[kMusic][3]), (std::vector<std::string>{"c.flac"}));
  EXPECT_EQ(FolderNames(read.catalogues[kPhoto]), (std::vector<std::string>{"", "Alpha", "Pics"}));
  EXPECT_TRUE(read.catalogues[kPhoto][0].files.empty());  // the root is there without files of its own
  EXPECT_EQ(FolderNames(read.catalogues[kVideo]), (std::vector<std::string>{"", "Vids"}));
  // A folder that does not exist reads as an empty medium, not as an error.
  const Medium missing = ScanMedium(medium.At("nothing-here"));
  EXPECT_EQ(FolderNames(missing.catalogues[kMusic]), (std::vector<std::string>{""}));
}

// Writes a song and reads it back. The title has letters outside ASCII, so it also shows that the
// text survives as UTF-8 in both directions.
TEST(MediaReadTest, TagsLengthAndCoverAreReadWithTagLib) {
  MediaFolder medium;
  medium.Song("song.mp3", "Grüße aus Köln", "Band", MakePng(20, 10, 0xFF0000, 0xFF0000));
  const MusicTags tags = ReadMusicTags(medium.At("song.mp3"));
  EXPECT_EQ(tags.title, "Grüße aus Köln");
  EXPECT_EQ(tags.artist, "Band");
  EXPECT_EQ(tags.album, "Album");
  // The file really lasts about 3.03 seconds, which is read as 3 whole ones.
  EXPECT_EQ(tags.seconds, 3u);
  ASSERT_TRUE(tags.cover);
  EXPECT_EQ(tags.cover->width, 20u);
  EXPECT_EQ(tags.cover->height, 10u);
  // The last of 20 * 10 = 200 pixels; at() would throw if there were fewer. Red 0xFF gives 31 <<
  // 11 = 0xF800, and both pattern colours are red, so the position does not matter.
  EXPECT_EQ(tags.cover->pixels.at(199), 0xF800);
}

TEST(MediaReadTest, AFileWithoutReadableTagsOrWithADamagedCoverGivesNone) {
  MediaFolder medium;
  // A run of 0x55 contains no 0xFF, so no MPEG frame header can be found in it.
  medium.Write("noise.mp3", std::string(100, '\x55'));
  const MusicTags none = ReadMusicTags(medium.At("noise.mp3"));
  EXPECT_FALSE(none.title);
  EXPECT_FALSE(none.cover);

  // The picture begins like a PNG and breaks off after seven bytes. The title must still be read:
  // a bad cover does not cost the other tags.
  medium.Song("damaged.mp3", "Damaged", "Band", std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3});
  const MusicTags damaged = ReadMusicTags(medium.At("damaged.mp3"));
  EXPECT_EQ(damaged.title, "Damaged");
  EXPECT_FALSE(damaged.cover);
}

// Checks a PNG's pixels, then bytes that begin like a JPEG and bytes of neither kind, both of
// which must be refused.
TEST(MediaReadTest, CoversDecodeFromPngAndJpegAndOtherBytesAreRefused) {
  std::string problem;
  const std::vector<std::uint8_t> png = MakePng(32, 16, 0x00FF00, 0x0000FF);
  const auto cover = DecodeCover(png, &problem);
  ASSERT_TRUE(cover) << problem;
  EXPECT_EQ(cover->pixels[0], 0x07E0);
  // Pixel (16, 0) lies in the second stripe: 16 / 16 = 1 is odd and picks blue, and 0xFF >> 3 =
  // 0x001F.
  EXPECT_EQ(cover->pixels[16], 0x001F);  // the pattern's second colour, 16 pixels on
  // 0xFF 0xD8 0xFF is how a JPEG begins, so the problem reported must speak of JPEG.
  EXPECT_FALSE(DecodeCover(std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF, 0}, &problem));
  EXPECT_NE(problem.find("JPEG"), std::string::npos);
  EXPECT_FALSE(DecodeCover(std::vector<std::uint8_t>{1, 2, 3}, &problem));
}

// Each check sits on a boundary of the 32-byte field: text too long, text that just fits once
// converted, and text whose last character must go.
TEST(MediaReadTest, NamesAreCutTo32BytesAndTagsThatAreNotAsciiGoAsUtf16) {
  EXPECT_EQ(devices::media::NameText(EncodeName(std::string(40, 'a'), 1252)), std::string(32, 'a'));
  const devices::media::Name cafe = EncodeName("Café", 1252);
  // The length of 5 is given so that the comparison includes the zero after the name.
  EXPECT_EQ(std::string(cafe.begin(), cafe.begin() + 5), std::string("Caf\xE9\0", 5));
  // 31 ASCII bytes and an "é" that takes two in UTF-8: the page's one byte still fits.
  EXPECT_EQ(EncodeName(std::string(31, 'a') + "é", 1252)[31], 0xE9);
  // The "é" would be the 33rd byte, so it is dropped and the field ends with the last "a".
  EXPECT_EQ(EncodeName(std::string(32, 'a') + "é", 1252)[31], 'a');

  EXPECT_EQ(devices::media::NameText(EncodeTag("Plain")), "Plain");
  // Twenty characters, not ASCII: 0xFF 0xFE and the first 15 units.
  const devices::media::Name tag = EncodeTag("Ünïcödé tïtlé 12345!");
  EXPECT_EQ(tag[0], 0xFF);
  EXPECT_EQ(tag[1], 0xFE);
  EXPECT_EQ(tag[2], 0xDC);  // Ü
  EXPECT_EQ(tag[3], 0x00);
  // Byte 30 is the low byte of the unit at index 14, since 2 + 2 * 14 = 30; the units after it are
  // cut.
  EXPECT_EQ(tag[30], '1');  // the 15th of the 20
}

}  // namespace
}  // namespace sim::mediaboard::testing
