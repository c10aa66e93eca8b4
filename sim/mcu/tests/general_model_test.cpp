// What the simulator's frames say about the unit: the region, flags, feature bits and display level
// on every frame, the general screen's values and versions, and the commands that change them.
#include "sim/mcu/general_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/mcu/mcu_model.h"

namespace sim::mcu {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies a fixed field of 20 bytes, then goes through c_str() so that the text stops at the first
// zero byte and the padding doesn't take part in the comparison. The frame must hold at least `at`
// + 20 bytes, which is why the callers assert its size first.
std::string TextAt(const Record& frame, std::size_t at) {
  return std::string(frame.begin() + static_cast<std::ptrdiff_t>(at), frame.begin() + static_cast<std::ptrdiff_t>(at + 20)).c_str();
}

TEST(GeneralModel, EveryFrameCarriesTheRegionTheFlagsTheFeaturesAndTheDisplayLevel) {
  McuModel model({});
  for (const std::uint8_t mode : {0x10, 0x20, 0x60, 0x62, 0x21}) {
    SCOPED_TRACE(mode);
    const Record frame = model.FrameOf(mode);
    ASSERT_GE(frame.size(), 36u);
    // Byte 0 holds the length minus one, so the 196 bytes of the general screen's frame give 195.
    EXPECT_EQ(frame[0], frame.size() - 1);
    EXPECT_EQ(frame[21], model.settings().values().regionCode);
    EXPECT_EQ(frame[35], 0x03) << "feature bits 0 and 1";
    // Only the low four bits are compared; the upper four are left out of the check.
    EXPECT_EQ(frame[0x1B] & 0x0F, 3) << "the display level";
  }
}

TEST(GeneralModel, TheGeneralScreensFrameAndTheVersionScreensCarryTheVersions) {
  McuModel model({});
  const Record general = model.FrameOf(0x60);
  ASSERT_EQ(general.size(), 196u);
  EXPECT_EQ(TextAt(general, 134), "MCU-1.02");
  EXPECT_EQ(TextAt(general, 154), "DVD-3.10");
  EXPECT_EQ(general[67], 5) << "the hardware version";
  const Record versions = model.FrameOf(0x16);
  ASSERT_GE(versions.size(), 124u);
  EXPECT_EQ(TextAt(versions, 64), "MCU-1.02");
  EXPECT_EQ(TextAt(versions, 84), "DVD-3.10");
}

TEST(GeneralModel, TheGeneralScreensCommandsChangeWhatItsFrameSays) {
  struct Case {
    const char* what;
    Bytes command;
    std::size_t byte;
    std::uint8_t mask, value;
  } cases[] = {
      {"popup 1: USA", {0xC0, 0x21}, 21, 0xFF, 1},
      {"popup 1: Europe", {0xC0, 0x20}, 21, 0xFF, 3},
      {"popup 1: the seventh region", {0xC0, 0x2D}, 21, 0xFF, 7},
      {"row 2 on", {0xC0, 0x12}, 64, 0x01, 0x01},
      {"the tenth row's setting on", {0xC0, 0x24}, 64, 0x02, 0x02},
      {"row 9 on", {0xC0, 0x26}, 30, 0x01, 0x01},
      {"the level page's request", {0xC0, 0x14}, 1, 0xFF, 0x60},
      {"the display setting", {0xC0, 0x90}, 1, 0xFF, 0x60},
      {"the language", {0xC4, 0x09}, 1, 0xFF, 0x60},
  };
  // One model runs through all the rows, so their order counts: the third row leaves region 7,
  // which the radio check after the loop expects.
  McuModel model({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<Record> answer = model.AnswerTo(c.command);
    ASSERT_TRUE(answer) << "answered with the general screen's frame";
    EXPECT_EQ((*answer)[1], 0x60);
    // The last three rows only look at the mode byte again, since this table reads no changed
    // value for them; the language is checked in the settings below.
    EXPECT_EQ((*answer)[c.byte] & c.mask, c.value);
  }
  EXPECT_EQ(model.settings().values().languageCode, 0x09);
  EXPECT_EQ(model.FrameOf(0x20)[21], 7) << "the radio's frames use the region the settings keep";
  EXPECT_FALSE(model.AnswerTo(Bytes{0xC0, 0x77})) << "not a command of the general screen";
}

TEST(GeneralModel, SwitchesByNameSetTheDelayPagesAndTheFeatures) {
  GeneralValues values;
  EXPECT_TRUE(SetGeneralSwitch(values, "delay-pages", true));
  EXPECT_EQ(values.flags30 & 0x20, 0x20);
  EXPECT_TRUE(SetGeneralSwitch(values, "bluetooth-tab", false));
  // With features 0 and 1 both on the bits are 0x03; taking bit 0 away leaves 0x02.
  EXPECT_EQ(values.featureBits, 0x02);
  EXPECT_TRUE(SetGeneralSwitch(values, "delay-pages", false));
  // The whole byte is compared here, not just bit 0x20, so a switch that left another flag behind
  // would fail.
  EXPECT_EQ(values.flags30, 0);
  EXPECT_FALSE(SetGeneralSwitch(values, "no-such-switch", true));
}

}  // namespace
}  // namespace sim::mcu
