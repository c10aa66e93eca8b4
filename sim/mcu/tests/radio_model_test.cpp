// The simulator's radio: what each radio command does to the station and the frame it answers with.
#include "sim/mcu/radio_model.h"

#include <gtest/gtest.h>

#include <string>

#include "sim/mcu/mcu_model.h"

namespace sim::mcu {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The frequency is two bytes, high byte first, in steps of 10 kHz: 0x26 and 0x52 make 9810, which
// is 98.10 MHz.
std::uint16_t FrequencyOf(const Record& frame) { return static_cast<std::uint16_t>(frame[67] << 8 | frame[68]); }
// The name field is the eight bytes 72 to 79; c_str() drops the zeros after a shorter name. Byte
// 80 already belongs to the presets.
std::string PsNameOf(const Record& frame) { return std::string(frame.begin() + 72, frame.begin() + 80).c_str(); }

TEST(RadioModel, TuningToAStationAnswersWithItsNameAndProgrammeType) {
  RadioModel radio;
  const Record start = radio.Frame();
  ASSERT_EQ(start.size(), 221u) << "up to the last byte of preset name 11";
  EXPECT_EQ(start[0], 220) << "byte 0 is the length minus one";
  EXPECT_EQ(start[1], kRadioMode);
  EXPECT_EQ(start[21], 1) << "the region code";
  EXPECT_EQ(start[66], 1) << "FM1";
  EXPECT_EQ(FrequencyOf(start), 9810);
  EXPECT_EQ(start[64], kRadioModeStationName);
  EXPECT_EQ(PsNameOf(start), "RADIO 1");

  // The command carries the frequency high byte first, as the frame does: 9910 goes out as 0x26,
  // 0xB6.
  const auto news = radio.AnswerTo(Bytes{0x12, 9910 >> 8, 9910 & 0xFF});
  ASSERT_TRUE(news);
  EXPECT_EQ(FrequencyOf(*news), 9910);
  EXPECT_EQ(PsNameOf(*news), "NEWS 24");
  EXPECT_EQ((*news)[71], 1) << "programme type News";

  const auto empty = radio.AnswerTo(Bytes{0x12, 9850 >> 8, 9850 & 0xFF});
  ASSERT_TRUE(empty);
  EXPECT_EQ((*empty)[64], 0) << "no PS name: no RDS mode";
  EXPECT_EQ(PsNameOf(*empty), "");
  // 0xFFFF asks for 65535, far above the band; the answer is its upper end, 10800, and not a
  // refusal.
  EXPECT_EQ(FrequencyOf(*radio.AnswerTo(Bytes{0x12, 0xFF, 0xFF})), 10800) << "kept on the band";
}

TEST(RadioModel, StepsSeeksPresetsAndOtherCommands) {
  RadioModel radio;
  // A step moves by 10 whether or not a station is there, while the seeks below jump from station
  // to station, 9810 to 9910 and back.
  EXPECT_EQ(FrequencyOf(*radio.AnswerTo(Bytes{0x02, 0x02})), 9820) << "[02 02] steps up";
  EXPECT_EQ(FrequencyOf(*radio.AnswerTo(Bytes{0x02, 0x01})), 9810) << "[02 01] steps down";
  EXPECT_EQ(FrequencyOf(*radio.AnswerTo(Bytes{0x02, 0x0D})), 9910) << "[02 0D] seeks up";
  EXPECT_EQ(FrequencyOf(*radio.AnswerTo(Bytes{0x02, 0x0E})), 9810) << "[02 0E] seeks down";
  // Tunes near the top of the band first, so that the next seek up finds no station ahead and has
  // to wrap.
  EXPECT_EQ(FrequencyOf(*radio.AnswerTo(Bytes{0x12, 10530 >> 8, 10530 & 0xFF})), 10530);
  EXPECT_EQ(FrequencyOf(*radio.AnswerTo(Bytes{0x02, 0x0D})), 8790) << "past the last station: the first";

  const auto stored = radio.AnswerTo(Bytes{0x02, 0x18});  // store in preset 3
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)[69], 3);
  // Presets are pairs of bytes from byte 80, high byte first, so preset 3 starts at 80 + 2 * 2 =
  // 84.
  EXPECT_EQ((*stored)[80 + 4] << 8 | (*stored)[80 + 5], 8790) << "preset 3 of group 1";
  // Moves away from 8790; otherwise the recall below would pass even if it did nothing.
  radio.AnswerTo(Bytes{0x12, 9410 >> 8, 9410 & 0xFF});
  const auto recalled = radio.AnswerTo(Bytes{0x02, 0x12});  // recall preset 3
  ASSERT_TRUE(recalled);
  EXPECT_EQ(FrequencyOf(*recalled), 8790);
  EXPECT_EQ((*recalled)[69], 3);
  EXPECT_EQ(PsNameOf(*recalled), "CLASSIC");

  EXPECT_FALSE(radio.AnswerTo(Bytes{0x08, 0x02})) << "not the radio's";
  EXPECT_FALSE(radio.AnswerTo(Bytes{0x02, 0x40}));
}

