/*
 * Checks the unit's named message queues, where one handle reads and another writes. Open gives
 * either end of one fixed name, and Write sends a message made of one repeated byte, so that order
 * and content can be told from the bytes. Except for the test of a blocked reader, calls use a
 * timeout of 0, so a full or empty queue shows as an immediate failure. Handles close at the end
 * of their scope, which lets the next queue of that name start afresh.
 */
#include <cstring>
#include <thread>
#include <vector>

#include "platform/kernel/error.h"
#include "platform/kernel/queue.h"
#include "platform/kernel/tests/unit_fixture.h"
#include "platform/kernel/unit.h"

namespace kernel::testing {
namespace {

class QueueTest : public UnitTest {
 protected:
  // The limits count only for the end that is opened first. A writer opened with the defaults, 4
  // messages of 12 bytes, on a queue made for 8 of 132 can still send five messages of up to 132
  // bytes.
  static UniqueHandle Open(QueueEnd end, std::uint32_t count = 4, std::uint32_t size = 12, bool allowBroken = true) {
    QueueOptions options;
    options.maxMessages = count;
    options.maxMessageSize = size;
    options.end = end;
    options.allowBroken = allowBroken;
    return UniqueHandle(CreateQueue(u"MIRRORBOX_QUEUE_NAME", options));
  }

