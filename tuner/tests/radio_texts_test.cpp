// The radio screen's texts: the one frequency formatter, the clock, the caption and the programme
// type of every code, the PS name and the preset labels with their names in the language's code
// page, as the renderer puts them in their slots.
#include "framework/skin_text_texture.h"
#include "platform/pixbase/code_page.h"
#include "tuner/frequency_text.h"
#include "tuner/radio_text_slots.h"
#include "tuner/radio_texts.h"
#include "tuner/tests/radio_fixture.h"

namespace tuner_testing {
namespace {

using tuner::Status;

// The tests check strings at two levels: formatters called directly with numbers, and whole paints
// whose texts are read back from the paint record by slot. For a paint, a RadioTune becomes the
// bytes of a 0x20 frame, the frame updates the tuner's state, and the test calls the renderer
// itself. The redraw thread is paused, so a new frame shows nothing until that call. Expected
// words come from the loaded text table through this helper, so they follow the language file.
std::u16string Entry(std::size_t n) { return TextToDraw(tuner::TextTable()[n], nullptr); }

// Bands 1 to 3 count in hundredths of a MHz, bands 4 and 5 print the number as it is. Regions 1
// and 2 drop a last zero, regions 3 and 4 keep it: 8750 gives 87.5 in region 1 and 87.50 in region
// 3, while 8705 keeps both decimals everywhere.
TEST(FrequencyText, OneFormatForTheDialAndThePresets) {
  struct Case {
    std::int32_t value;
    std::uint8_t band, region;
    std::u16string dial, preset;
  } cases[] = {
      {8705, 1, 1, u"87.05", u"87.05"}, {8750, 1, 1, u"87.5", u"87.5"},    {8755, 2, 1, u"87.55", u"87.55"},
      {8750, 1, 3, u"87.50", u"87.50"}, {10110, 1, 1, u"101.1", u"101.1"}, {10110, 3, 3, u"101.10", u"101.10"},
      {10005, 1, 2, u"100.05", u"100.05"}, {9810, 1, 2, u"98.1", u"98.1"}, {7200, 3, 4, u"72.00", u"72.00"},
      {1602, 4, 1, u"1602", u"1602"},   {1710, 5, 3, u"1710", u"1710"},    {531, 4, 3, u"531", u"531"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(tuner::FrequencyText(c.value, c.band, c.region), c.dial);
    EXPECT_EQ(tuner::PresetFrequencyText(c.value, c.band, c.region), c.preset);
  }
  EXPECT_EQ(tuner::PresetFrequencyText(905, 1, 3), u"09.05") << "the MHz keep two digits on a preset";
}

// Bit 6 selects the form without a suffix and wins over bit 5, which chooses P over A. 0x28 is bit
// 5 plus hour 8, so P; 0x53 is bit 6 plus hour 19; 0xFF has both bits and hour 31, printed without
// a range check.
TEST(FrequencyText, TheClockInItsThreeForms) {
  EXPECT_EQ(tuner::ClockText(0x48, 5), u"08 : 05");
  EXPECT_EQ(tuner::ClockText(0x28, 5), u"08 : 05 P");
  EXPECT_EQ(tuner::ClockText(0x08, 5), u"08 : 05 A");
  EXPECT_EQ(tuner::ClockText(0x27, 5), u"07 : 05 P");
  EXPECT_EQ(tuner::ClockText(0x53, 5), u"19 : 05");
  EXPECT_EQ(tuner::ClockText(0xFF, 59), u"31 : 59") << "only bits 0..4 are the hour";
}

TEST_F(RadioScreenTest, TheFrequencySlotShowsTheDialInEveryBandAndRegion) {
  struct Case {
    RadioTune tune;
    std::u16string shown;
  } cases[] = {
      {Station(1, 8705, 1), u"87.05"},
      {Station(2, 10110, 1), u"101.1"},
      {Station(3, 10110, 3), u"101.10"},
      {Station(4, 1710, 1), u"1710"},
      {Station(5, 531, 3), u"531"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shown.begin(), c.shown.end()));
    Enter(c.tune);
    PaintUntilTheSweepEnds();
    // The loop before it stops as soon as the sweep is done, or after 40 paints, so one more paint
    // renders the settled value.
    Paint();
    EXPECT_EQ(Record().TextOf(tuner::SLOT_FREQUENCY), c.shown);
    EXPECT_EQ(Record().TextOf(tuner::SLOT_BAND_NAME), Entry(c.tune.band < 4 ? 93 : 94));
    EXPECT_EQ(Record().TextOf(tuner::SLOT_NO_VALUE), u"--");
  }
}

TEST_F(RadioScreenTest, ProgrammeTypesOutsideTheTableShowNone) {
  // Codes 1 to 31 map to entry 31 + code, so 1 reads entry 32 and 31 reads entry 62. Outside that
  // range the slot says NONE but the caption gets no suffix at all.
  struct Case {
    std::uint8_t code;
    std::u16string type, captionSuffix;
  } cases[] = {
      {0, u"NONE", u""}, {1, Entry(32), Entry(32)}, {31, Entry(62), Entry(62)}, {32, u"NONE", u""}, {200, u"NONE", u""},
  };
  const std::u16string caption = Entry(3) + u" | " + Entry(119);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Enter(Station(1, 9810, 3).Mode(15).Pty(c.code));
    EXPECT_EQ(Record().TextOf(tuner::SLOT_FREQUENCY), c.type) << "mode 15: the programme type";
    Enter(Station(1, 9810, 3).Mode(11).Pty(c.code));
    EXPECT_EQ(Record().TextOf(tuner::SLOT_CAPTION), caption + c.captionSuffix) << "mode 11: the caption";
  }
  EXPECT_FALSE(tuner::CaptionText(6, 0)) << "mode 6 has the caption record's own text";
  EXPECT_EQ(tuner::CaptionText(0x23, 0), Entry(3) + u" | " + Entry(130));
}

TEST_F(RadioScreenTest, ThePsNameShowsInModeSixAndTheDialTextWhileDragged) {
  Enter(Station(1, 9810, 3).Mode(6).Ps("RADIO 1"));
  PaintUntilTheSweepEnds();
  Paint();
  EXPECT_EQ(Record().TextOf(tuner::SLOT_FREQUENCY), u"RADIO 1");
  // Tune alone leaves PaintedScreen set, so this is an ordinary repaint and not a first paint.
  Tune(Station(1, 9810, 3).Mode(6).Ps("NEWS 24"));
  Paint();
  EXPECT_EQ(Record().TextOf(tuner::SLOT_FREQUENCY), u"NEWS 24") << "a new name is rendered at once";
  PenAt(win::WM_LBUTTONDOWN, 400, 330);  // on the dial strip
  // Nine pixels to the left raise the dial from 9810 to 9820; the drag takes the slot from the PS
  // name.
  PenAt(win::WM_MOUSEMOVE, 391, 330);
  Paint();
  EXPECT_EQ(Record().TextOf(tuner::SLOT_FREQUENCY), u"98.20") << "the dial's value while it is dragged";
  PenAt(win::WM_LBUTTONUP, 391, 330);
}

TEST_F(RadioScreenTest, PresetLabelsShowTheirNamesInTheLanguagesCodePage) {
  CodePageSetting(1251);  // the Russian texts' code page
  FrameBytes bytes = RadioBytes(Station(1, 9810, 1));
  const std::uint8_t privet[] = {0xCF, 0xF0, 0xE8, 0xE2, 0xE5, 0xF2, 0x20, 0x31};  // "Привет 1" in 1251
  for (std::size_t i = 0; i < 8; ++i) bytes.push_back({125 + i, privet[i]});
  // The frequency goes high byte first. In region 1, 8800 loses only its last zero and shows 88.0.
  bytes.push_back({82, 8800 >> 8});  // preset 2 of band 1 without a name: its frequency
  bytes.push_back({83, 8800 & 0xFF});
  SendTunerFrame(0x20, bytes);
  tuner::Screens().PaintedScreen = 0;
  Paint();
  EXPECT_EQ(Record().TextOf(tuner::SLOT_FIRST_PRESET), u"Привет 1");
  EXPECT_EQ(Record().TextOf(tuner::SLOT_FIRST_PRESET + 1), u"88.0");
  Paint();
  const int renders = Record().RendersOf(tuner::SLOT_FIRST_PRESET);
  // A change after the first byte alone leaves the label; a new first byte renders it again.
  bytes.push_back({132, 0x32});
  // Byte 132 is the eighth and last character of the name that starts at byte 125.
  SendTunerFrame(0x20, bytes);
  Paint();
  EXPECT_EQ(Record().RendersOf(tuner::SLOT_FIRST_PRESET), renders);
  bytes.push_back({125, 0xC0});  // "А"
  SendTunerFrame(0x20, bytes);
  Paint();
  EXPECT_EQ(Record().RendersOf(tuner::SLOT_FIRST_PRESET), renders + 1);
  // The final 2 arrived with the earlier frame and shows only now that the first byte has changed
  // too.
  EXPECT_EQ(Record().TextOf(tuner::SLOT_FIRST_PRESET), u"Аривет 2");
  CodePageSetting(1252);
}

TEST_F(RadioScreenTest, ABandOutsideOneToFiveShowsNoPresets) {
  Enter(Station(9, 9810, 3));
  // The record was emptied after the pause, so zero renders covers every paint of this test.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Record().RendersOf(tuner::SLOT_FIRST_PRESET + i), 0) << i;
  EXPECT_FALSE(tuner::PresetGroupOf(0));
  EXPECT_FALSE(tuner::PresetGroupOf(6));
  EXPECT_EQ(tuner::PresetGroupOf(5), 1);
}

}  // namespace
}  // namespace tuner_testing
