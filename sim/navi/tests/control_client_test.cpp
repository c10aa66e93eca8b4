// The control client without a stand-in, and with one that is given requests it cannot carry out.
#include "sim/navi/control_client.h"

#include "sim/navi/control_protocol.h"
#include "sim/navi/standin_names.h"
#include "sim/navi/tests/standin_fixture.h"

namespace sim::navi::testing {
namespace {

using ControlClientTest = StandInTest;

TEST_F(ControlClientTest, WithoutAStandInThereIsNoAnswer) {
  const ControlAnswer answer = SendControl("ping", 0);
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.text, "no answer");
}

TEST_F(ControlClientTest, ADamagedRequestIsRefusedBeforeItIsSent) {
  const ControlAnswer answer = SendControl("memory lots", 0);
  EXPECT_FALSE(answer.ok);
  EXPECT_NE(answer.text.find("not a byte count"), std::string::npos) << answer.text;
}

TEST_F(ControlClientTest, AnAnswerLeftOverFromAnEarlierRequestIsPassedOver) {
  StartStandIn();
  // A request whose answer nobody waited for, as from a client that gave up.
  const kernel::UniqueHandle requests(
      kernel::CreateQueue(kControlQueueName, ControlQueueOptions(kernel::QueueEnd::Write)));
  const std::string stale = "#stale memory 1M";
  ASSERT_TRUE(kernel::WriteQueue(requests.get(), stale.data(), static_cast<std::uint32_t>(stale.size()), 0));
  const ControlAnswer answer = UseMemory(2 << 20);
  ASSERT_TRUE(answer.ok);
  EXPECT_EQ(answer.text, std::to_string(2 << 20));
}

TEST_F(ControlClientTest, TheStandInRefusesADamagedRequestOnTheQueueAndGoesOn) {
  StartStandIn();
  const kernel::UniqueHandle requests(
      kernel::CreateQueue(kControlQueueName, ControlQueueOptions(kernel::QueueEnd::Write)));
  const std::string damaged = "fly away";
  ASSERT_TRUE(kernel::WriteQueue(requests.get(), damaged.data(), static_cast<std::uint32_t>(damaged.size()), 0));
  EXPECT_TRUE(Ping().ok);
  EXPECT_EQ(LogLinesWith("[Navi] bad control request: unknown request \"fly\""), 1u);
}

}  // namespace
}  // namespace sim::navi::testing
