// The bars' top-line texts: the source lines of the disc, USB and SD with the playing item's names
// cut to the language's limits, the iPod's title line and the clock.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "movix/bars/status_line.h"
#include "movix/tests/movix_fixture.h"

namespace {

using movix::BoardName;
using movix::PlayItemNames;

BoardName Name(const std::string& text) {
  BoardName name{};
  std::memcpy(name.data(), text.data(), std::min(text.size(), name.size()));
  return name;
}

std::string Utf8(const std::u16string& text) { return std::string(text.begin(), text.end()); }

class StatusLineTest : public movix_testing::MovixTest {
 protected:
  void SetUp() override {
    MovixTest::SetUp();
    S().CurLanguage = 0;
  }
};

struct LineCase {
  const char* name;
  std::uint8_t media, content;
  const char* folder;  // null: no names
  const char* file;
  std::uint32_t language;
  const char* line;
};

TEST_F(StatusLineTest, TheSourceLinesWithAndWithoutNames) {
  const LineCase cases[] = {
      {"VCD", 1, 2, nullptr, nullptr, 0, "VCD|Track 3/12"},
      {"DVD", 1, 3, nullptr, nullptr, 0, "DVD|T:2/5    C:3/12"},
      {"disc JPEG", 1, 6, nullptr, nullptr, 0, "DISC|JPEG 3/12"},
      {"disc JPEG named", 1, 6, "Photos", "a.jpg", 0, "DISC|JPEG|Photos|a.jpg"},
      {"disc files", 1, 7, nullptr, nullptr, 0, "DISC| 3/12"},
      {"disc files named", 1, 7, "Films", "clip.avi", 0, "DISC|Films|clip.avi"},
      {"disc other content", 1, 4, nullptr, nullptr, 0, ""},
      {"USB VCD", 2, 2, nullptr, nullptr, 0, "USB| 3/12"},
      {"USB files", 2, 7, nullptr, nullptr, 0, "USB| 3/12"},
      {"USB named", 2, 7, "Films", "clip.avi", 0, "USB|Films|clip.avi"},
      {"USB other content", 2, 3, "Films", "clip.avi", 0, ""},
      {"SD pictures", 3, 6, nullptr, nullptr, 0, "SD| 3/12"},
      {"SD named", 3, 6, "Pics", "b.png", 0, "SD|Pics|b.png"},
      {"other media", 4, 7, "Films", "clip.avi", 0, ""},
      // The folder's limit: 8 units whole, 9 cut with "~|"; 6 for languages 3 and 4.
      {"folder of 8", 2, 7, "Abcdefgh", "f.avi", 0, "USB|Abcdefgh|f.avi"},
      {"folder of 9", 2, 7, "Abcdefghi", "f.avi", 0, "USB|Abcdefgh~|f.avi"},
      {"folder of 6, language 3", 2, 7, "Abcdef", "f.avi", 3, "USB|Abcdef|f.avi"},
      {"folder of 7, language 4", 2, 7, "Abcdefg", "f.avi", 4, "USB|Abcdef~|f.avi"},
      // No folder part: "-" or a leading space on a disc, "C:" on USB and SD.
      {"disc root", 1, 7, "-", "f.avi", 0, "DISC|f.avi"},
      {"disc leading space", 1, 7, " Films", "f.avi", 0, "DISC|f.avi"},
      {"USB root", 2, 7, "C:", "f.avi", 0, "USB|f.avi"},
      {"USB dash", 2, 7, "-", "f.avi", 0, "USB|-|f.avi"},
      // The file takes what the folder left of 26 (20) units, else it is cut with "~".
      {"file of 17 after 8", 2, 7, "Abcdefgh", "12345678901234567", 0, "USB|Abcdefgh|12345678901234567"},
      {"file of 18 after 8", 2, 7, "Abcdefgh", "123456789012345678", 0, "USB|Abcdefgh|123456789012345678~"},
      {"file alone cut", 2, 7, "C:", "12345678901234567890123456789", 0, "USB|12345678901234567890123456~"},
      {"file cut, language 3", 2, 7, "C:", "123456789012345678901", 3, "USB|12345678901234567890~"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    movix::StatusBlock media;
    media[0x40] = c.media;
    media[0x41] = c.content;
    media[0x4B] = 12;
    media[0x4D] = 3;
    media[0x4E] = 5;
    media[0x4F] = 2;
    PlayItemNames names;
    if (c.folder) {
      names.folder = Name(c.folder);
      names.file = Name(c.file);
    }
    EXPECT_EQ(Utf8(movix::SourceLine(media, c.folder ? &names : nullptr, c.language)), c.line);
  }
}

TEST_F(StatusLineTest, AFileCutExactlyAtTheLimitTakesTheTilde) {
  // 26 units with no folder: not shorter than the limit, so cut to 26 and followed by "~".
  PlayItemNames names;
  names.folder = Name("C:");
  names.file = Name("12345678901234567890123456");
  movix::StatusBlock media;
  media[0x40] = 2;
  media[0x41] = 7;
  EXPECT_EQ(Utf8(movix::SourceLine(media, &names, 0)), "USB|12345678901234567890123456~");
}

TEST_F(StatusLineTest, ANameOf32BytesWithoutTerminatorEndsAtItsLastByte) {
  BoardName full;
  full.fill('n');
  EXPECT_EQ(movix::ConvertBoardName(full).size(), 30u) << "at most 30 units";
  BoardName title;
  title.fill('x');
  std::memcpy(title.data(), "Music>Songs>", 12);
  EXPECT_EQ(Utf8(movix::IpodTitleLine(title)).substr(0, 17), "IPod|Music|Songs|");
  EXPECT_EQ(movix::ConvertBoardName(BoardName{}), u"") << "an empty name converts to nothing";
}

TEST_F(StatusLineTest, TheClockInItsThreeForms) {
  EXPECT_EQ(Utf8(movix::ClockText(0x20 | 3, 7)), "03:07 P");
  EXPECT_EQ(Utf8(movix::ClockText(11, 59)), "11:59 A");
  EXPECT_EQ(Utf8(movix::ClockText(0x40 | 23, 0)), "23:00");
  EXPECT_EQ(Utf8(movix::ClockText(0x60 | 9, 5)), "09:05");
}

}  // namespace
