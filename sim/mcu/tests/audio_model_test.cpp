// The simulator's audio settings: each EQ and sound command changes its value and is answered by
// the ModeCode whose frame carries it, at the record bytes the settings screens read.
#include "sim/mcu/audio_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace sim::mcu {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(AudioModelTest, EqCommandsChangeTheEqualiserAndAreAnsweredWithItsFrame) {
  AudioModel model;
  struct Case {
    Bytes command;
    std::size_t recordByte;
    std::uint8_t value;
  } cases[] = {
      {{0xC3, 0x34}, 12, 5},           // type 5
      {{0xC3, 0x07}, 68, 3},           // knob 2, quarter 3
      {{0xC3, 0x11, 20}, 65, 20},      // knob 2 dragged to 20
      {{0xC3, 0x12, 200}, 66, 28},     // kept within 0..28
      {{0xC3, 0x24, 29}, 79, 28},      // band 4 from its track
      {{0xC3, 0x50}, 75, 15},          // band 0 one up
      {{0xC3, 0x51}, 75, 14},          // and down again
      {{0xC3, 0x65}, 85, 13},          // band 10 one down
      {{0xC3, 0x0F}, 85, 14},          // the held reset: the middle again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.command));
    EXPECT_EQ(model.Apply(c.command), kEqMode);
    const std::optional<Record> frame = model.FrameFor(kEqMode);
    ASSERT_TRUE(frame);
    EXPECT_EQ((*frame)[1], kEqMode);
    EXPECT_EQ((*frame)[c.recordByte], c.value);
  }
}

TEST(AudioModelTest, SoundCommandsChangeThePagesValuesAndAnswerWithTheirPage) {
  AudioModel model;
  struct Case {
    Bytes command;
    std::uint8_t mode;
    std::size_t recordByte;
    std::uint8_t value;
  } cases[] = {
      {{0xC0, 0x3F, 2, 31}, kSoundLevelsMode, 64, 2},
      {{0xC0, 0x3F, 2, 31}, kSoundLevelsMode, 65, 31},
      {{0xC0, 0x36}, kSoundLevelsMode, 64, 3},   // button 9: one to the right
      {{0xC0, 0xE5}, kSoundLevelsMode, 76, 11},  // channel 2 level up
      {{0xC0, 0xE4}, kSoundLevelsMode, 76, 10},
      {{0xC0, 0xF5}, kSoundDelaysMode, 76, 1},   // channel 2 delay up
      {{0xC0, 0xFB}, kSoundDelaysMode, 79, 1},
      {{0xC0, 0xD1}, kSoundLevelsMode, 66, 1},   // the position page's channel 0 delay
      {{0xC0, 0x38}, kSubwooferMode, 10, 0x20},  // subwoofer on
      {{0xC0, 0x3E}, kSubwooferMode, 65, 2},     // crossover 160 Hz
      {{0xC0, 0x3A}, kSubwooferMode, 64, 9},     // level up from 8
      {{0xC0, 0x4C}, kSoundChoiceMode, 64, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.command));
    EXPECT_EQ(model.Apply(c.command), c.mode);
    EXPECT_EQ((*model.FrameFor(c.mode))[c.recordByte], c.value);
  }
  EXPECT_EQ(model.Apply(Bytes{0xC0, 0x44}), kSoundDelaysMode);  // preset 5, shown on the presets page
  EXPECT_EQ((*model.FrameFor(kSoundDelaysMode))[64], 5);
}

TEST(AudioModelTest, OtherCommandsAreNotTheAudioSettings) {
  AudioModel model;
  EXPECT_FALSE(model.Apply(Bytes{0x08, 0x02}));
  EXPECT_FALSE(model.Apply(Bytes{0xC3}));
  EXPECT_FALSE(model.Apply(Bytes{0xC3, 0x11}));  // a knob without its position
  EXPECT_FALSE(model.Apply(Bytes{0xC0, 0x3F, 1}));
  EXPECT_FALSE(model.FrameFor(0x10));
}

}  // namespace
}  // namespace sim::mcu