TEST(RadioModel, TheDrawersCommandsSetTheMarksItShows) {
  // The marks add up from row to row. [02 21] sets bit 0x10 and sending it again leaves it set,
  // [02 20] clears it, while [02 23] flips bit 0x02 and [02 3D] flips byte 117. So 0x10 becomes
  // 0x12, then 0x02, then 0x00.
  struct Step {
    Bytes command;
    std::uint8_t byte11, byte117;
  } steps[] = {{{0x02, 0x21}, 0x10, 0}, {{0x02, 0x21}, 0x10, 0}, {{0x02, 0x23}, 0x12, 0},
               {{0x02, 0x3D}, 0x12, 1}, {{0x02, 0x20}, 0x02, 1}, {{0x02, 0x23}, 0x00, 1},
               {{0x02, 0x3D}, 0x00, 0}};
  RadioModel radio;
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << std::hex << int{step.command[1]});
    const auto frame = radio.AnswerTo(step.command);
    ASSERT_TRUE(frame);
    EXPECT_EQ((*frame)[11], step.byte11);
    EXPECT_EQ((*frame)[117], step.byte117);
  }
  EXPECT_FALSE(radio.AnswerTo(Bytes{0x02, 0x0A})) << "the drawer's other commands change nothing";
  EXPECT_EQ(radio.Frame()[117], 0);
}

TEST(RadioModel, ThePtyKeySwitchSetsByteElevenBitOneBesideTheDrawersMarks) {
  // Unlike the drawer's command, the switch sets the bit to the given state, so "on" twice stays
  // 0x02. An unknown name returns false and leaves the byte alone.
  struct Step {
    const char* name;
    bool on, known;
    std::uint8_t byte11;
  } steps[] = {{"pty-key", true, true, 0x02},   {"pty-key", true, true, 0x02},  {"tenth-row", true, false, 0x02},
               {"pty-key", false, true, 0x00}, {"pty-key", true, true, 0x02}};
  RadioModel radio;
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << step.name << (step.on ? " on" : " off"));
    EXPECT_EQ(radio.SetSwitch(step.name, step.on), step.known);
    EXPECT_EQ(radio.Frame()[11], step.byte11);
  }
  // The last row left the switch on, so bit 0x02 is already set when the option adds 0x10.
  const auto option = radio.AnswerTo(Bytes{0x02, 0x21});
  ASSERT_TRUE(option);
  EXPECT_EQ((*option)[11], 0x12) << "the option's bit joins the switch's";
  const auto flipped = radio.AnswerTo(Bytes{0x02, 0x23});
  ASSERT_TRUE(flipped);
  EXPECT_EQ((*flipped)[11], 0x10) << "[02 23] flips the same bit";
}

TEST(RadioModel, TheUnitAnswersRadioCommandsOnlyWhileItShowsTheRadio) {
  McuModel model({});
  EXPECT_FALSE(model.AnswerTo(Bytes{0x02, 0x0D})) << "on the main menu";
  // The unit passes radio commands on according to the frame it shows, so the radio's frame has to
  // be shown before the same command is answered.
  model.Show(model.FrameOf(kRadioMode));
  const auto answer = model.AnswerTo(Bytes{0x02, 0x0D});
  ASSERT_TRUE(answer);
  EXPECT_EQ(FrequencyOf(*answer), 9910);
}

TEST(RadioModel, TheProgrammeTypeKeyOpensTheListAndARowStartsTheSearch) {
  RadioModel radio;
  const auto list = radio.AnswerTo(Bytes{0x02, 0x24});
  ASSERT_TRUE(list);
  EXPECT_EQ((*list)[64], kRadioModePtyList);
  // The second byte is the row, counted from 1, and it becomes the programme type: row 3 searches
  // for type 3.
  const auto chosen = radio.AnswerTo(Bytes{0x11, 0x03});
  ASSERT_TRUE(chosen) << "the third row";
  EXPECT_EQ((*chosen)[64], kRadioModePtySearch);
  EXPECT_EQ((*chosen)[71], 3) << "programme type 3, the third of the list";
  EXPECT_FALSE(radio.AnswerTo(Bytes{0x11, 32})) << "the list has 31 rows";
  EXPECT_FALSE(radio.AnswerTo(Bytes{0x11, 0})) << "rows count from 1";
  // The two refused rows come in between, so this is the first accepted command since the search
  // began.
  const auto tuned = radio.AnswerTo(Bytes{0x02, 0x02});
  ASSERT_TRUE(tuned);
  EXPECT_NE((*tuned)[64], kRadioModePtySearch) << "tuning ends the search";
}

TEST(RadioModel, TheFrameCarriesTheNamesOfThePresetsOfBandsOneAndTwo) {
  const Record frame = RadioModel().Frame();
  auto name = [&frame](std::size_t k) {
    // Each name takes eight bytes from byte 125, with six presets to a band. Name 6 starts at 125
    // + 48 = 173, and name 11 covers bytes 213 to 220, the end of the frame.
    const auto at = frame.begin() + static_cast<std::ptrdiff_t>(125 + 8 * k);
    return std::string(std::string(at, at + 8).c_str());
  };
  EXPECT_EQ(name(0), "CLASSIC");
  EXPECT_EQ(name(2), "RADIO 1");
  EXPECT_EQ(name(6), "ROCK FM") << "band 2's first preset";
  EXPECT_EQ(name(11), "CLASSIC") << "the last name ends at byte 220";
}

}  // namespace
}  // namespace sim::mcu
