// The simulator's own settings: the language confirm, the hidden settings, the level page and the
// marked keys change its values, and each is answered by the frame that carries them at the
// record bytes Setting reads.
#include "sim/mcu/settings_model.h"

#include <gtest/gtest.h>

#include <vector>

#include "sim/mcu/mcu_model.h"

namespace sim::mcu {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(SettingsModelTest, EachCommandIsAnsweredByTheFrameThatCarriesItsValue) {
  SettingsModel model;
  // One model takes all the rows in order. The values after 0xF5 go to the bytes from 64 on, so
  // the eleventh lands in byte 74. Level 200 is held at 10. [C5 10] flips byte 64, and [C5 1B]
  // sets byte 75, which [C5 02] clears again. [C5 31] lowers byte 86 from 2 to 1 and then holds it
  // there.
  struct Case {
    Bytes command;
    std::uint8_t mode;
    std::size_t recordByte;
    std::uint8_t value;
  } cases[] = {
      {{0xF0, 0x09, 0x03}, kLanguageMode, 21, 3},
      {{0xF0, 0x04, 0x07}, kLanguageMode, 21, 7},
      {{0xF5, 3, 1, 0, 1, 0, 0, 1, 0, 0, 0, 1}, kHiddenMode, 64, 3},
      {{0xF5, 3, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1}, kHiddenMode, 65, 0},
      {{0xF5, 3, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1}, kHiddenMode, 74, 1},
      {{0xF5, 3, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, kHiddenMode, 70, 0},
      {{0xC2, 0x03}, kLevelPageMode, 194, 3},
      {{0xC2, 0x10, 7}, kLevelPageMode, 195, 7},
      {{0xC2, 0x10, 200}, kLevelPageMode, 195, 10},
      {{0xC2, 0x05}, kLevelPageMode, 194, 3},
      {{0xC5, 0x10}, kMarkedKeysMode, 64, 1},
      {{0xC5, 0x1B}, kMarkedKeysMode, 75, 1},
      {{0xC5, 0x10}, kMarkedKeysMode, 64, 0},
      {{0xC5, 0x30}, kMarkedKeysMode, 86, 2},
      {{0xC5, 0x31}, kMarkedKeysMode, 86, 1},
      {{0xC5, 0x31}, kMarkedKeysMode, 86, 1},
      {{0xC5, 0x02}, kMarkedKeysMode, 75, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.command));
    // Apply changes the value and returns the mode of the frame that shows it; FrameFor then
    // builds that frame from the stored values.
    EXPECT_EQ(model.Apply(c.command), c.mode);
    const std::optional<Record> frame = model.FrameFor(c.mode);
    ASSERT_TRUE(frame);
    EXPECT_EQ((*frame)[1], c.mode);
    EXPECT_EQ((*frame)[0], frame->size() - 1);
    ASSERT_GT(frame->size(), c.recordByte);
    EXPECT_EQ((*frame)[c.recordByte], c.value);
  }
}

TEST(SettingsModelTest, CommandsOfOtherShapesAreNotTheirs) {
  SettingsModel model;
  // These have a known first byte but an unknown second one or too few values; Apply must return
  // nothing for them.
  for (const Bytes& command : {Bytes{0xF0, 0x01}, Bytes{0xF5, 1, 2, 3}, Bytes{0xC2, 0x20}, Bytes{0xC5, 0x40}, Bytes{0xC2}}) {
    EXPECT_FALSE(model.Apply(command)) << testing::PrintToString(command);
  }
  // Mode 0x10 is not one of the settings' frames, so FrameFor has nothing to give.
  EXPECT_FALSE(model.FrameFor(0x10));
}

TEST(SettingsModelTest, TheUnitsModelAnswersTheSettingsCommands) {
  // No frame is shown first: unlike the radio's commands, these are answered from the unit's
  // starting screen.
  McuModel unit({});
  const std::optional<Record> answer = unit.AnswerTo(Bytes{0xC2, 0x10, 2});
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)[1], kLevelPageMode);
  EXPECT_EQ((*answer)[195], 2);
  // The level must be kept in the settings as well as sent in the frame.
  EXPECT_EQ(unit.settings().values().level, 2);
}

}  // namespace
}  // namespace sim::mcu
