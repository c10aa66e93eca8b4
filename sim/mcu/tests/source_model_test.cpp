// The unit's source as the simulator keeps it: each source command of the main menu switches the
// source, reports it in byte 25 and shows its screen; the home key shows the main menu.
#include "sim/mcu/source_model.h"

#include <gtest/gtest.h>

#include "sim/mcu/mcu_model.h"
#include "sim/mcu/mode_frames.h"

namespace sim::mcu {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(SourceModel, EachSourceCommandShowsItsScreenAndReportsTheSource) {
  McuModel unit({});
  struct Case {
    Bytes command;
    std::uint8_t modeCode;
    std::uint8_t activeSource;
  } cases[] = {
      {{0x34, 0x03}, 0x30, 2},   // USB: now playing
      {{0x08, 0x01}, 0x10, 2},   // home: the main menu shows the USB source playing
      {{0x34, 0x0A}, 0x60, 2},   // settings: no source change
      {{0x34, 0x13}, 0x30, 10},  // iPod
      {{0x34, 0x10}, 0xFE, 10},  // navigation
      {{0x34, 0x01}, 0x20, 0},   // radio
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.command));
    const std::optional<Record> frame = unit.AnswerTo(c.command);
    ASSERT_TRUE(frame);
    ASSERT_GT(frame->size(), kActiveSourceByte);
    EXPECT_EQ(frame->at(0), frame->size() - 1);
    EXPECT_EQ(frame->at(1), c.modeCode);
    EXPECT_EQ(frame->at(kActiveSourceByte), c.activeSource);
  }
}

TEST(SourceModel, TheRadioAnswersWithItsFrequencyBandAndPresets) {
  McuModel unit({});
  const std::optional<Record> frame = unit.AnswerTo(Bytes{0x34, 0x01});
  ASSERT_TRUE(frame);
  Record expected = unit.sources().Frame(0x20, unit.radio().Frame());
  unit.clock().Stamp(expected);  // every frame carries the clock and the unit's status
  unit.general().Stamp(expected, unit.settings().values().regionCode);
  EXPECT_EQ(*frame, expected);
  EXPECT_EQ(frame->at(66), unit.radio().band());
  EXPECT_EQ(frame->at(67) << 8 | frame->at(68), unit.radio().frequency());
  EXPECT_NE(frame->at(80) << 8 | frame->at(81), 0) << "the first preset";
}

TEST(SourceModel, OtherCommandsAndUnknownSourcesChangeNothing) {
  SourceModel sources;
  EXPECT_EQ(sources.Take(Bytes{0x34, 0x01}), 0x20);
  for (const Bytes& command : {Bytes{0x34}, Bytes{0x34, 0x0D}, Bytes{0x34, 0x01, 0x00}, Bytes{0x08, 0xFF}, Bytes{}}) {
    EXPECT_FALSE(sources.Take(command)) << ::testing::PrintToString(command);
  }
  EXPECT_EQ(sources.activeSource(), 0);
  // A short frame of the unit's is replaced by the screen's own, long enough for byte 25.
  const Record frame = sources.Frame(0x60, Record{1, 0x60});
  EXPECT_EQ(frame.size(), 196u);
  EXPECT_EQ(frame[1], 0x60);
}

}  // namespace
}  // namespace sim::mcu
