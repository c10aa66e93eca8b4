// The now-playing screen's texts: the clock and time formats, the title line's builders with the
// music names cut to the language's limits, the tags from the media-board library with their
// blanks and placeholders, and the rules that rebuild a slot.
#include "platform/kernel/handle.h"
#include "tuner/now_playing/tests/now_playing_fixture.h"

namespace tuner_testing {
namespace {

using namespace tuner;
using devices::media::State;

// The hour byte holds the hour in its low bits and the form above them: 0x4D is 13 shown as it is,
// 0x27 is 7 with a zero in front and a P behind. A time under one hour leaves the hour out, so
// 0:00:59 is "00 : 59", and an hour that is shown has no leading zero.
TEST_F(NowPlayingTest, TheClockAndTheTimesTakeTheirFormats) {
  Enter(Playing{.clockHour = 0x4D, .clockMinute = 5}.At(0, 0, 59).Of(1, 2, 3));
  EXPECT_EQ(Record().TextOf(NP_SLOT_CLOCK), u"13 : 05");
  EXPECT_EQ(Record().TextOf(NP_SLOT_ELAPSED), u"00 : 59");
  EXPECT_EQ(Record().TextOf(NP_SLOT_TOTAL), u"1 : 02 : 03");
  Play(Playing{.clockHour = 0x27, .clockMinute = 30}.At(0, 0, 59).Of(1, 2, 3));
  Paint();
  EXPECT_EQ(Record().TextOf(NP_SLOT_CLOCK), u"07 : 30 P");
  // A change of the hours alone rebuilds no time.
  const int elapsedRenders = Record().RendersOf(NP_SLOT_ELAPSED), totalRenders = Record().RendersOf(NP_SLOT_TOTAL);
  // The hours go from 0 to 2 and from 1 to 3 while minutes and seconds stay, so neither count may
  // move.
  Play(Playing{.clockHour = 0x27, .clockMinute = 30}.At(2, 0, 59).Of(3, 2, 3));
  Paint();
  EXPECT_EQ(Record().RendersOf(NP_SLOT_ELAPSED), elapsedRenders);
  EXPECT_EQ(Record().RendersOf(NP_SLOT_TOTAL), totalRenders);
}

// One row of the name table. The root name goes into folder 0 of the music catalogue; both rows
// that expect the label play folder 0 under a name equal to that root's.
struct NameCase {
  const char* what;
  std::uint32_t language;
  std::int32_t playFolder;
  std::string root, folder, file;
  std::u16string expected;  // after the caption; "R" stands for the root's label
};

// Language 0 keeps 8 characters of the folder and 16 of the file, and a ~ marks a cut: the 10 of
// Folder0123 become Folder01~. After the root's label the file may take 23, so 32 letters end as
// 23 and a ~.
TEST_F(NowPlayingTest, TheMusicNamesAreCutToTheLanguagesLimits) {
  const std::string f32(32, 'f');
  const std::vector<NameCase> cases = {
      {"8 + 8 fits", 0, 2, "-", "Folder0123", "Song0001", u"Folder01~ | Song0001"},
      {"the file keeps 16", 0, 2, "-", "Folder0123", "ABCDEFGHIJKLMNOPQRST", u"Folder01~ | ABCDEFGHIJKLMNOP~"},
      {"language 3: 6 and 11", 3, 2, "-", "Folder0123", "ABCDEFGHIJKLMNOPQRST", u"Folder~ | ABCDEFGHIJK~"},
      {"root C: gives its label", 0, 0, "C:", "C:", "Song0001", u"RSong0001"},
      {"a 32-byte name without terminator", 0, 0, "-", "-", f32, u"R" + std::u16string(23, u'f') + u"~"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.what);
    State state = UsbState();
    state.catalogues[devices::media::kMusic][0].name = MakeName(c.root);
    state.playFolder = static_cast<std::uint32_t>(c.playFolder);
    state.playFolderName = MakeName(c.folder);
    state.playFileName = MakeName(c.file);
    Board(state);
    Started().ConfigCopy.LanguageIndex = c.language;
    Enter(Playing{}.At(0, 0, 5));
    Paint();  // the play item's data are ready: the change builder
    std::u16string expected = Entry(8);
    // Each capital R becomes the label, so an expected name must not hold one. The 20-letter file
    // name does, but both limits cut it before its R.
    for (const char16_t ch : c.expected) expected += ch == u'R' ? Entry(ENTRY_ROOT_LABEL) : std::u16string(1, ch);
    EXPECT_EQ(Record().TextOf(NP_SLOT_TITLE_LINE), expected);
  }
}

TEST_F(NowPlayingTest, ADiscTrackIsFormattedWithASpaceFirstAndWithoutOneAtTheRebuild) {
  Enter(Playing{.device = 1, .kind = 1, .number = 7});
  EXPECT_EQ(Record().TextOf(NP_SLOT_TITLE_LINE), Entry(7) + u" Track 7");
  // The takeover makes the next paint rebuild the slot, and that builder puts the text directly
  // behind the caption.
  Radio().Texts.TextureOwner = TEXTURES_TAKEN_OVER;  // the panel was shown
  Paint();
  EXPECT_EQ(Record().TextOf(NP_SLOT_TITLE_LINE), Entry(7) + u"Track 7");
}

TEST_F(NowPlayingTest, BelowOneSecondTheTitleIsTheCaptionAndFourSpaces) {
  // At second 0 no names are written yet, which is why the name cases enter at second 5.
  Enter(Playing{}.At(0, 0, 0));
  Paint();
  EXPECT_EQ(Record().TextOf(NP_SLOT_TITLE_LINE), Entry(8) + u"    ");
}

TEST_F(NowPlayingTest, TagsShowBlanksThenReadOnceAtTwoSecondsAndTheIpodReadsAtEveryPaint) {
  State state = UsbState();
  // The byte order mark of little-endian UTF-16 comes first, so letter i starts at byte 2 + 2 * i.
  state.title = {0xFF, 0xFE};
  // A title of 20 characters, which the board's 32 bytes cut to 15 units.
  for (int i = 0; i < 15; ++i) state.title[2 + 2 * i] = static_cast<std::uint8_t>('A' + i);
  // The album's bit stays out while the artist's is set over an empty text, so one read meets both
  // kinds of missing tag: the first gives a placeholder, the second blanks.
  state.tagsPresent = devices::media::kTagTitle | devices::media::kTagArtist;
  state.artist = {};
  Board(state);
  Enter(Playing{}.At(0, 0, 0));
  for (const std::uint8_t second : {0, 1}) {
    Play(Playing{}.At(0, 0, second));
    Paint();
    EXPECT_EQ(Record().TextOf(NP_SLOT_TITLE), u"         ") << int(second);
    EXPECT_EQ(Record().TextOf(NP_SLOT_ALBUM), u"           ");
  }
  Play(Playing{}.At(0, 0, 2));
  Paint();
  // The board holds A to O and the slot takes 14 letters, so O is dropped.
  EXPECT_EQ(Record().TextOf(NP_SLOT_TITLE), u"ABCDEFGHIJKLMN") << "14 of the UTF-16 characters";
  EXPECT_EQ(Record().TextOf(NP_SLOT_ALBUM), Entry(97)) << "no album tag: its placeholder";
  EXPECT_EQ(Record().TextOf(NP_SLOT_ARTIST), u"        ") << "an empty tag keeps its look";
  const int reads = Record().RendersOf(NP_SLOT_TITLE);
  Paint();
  Play(Playing{}.At(0, 0, 3));
  Paint();
  EXPECT_EQ(Record().RendersOf(NP_SLOT_TITLE), reads) << "read once";

  Enter(Playing{.device = 4, .kind = 4});
  const int ipodReads = Record().RendersOf(NP_SLOT_TITLE);
  Paint();
  Paint();
  EXPECT_EQ(Record().RendersOf(NP_SLOT_TITLE), ipodReads + 2);
}

TEST_F(NowPlayingTest, TheTrackCountIsBuiltAgain2000MsAfterAnItemChange) {
  kernel::TakeOverClock();
  Enter(Playing{}.At(0, 0, 2));
  Paint();
  State state = UsbState();
  state.playItem = 1;
  Board(state);
  Play(Playing{.number = 2}.At(0, 0, 2));
  Paint();  // the item change
  // A music title line is built at every paint, and the count with it; the item change adds one.
  const int atChange = Record().RendersOf(NP_SLOT_TRACK_COUNT);
  // Exactly 2000 ms is still too early; the extra build must come with the paint at 2001.
  kernel::AdvanceClock(2000);
  Paint();
  const int at2000 = Record().RendersOf(NP_SLOT_TRACK_COUNT);
  kernel::AdvanceClock(1);
  Paint();
  // The paint at 2000 ms gives the cost of an ordinary paint. If that is 1, the paint at 2001 ms
  // must add 2, the ordinary build and the late one.
  EXPECT_EQ(Record().RendersOf(NP_SLOT_TRACK_COUNT) - at2000, at2000 - atChange + 1) << "once, after 2000 ms";
  EXPECT_EQ(Record().TextOf(NP_SLOT_TRACK_COUNT), u"2 / 3");
}

TEST_F(NowPlayingTest, ClosingThePanelRebuildsEveryTextureIncludingTheOwnTexts) {
  EnterAtRest(Playing{});
  const int own = Record().RendersOf(NP_SLOT_OWN_TEXT_A), ownB = Record().RendersOf(NP_SLOT_OWN_TEXT_B);
  const int clock = Record().RendersOf(NP_SLOT_CLOCK);
  Radio().Texts.TextureOwner = TEXTURES_TAKEN_OVER;
  Paint();
  EXPECT_EQ(Record().RendersOf(NP_SLOT_OWN_TEXT_A), own + 1);
  EXPECT_EQ(Record().RendersOf(NP_SLOT_OWN_TEXT_B), ownB + 1);
  EXPECT_EQ(Record().RendersOf(NP_SLOT_CLOCK), clock + 1);
  EXPECT_EQ(Radio().Texts.TextureOwner, 0u);
}

}  // namespace
}  // namespace tuner_testing