  static bool Write(Handle queue, std::uint32_t size, std::uint8_t fill, std::uint32_t timeoutMs = 0) {
    std::vector<std::uint8_t> bytes(size, fill);
    return WriteQueue(queue, bytes.data(), size, timeoutMs);
  }
};

TEST_F(QueueTest, MessagesOfAnyLengthArriveInOrderWithTheirLengths) {
  UniqueHandle reader = Open(QueueEnd::Read, 8, 132);
  UniqueHandle writer = Open(QueueEnd::Write);
  // Shows that the writer joined the reader's queue and did not make a second one.
  EXPECT_EQ(LastError(), kErrorAlreadyExists);
  // Takes in the largest size allowed and an empty message, which must still arrive as a message
  // of its own. The fill bytes run from 1 to 5, so a swapped pair would be noticed.
  const std::uint32_t sizes[] = {132, 1, 0, 12, 131};
  for (std::uint32_t i = 0; i < std::size(sizes); ++i) ASSERT_TRUE(Write(writer.get(), sizes[i], std::uint8_t(i + 1)));
  for (std::uint32_t i = 0; i < std::size(sizes); ++i) {
    std::uint8_t buffer[132] = {};
    // No message has this length, so a read that leaves it unset is caught, even for the empty
    // message.
    std::uint32_t length = 999;
    ASSERT_TRUE(ReadQueue(reader.get(), buffer, sizeof buffer, &length, 0));
    EXPECT_EQ(length, sizes[i]);
    for (std::uint32_t k = 0; k < length; ++k) ASSERT_EQ(buffer[k], i + 1);
  }
}

TEST_F(QueueTest, LengthsBeyondTheBuffersAreRefused) {
  UniqueHandle reader = Open(QueueEnd::Read);
  UniqueHandle writer = Open(QueueEnd::Write);
  // One byte over the limit of 12; the next write sits exactly on it.
  EXPECT_FALSE(Write(writer.get(), 13, 1));
  EXPECT_EQ(LastError(), kErrorInsufficientBuffer);
  ASSERT_TRUE(Write(writer.get(), 12, 2));
  std::uint8_t small[4];
  std::uint32_t length = 0;
  // A buffer that is too small must not cost the message: the length is reported, the message
  // stays queued, and a second read with 12 bytes gets it.
  EXPECT_FALSE(ReadQueue(reader.get(), small, sizeof small, &length, 0));
  EXPECT_EQ(LastError(), kErrorInsufficientBuffer);
  EXPECT_EQ(length, 12u) << "the reader learns the size it needs";
  std::uint8_t enough[12];
  EXPECT_TRUE(ReadQueue(reader.get(), enough, sizeof enough, &length, 0)) << "the message stayed";
}

TEST_F(QueueTest, EndsAreSignalledByMessagesAndRoom) {
  UniqueHandle reader = Open(QueueEnd::Read, 2);
  UniqueHandle writer = Open(QueueEnd::Write);
  // The read end is signalled while a message waits, the write end while there is room. Empty,
  // this queue of two signals only the writer; with one message both; with two only the reader.
  EXPECT_EQ(WaitForObject(reader.get(), 0), kWaitTimeout);
  EXPECT_EQ(WaitForObject(writer.get(), 0), kWaitObject0);
  ASSERT_TRUE(Write(writer.get(), 4, 1));
  EXPECT_EQ(WaitForObject(reader.get(), 0), kWaitObject0);
  EXPECT_EQ(WaitForObject(reader.get(), 0), kWaitObject0) << "a wait does not take the message";
  ASSERT_TRUE(Write(writer.get(), 4, 2));
  EXPECT_EQ(WaitForObject(writer.get(), 0), kWaitTimeout);
  EXPECT_FALSE(Write(writer.get(), 4, 3));
  EXPECT_EQ(LastError(), kErrorTimeout);
  std::uint8_t buffer[12];
  // The length may be left out by passing null.
  ASSERT_TRUE(ReadQueue(reader.get(), buffer, sizeof buffer, nullptr, 0));
  EXPECT_EQ(WaitForObject(writer.get(), 0), kWaitObject0);
}

TEST_F(QueueTest, WaitingReadIsWokenByAWrite) {
  UniqueHandle reader = Open(QueueEnd::Read);
  UniqueHandle writer = Open(QueueEnd::Write);
  std::uint8_t buffer[12] = {};
  std::uint32_t length = 0;
  bool read = false;
  std::thread waiting([&] { read = ReadQueue(reader.get(), buffer, sizeof buffer, &length, kInfinite); });
  while (BlockedThreadCount() < 1) std::this_thread::yield();
  // The loop above has seen the reader blocked, so this write has to wake it.
  ASSERT_TRUE(Write(writer.get(), 3, 9));
  waiting.join();
  EXPECT_TRUE(read);
  EXPECT_EQ(length, 3u);
  EXPECT_EQ(buffer[2], 9);
}

TEST_F(QueueTest, EndsComeAndGo) {
  // Runs the same story in both modes. With broken queues allowed, a write without a reader is
  // kept; otherwise it is refused and sent again once a reader is there. Either way exactly one
  // message is queued when the writer goes.
  for (const bool allowBroken : {true, false}) {
    UniqueHandle writer = Open(QueueEnd::Write, 4, 12, allowBroken);
    EXPECT_EQ(Write(writer.get(), 4, 1), allowBroken) << "no reader yet, allow broken " << allowBroken;
    if (!allowBroken) {
      EXPECT_EQ(LastError(), kErrorPipeNotConnected);
    }
    UniqueHandle reader = Open(QueueEnd::Read, 4, 12, allowBroken);
    if (!allowBroken) {
      ASSERT_TRUE(Write(writer.get(), 4, 1));
    }
    writer.reset();
    std::uint8_t buffer[12];
    std::uint32_t length = 0;
    // A message left by a writer that went away is still read.
    EXPECT_TRUE(ReadQueue(reader.get(), buffer, sizeof buffer, &length, 0));
    // Now the queue is empty and has no writer: an ordinary timeout when that is allowed, else the
    // error for a missing partner.
    EXPECT_FALSE(ReadQueue(reader.get(), buffer, sizeof buffer, &length, 0));
    EXPECT_EQ(LastError(), allowBroken ? kErrorTimeout : kErrorPipeNotConnected);
    // A writer that comes back is heard again.
    writer = Open(QueueEnd::Write, 4, 12, allowBroken);
    EXPECT_TRUE(Write(writer.get(), 4, 2));
    EXPECT_TRUE(ReadQueue(reader.get(), buffer, sizeof buffer, &length, 0));
  }
}

TEST_F(QueueTest, HandlesOfTheWrongEndOrKindFail) {
  UniqueHandle reader = Open(QueueEnd::Read);
  UniqueHandle writer = Open(QueueEnd::Write);
  UniqueHandle event(CreateEvent(u"MIRRORBOX_QUEUE_NAME", ResetMode::Auto, false));
  EXPECT_EQ(LastError(), kErrorSuccess) << "queues have a name space of their own";
  std::uint8_t buffer[12] = {};
  EXPECT_FALSE(ReadQueue(writer.get(), buffer, sizeof buffer, nullptr, 0));
  EXPECT_EQ(LastError(), kErrorInvalidHandle);
  EXPECT_FALSE(WriteQueue(reader.get(), buffer, 1, 0));
  EXPECT_FALSE(WriteQueue(event.get(), buffer, 1, 0));
  EXPECT_EQ(LastError(), kErrorInvalidHandle);
}

TEST_F(QueueTest, InvalidOptionsAreRefused) {
  struct Case {
    const char16_t* name;
    std::uint32_t count;
    std::uint32_t size;
  } cases[] = {{u"", 16, 12}, {u"Q", 0, 12}, {u"Q", 16, 0}, {u"Q", 5000, 12}, {u"Q", 16, 70000}};
  // Each row breaks one rule: no name, no messages, no message size, too many messages, too large
  // a message.
  for (const Case& c : cases) {
    QueueOptions options;
    options.maxMessages = c.count;
    options.maxMessageSize = c.size;
    EXPECT_EQ(CreateQueue(c.name, options), kNoHandle) << c.count << " x " << c.size;
    EXPECT_EQ(LastError(), kErrorInvalidParameter);
  }
  // Neither limit is refused as invalid here, but together they ask for 4096 x 65536 bytes, 256 MB
  // of messages, so the error is about memory.
  QueueOptions large;
  large.maxMessages = 4096;
  large.maxMessageSize = 65536;
  EXPECT_EQ(CreateQueue(u"TooLarge", large), kNoHandle);
  EXPECT_EQ(LastError(), kErrorNotEnoughMemory);
}

}  // namespace
}  // namespace kernel::testing
