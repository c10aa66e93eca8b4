// The media board's receive area: a reader takes a whole write or none, never reads outside the
// area, and tells a damaged header from a write under way.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "platform/devices/media_area.h"

namespace devices {
namespace {

struct Area {
  std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kMediaAreaHeaderBytes + 256, 0);
  void* view() { return bytes.data(); }
  void SetWord(std::size_t at, std::uint32_t value) { std::memcpy(&bytes[at], &value, 4); }
};

TEST(MediaAreaTest, ANewAreaIsEmptyAndAWrittenOneGivesItsState) {
  Area area;
  std::vector<std::uint8_t> state{9};
  std::uint32_t sequence = 1;
  EXPECT_EQ(ReadMediaArea(area.view(), area.bytes.size(), &state, &sequence), AreaRead::Copied);
  EXPECT_TRUE(state.empty());
  const std::vector<std::uint8_t> written{1, 2, 3};
  ASSERT_TRUE(PublishMediaArea(area.view(), written));
  EXPECT_EQ(ReadMediaArea(area.view(), area.bytes.size(), &state, &sequence), AreaRead::Copied);
  EXPECT_EQ(state, written);
  EXPECT_EQ(sequence, MediaAreaSequence(area.view()));
  ClearMediaArea(area.view());
  EXPECT_EQ(ReadMediaArea(area.view(), area.bytes.size(), &state, &sequence), AreaRead::Copied);
  EXPECT_TRUE(state.empty());
}

TEST(MediaAreaTest, AWriteUnderWayIsBusyAndADamagedHeaderIsDamaged) {
  Area area;
  ASSERT_TRUE(PublishMediaArea(area.view(), std::vector<std::uint8_t>{1}));
  std::vector<std::uint8_t> state;
  std::uint32_t sequence = 0;
  area.SetWord(4, 3);  // an odd counter: the board is writing
  EXPECT_EQ(ReadMediaArea(area.view(), area.bytes.size(), &state, &sequence), AreaRead::Busy);
  area.SetWord(4, 4);
  area.SetWord(8, 257);  // a length one byte beyond the area
  EXPECT_EQ(ReadMediaArea(area.view(), area.bytes.size(), &state, &sequence), AreaRead::Damaged);
  area.SetWord(8, 1);
  area.SetWord(0, 0x12345678);  // no magic
  EXPECT_EQ(ReadMediaArea(area.view(), area.bytes.size(), &state, &sequence), AreaRead::Damaged);
  EXPECT_EQ(ReadMediaArea(area.view(), 8, &state, &sequence), AreaRead::Damaged);  // smaller than a header
}

TEST(MediaAreaTest, AStateTooLargeForTheAreaIsNotWritten) {
  std::vector<std::uint8_t> area(kMediaAreaBytes, 0);
  EXPECT_FALSE(PublishMediaArea(area.data(), std::vector<std::uint8_t>(kMediaAreaBytes - kMediaAreaHeaderBytes + 1)));
  EXPECT_TRUE(PublishMediaArea(area.data(), std::vector<std::uint8_t>(kMediaAreaBytes - kMediaAreaHeaderBytes)));
}

TEST(MediaAreaTest, AReaderWhileTheWriterWritesTakesOnlyWholeStates) {
  Area area;
  // Each state is eight copies of one byte: a torn copy would mix two.
  std::jthread writer([&](std::stop_token stop) {
    for (std::uint8_t n = 0; !stop.stop_requested(); ++n) PublishMediaArea(area.view(), std::vector<std::uint8_t>(8, n));
  });
  std::size_t whole = 0;
  std::vector<std::uint8_t> state;
  std::uint32_t sequence = 0;
  while (whole < 2000) {
    if (ReadMediaArea(area.view(), area.bytes.size(), &state, &sequence) != AreaRead::Copied || state.empty()) continue;
    ASSERT_EQ(state.size(), 8u);
    for (std::uint8_t byte : state) ASSERT_EQ(byte, state[0]);
    ++whole;
  }
}

}  // namespace
}  // namespace devices
