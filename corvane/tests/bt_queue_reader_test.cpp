// "BLUETOOTH_QUEUE_NAME" between BlueTooth (the write end) and the launcher (the read end).
#include "corvane/bt_queue_reader.h"

#include <gtest/gtest.h>

#include <cstring>

#include "corvane/tests/launcher_fixture.h"
#include "framework/bt_queue.h"
#include "platform/kernel/queue.h"

namespace corvane_testing {
namespace {

// Writes messages into the queue and reads them back with ReadBtQueueMsg, which returns 1 for a
// message and 0 when there is none or no buffer is given. SetUp puts the read end into the
// launcher's shared state, so it has to run before a read. The write end is opened by each test
// that sends, once in another process and once in this one.
class BtQueueTest : public LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    Launcher().BtQueue = OpenBtQueue(kernel::QueueEnd::Read);
    ASSERT_NE(Launcher().BtQueue, kernel::kNoHandle);
  }
};

TEST_F(BtQueueTest, MessagesArriveInOrderAndAShortOneLeavesNoOldBytes) {
  OtherProcess bluetooth([]() -> std::string {
    const kernel::Handle queue = OpenBtQueue(kernel::QueueEnd::Write);
    if (queue == kernel::kNoHandle) return "no write end";
    LauncherCommand full{};
    full.Code = 0x0304;
    full.Param0 = 8;
    std::memset(full.Data, 'v', sizeof full.Data);
    // The first four bytes are Code, low byte first: 07 03 00 00 reads as 0x00000307. The fifth is
    // Param0, and no Data bytes follow.
    const std::uint8_t shortMessage[] = {0x07, 0x03, 0x00, 0x00, 0x01};  // 0x307, link up
    if (!kernel::WriteQueue(queue, &full, sizeof full, 0)) return "full message refused";
    if (!kernel::WriteQueue(queue, shortMessage, sizeof shortMessage, 0)) return "short message refused";
    return "";
  });
  // The answer comes after both writes, so the reads below find the messages without waiting.
  ASSERT_EQ(bluetooth.Answer(), "");

  LauncherCommand message{};
  ASSERT_EQ(ReadBtQueueMsg(&message), 1);
  EXPECT_EQ(message.Code, 0x0304u);
  EXPECT_EQ(message.Data[126], 'v');
  // Reads into the same structure on purpose: any 'v' left from the first message would show in
  // Data.
  ASSERT_EQ(ReadBtQueueMsg(&message), 1);
  EXPECT_EQ(message.Code, 0x0307u);
  EXPECT_EQ(message.Number(), 7);
  EXPECT_EQ(message.Param0, 1);
  EXPECT_EQ(message.Data[0], 0) << "zeroed before the read";
  EXPECT_EQ(message.Data[126], 0);
  EXPECT_EQ(ReadBtQueueMsg(&message), 0) << "empty: no wait";
}

TEST_F(BtQueueTest, HoldsSixteenMessagesOfAtMost132Bytes) {
  const kernel::Handle queue = OpenBtQueue(kernel::QueueEnd::Write);
  ASSERT_NE(queue, kernel::kNoHandle);
  const std::uint8_t tooLong[LAUNCHER_COMMAND_BYTES + 1] = {};
  EXPECT_FALSE(kernel::WriteQueue(queue, tooLong, sizeof tooLong, 0));
  LauncherCommand message{};
  for (std::uint32_t i = 0; i < BLUETOOTH_QUEUE_MESSAGES; ++i) {
    // A different code for each message, 0x305 to 0x314, lets the read loop check the order.
    message.Code = 0x0305 + i;
    EXPECT_TRUE(kernel::WriteQueue(queue, &message, sizeof message, 0)) << i;
  }
  EXPECT_FALSE(kernel::WriteQueue(queue, &message, sizeof message, 0)) << "a 17th message finds no room";
  for (std::uint32_t i = 0; i < BLUETOOTH_QUEUE_MESSAGES; ++i) {
    ASSERT_EQ(ReadBtQueueMsg(&message), 1);
    // Starting at 0x305 also shows that the refused messages, the overlong one and the 17th, left
    // nothing in the queue.
    EXPECT_EQ(message.Code, 0x0305 + i);
  }
}

TEST_F(BtQueueTest, ReadWithoutABufferReadsNothing) { EXPECT_EQ(ReadBtQueueMsg(nullptr), 0); }

}  // namespace
}  // namespace corvane_testing
