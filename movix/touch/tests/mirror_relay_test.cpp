// The mirror-box relay: BCD points, the move throttle and the queue that is full.
#include <future>

#include "movix/source_state.h"
#include "movix/touch/mirror_relay.h"
#include "movix/touch/tests/touch_fixture.h"

namespace movix_touch_testing {
namespace {

using namespace movix;

TEST(ToBcdTest, TwoDigitsAByteTheLastPairLast) {
  struct Case {
    std::uint32_t value;
    int count;
    Bytes bytes;
  };
  for (const Case& c : {Case{123, 2, {0x01, 0x23}}, Case{799, 2, {0x07, 0x99}}, Case{0, 2, {0x00, 0x00}},
                        Case{12345, 2, {0x23, 0x45}}, Case{7, 1, {0x07}}}) {
    Bytes out(static_cast<std::size_t>(c.count), 0xAA);
    EXPECT_EQ(ToBcd(c.value, out.data(), c.count), 0);
    EXPECT_EQ(out, c.bytes) << c.value;
  }
}

class MirrorRelayTest : public TouchTest {
 protected:
  void SetUp() override {
    TouchTest::SetUp();
    S().ScreenKind = SCREEN_MIRROR_VIDEO;
    S().Config.FlagWord = SYSFLAG_BT_HID_LINK | SYSFLAG_BT_MIRROR_LINK;
  }
};

TEST_F(MirrorRelayTest, MovesCloserThan150msAreDroppedAlsoAcrossStrokes) {
  Down({10, 20});
  Move({11, 20});  // the first move since start
  Pass(100);
  Move({12, 20});  // dropped
  Up({12, 20});
  Pass(20);
  Down({30, 40});
  Pass(20);
  Move({31, 40});  // 140 ms after the last relayed move: dropped
  Pass(10);
  Move({32, 40});
  EXPECT_EQ(NewEvents(), (std::vector<Event>{{1, 10, 20}, {2, 11, 20}, {3, 12, 20}, {1, 30, 40}, {2, 32, 40}}));
  EXPECT_EQ(NewCommands().size(), 5u);
}

TEST_F(MirrorRelayTest, AFullQueueDropsAMoveAtOnceAndADownAfter100ms) {
  for (std::uint32_t i = 0; i < MIRRORBOX_QUEUE_MESSAGES; ++i) ASSERT_TRUE(SendMirrorTouch(MIRROR_TOUCH_MOVE, {0, 0}));
  NewCommands();
  Move({400, 240});  // returns at once with the clock standing still
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xF4, 0x55, 0x04, 0x00, 0x02, 0x40}}));

  // A down and an up wait up to 100 ms of the unit clock each, then go on without their event.
  for (const auto hook : {movix::OnPenDown, movix::OnPenUp}) {
    auto pen = std::async(std::launch::async, [hook] { hook(0, {400, 240}); });
    std::uint32_t advanced = 0;
    while (pen.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready && advanced < 10000) {
      kernel::AdvanceClock(1);
      ++advanced;
    }
    ASSERT_EQ(pen.wait_for(std::chrono::seconds(0)), std::future_status::ready)
        << "the pen hook was still waiting for room after 10 s of the unit clock";
    EXPECT_GE(advanced, MIRROR_QUEUE_WAIT_MS);
  }
  EXPECT_EQ(LinesWith("mirror box queue is full"), 2u);
  EXPECT_EQ(NewEvents().size(), MIRRORBOX_QUEUE_MESSAGES) << "only the messages that filled the queue";
  // With room again, the next touch goes through.
  Tap({1, 2});
  EXPECT_EQ(NewEvents(), (std::vector<Event>{{1, 1, 2}, {3, 1, 2}}));
}

TEST_F(MirrorRelayTest, WithoutTheQueueNothingIsSentAndTheCommandsStillGo) {
  movix::Handles().MirrorBoxQueue = kernel::kNoHandle;
  Tap({400, 240});
  EXPECT_EQ(NewCommands().size(), 2u);
  EXPECT_TRUE(NewEvents().empty());
}

}  // namespace
}  // namespace movix_touch_testing
