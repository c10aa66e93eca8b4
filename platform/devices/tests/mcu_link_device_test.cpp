// "IRC1:" against a stand-in for the microcontroller simulator: what each write, control and read
// puts on the link, and how the device takes the answers, garbled ones among them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <numeric>
#include <thread>

#include "platform/devices/device.h"
#include "platform/devices/device_codes.h"
#include "platform/devices/tests/fake_mcu_peer.h"
#include "platform/devices/tests/unit_programs.h"
#include "platform/kernel/debug_log.h"
#include "platform/kernel/error.h"
#include "platform/kernel/scoped_test_unit.h"

namespace devices::testing {
namespace {

using mculink::LinkMessage;
using mculink::MessageKind;
using Bytes = std::vector<std::uint8_t>;

// Counts up from the seed and wraps after 255: Pattern(300, 7) reaches 0 again at index 249.
// Neighbouring bytes differ, so a lost or shifted byte shows in a comparison.
Bytes Pattern(std::size_t size, std::uint8_t seed) {
  Bytes bytes(size);
  std::iota(bytes.begin(), bytes.end(), seed);
  return bytes;
}

class McuLinkDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The unit comes first because the peer listens at an endpoint of that unit; the peer comes
    // before the device so that something answers there when it is opened.
    ASSERT_TRUE(unit_.ok());
    peer_ = std::make_unique<FakeMcuPeer>();
    ASSERT_TRUE(peer_->listening());
    link_.reset(OpenDevice(kMcuLinkDevice));
    ASSERT_TRUE(link_);
  }

  bool Write(const Bytes& bytes) {
    std::uint32_t written = 0;
    const bool done = WriteDevice(link_.get(), bytes.data(), static_cast<std::uint32_t>(bytes.size()), &written);
    // A failed write must also report 0 bytes, so the callers need not check the count.
    EXPECT_EQ(written, done ? bytes.size() : 0u);
    return done;
  }

  // Members go in reverse order: the device handle is closed first, then the peer stops, and the
  // unit they both depend on goes last.
  kernel::ScopedTestUnit unit_;
  std::unique_ptr<FakeMcuPeer> peer_;
  UniqueDevice link_;
};

TEST_F(McuLinkDeviceTest, EachWriteIsOneMessageOfExactlyItsBytesWithTheSender) {
  const Bytes writes[] = {
      {0x34, 0x01}, {0xF1}, Pattern(131, 0xA1), Pattern(300, 7), Pattern(mculink::kMaxPayloadBytes, 3)};
  for (const Bytes& bytes : writes) ASSERT_TRUE(Write(bytes));
  const auto messages = peer_->AwaitMessages(std::size(writes));
  ASSERT_EQ(messages.size(), std::size(writes));
  for (std::size_t i = 0; i < messages.size(); ++i) {
    EXPECT_EQ(messages[i].kind, MessageKind::Write);
    EXPECT_EQ(messages[i].payload, writes[i]) << "write " << i;
    EXPECT_EQ(messages[i].sender, kernel::ProgramName());
    EXPECT_EQ(messages[i].pid, static_cast<std::uint32_t>(::getpid()));
  }
}

TEST_F(McuLinkDeviceTest, AnEmptyWriteSendsNothingAndAnOverlongOneIsRefused) {
  // Starts at 9 so that the 0 below must have been set by the call.
  std::uint32_t written = 9;
  EXPECT_TRUE(WriteDevice(link_.get(), nullptr, 0, &written));
  EXPECT_EQ(written, 0u);
  EXPECT_FALSE(Write(Bytes(mculink::kMaxPayloadBytes + 1)));
  EXPECT_EQ(kernel::LastError(), kernel::kErrorInvalidParameter);
  // A good write after the two that must send nothing. Messages keep their order, so if either had
  // put something on the link, it would stand at messages[0] in place of these bytes.
  ASSERT_TRUE(Write({0xF3, 0x00}));
  const auto messages = peer_->AwaitMessages(1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].payload, (Bytes{0xF3, 0x00}));
}

TEST_F(McuLinkDeviceTest, AProgramsTwoWritesAreTwoMessagesWithItsNameAndId) {
  const kernel::ProcessInfo program = StartProgram("Setting.exe", "write,34 01,08 FF");
  EXPECT_EQ(AwaitExit(program), 0u);
  const auto messages = peer_->AwaitMessages(2);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].payload, (Bytes{0x34, 0x01}));
  EXPECT_EQ(messages[1].payload, (Bytes{0x08, 0xFF}));
  for (const LinkMessage& message : messages) {
    EXPECT_EQ(message.sender, "Setting");
    // The id is that of the started program, not of this test, although both write to the same
    // peer.
    EXPECT_EQ(message.pid, program.processId);
  }
}

TEST_F(McuLinkDeviceTest, WritesOfTwoThreadsOnOneHandleArriveWhole) {
  // The programs write from their window and redraw threads to one handle without a lock.
  constexpr int kEach = 200;
  auto writer = [&](std::uint8_t seed) {
    // The lengths run from 40 to 89 and start over, while the bytes are all the thread's seed.
    // Length and content together tell which write a message came from.
    for (int i = 0; i < kEach; ++i) EXPECT_TRUE(Write(Bytes(40 + i % 50, seed)));
  };
  std::jthread first(writer, std::uint8_t{0x11});
  std::jthread second(writer, std::uint8_t{0x22});
  first.join();
  second.join();
  const auto messages = peer_->AwaitMessages(2 * kEach);
  ASSERT_EQ(messages.size(), 2u * kEach);
  int counts[2] = {0, 0};
  for (const LinkMessage& message : messages) {
    ASSERT_FALSE(message.payload.empty());
    const std::uint8_t seed = message.payload[0];
    ASSERT_TRUE(seed == 0x11 || seed == 0x22);
    // counts[0] is for seed 0x11 and counts[1] for 0x22. The n-th message of a seed, from 0, must
    // be 40 + n % 50 bytes long: number 49 has 89 bytes and number 50 has 40 again. The threads
    // may interleave in any way, but each one's own order must hold.
    EXPECT_EQ(message.payload, Bytes(40 + counts[seed == 0x22]++ % 50, seed)) << "in order and unmixed";
  }
}

TEST_F(McuLinkDeviceTest, AControlCarriesItsCodeInputAndRoomAndTakesTheAnswer) {
  struct Case {
    const char* what;
    FakeMcuPeer::Answer answer;
    bool done;
    std::uint32_t error;  // when not done
    Bytes output;         // when done
  } cases[] = {
      {"done without output", [](const LinkMessage& c) { return std::vector<Message>{Reply(c, 0)}; }, true, 0, {}},
      {"done with output",
       [](const LinkMessage& c) {
         return std::vector<Message>{Reply(c, 0, {1, 2, 3, 4})};
       },
       true,
       0,
       {1, 2, 3, 4}},
      {"refused",
       [](const LinkMessage& c) { return std::vector<Message>{Reply(c, kernel::kErrorInvalidParameter)}; },
       false,
       kernel::kErrorInvalidParameter,
       {}},
      {"an answer to an earlier control first",
       [](const LinkMessage& c) {
         // The same control with the number before it, so its reply looks like a late one. Its
         // output {9} must not reach the caller, who gets {5}.
         LinkMessage stale = c;
         stale.sequence = c.sequence - 1;
         return std::vector<Message>{Reply(stale, 0, {9}), Reply(c, 0, {5})};
       },
       true,
       0,
       {5}},
      {"a garbled message first",
       [](const LinkMessage& c) {
         // Three bytes are fewer than the 20 of a header, so this cannot be decoded. The device
         // has to drop it and go on waiting for the real reply.
         return std::vector<Message>{Message{2, 0, 0}, Reply(c, 0)};
       },
       true,
       0,
       {}},
      {"more output than the buffer holds",
       [](const LinkMessage& c) { return std::vector<Message>{Reply(c, 0, Bytes(c.capacity + 1, 0xEE))}; },
       false,
       kernel::kErrorInsufficientBuffer,
       {}},
  };
  // The peer keeps its messages from case to case, so the n-th case waits for n of them and looks
  // at the last.
  std::size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    peer_->AnswerControlsWith(c.answer);
    const Bytes input = {0xAB, 0xCD};
    // These eight bytes reach the peer as the control's capacity; the last case answers with one
    // more, nine.
    std::uint8_t output[8] = {};
    // Starts at 99 so that the 0 expected after a failure must have been set by the call.
    std::uint32_t returned = 99;
    const bool done =
        DeviceControl(link_.get(), kMcuLinkStartFrames, input.data(), 2, output, sizeof output, &returned);
    EXPECT_EQ(done, c.done);
    if (done) {
      EXPECT_EQ(Bytes(output, output + returned), c.output);
    } else {
      EXPECT_EQ(kernel::LastError(), c.error);
      EXPECT_EQ(returned, 0u);
    }
    const auto messages = peer_->AwaitMessages(++sent);
    ASSERT_EQ(messages.size(), sent);
    EXPECT_EQ(messages.back().kind, MessageKind::Control);
    EXPECT_EQ(messages.back().code, kMcuLinkStartFrames);
    EXPECT_EQ(messages.back().capacity, sizeof output);
    EXPECT_EQ(messages.back().payload, input);
  }
  // The two cases with a stray message first end like ordinary successes, so the log is where the
  // dropping itself shows.
  EXPECT_FALSE(UnitLogLinesWith("IRC1: dropped a garbled message from the microcontroller").empty());
  EXPECT_FALSE(UnitLogLinesWith("IRC1: dropped an answer to an earlier control").empty());
}

TEST_F(McuLinkDeviceTest, ReadsTakeWhatTheSimulatorSentAcrossItsMessages) {
  std::uint8_t buffer[4] = {};
  std::uint32_t read = 99;
  ASSERT_TRUE(ReadDevice(link_.get(), buffer, sizeof buffer, &read));
  EXPECT_EQ(read, 0u) << "nothing sent yet: a read does not wait";

  // A send of the stand-in is in the device's socket when it returns; bytes that come while a
  // control waits for its answer are kept for the reads; a garbled message is dropped.
  peer_->SendToDevice(Data({1, 2}));
  // Lies between two good messages, to show that dropping it costs neither of them.
  peer_->SendToDevice(Message{0x04, 0x01});
  // The data goes out ahead of the reply, so the device meets it while it still waits for the
  // answer.
  peer_->AnswerControlsWith([](const LinkMessage& c) { return std::vector<Message>{Data({3, 4}), Reply(c, 0)}; });
  ASSERT_TRUE(DeviceControl(link_.get(), kMcuLinkStartFrames, nullptr, 0, nullptr, 0, nullptr));
  peer_->SendToDevice(Data({5}));

  ASSERT_TRUE(ReadDevice(link_.get(), buffer, sizeof buffer, &read));
  // One read joins {1, 2} and {3, 4} to fill its four bytes. The 5 does not fit and stays for the
  // next read, which returns that single byte without waiting for more.
  EXPECT_EQ(Bytes(buffer, buffer + read), (Bytes{1, 2, 3, 4}));
  ASSERT_TRUE(ReadDevice(link_.get(), buffer, sizeof buffer, &read));
  EXPECT_EQ(Bytes(buffer, buffer + read), (Bytes{5}));
  ASSERT_TRUE(ReadDevice(link_.get(), buffer, sizeof buffer, &read));
  EXPECT_EQ(read, 0u);
  EXPECT_FALSE(
      UnitLogLinesWith("IRC1: dropped a garbled message from the microcontroller: a message of 2 bytes").empty());
}

TEST_F(McuLinkDeviceTest, AWriteReachesASimulatorStartedAnewAndFailsWhileNoneRuns) {
  ASSERT_TRUE(Write({0x08, 0x10}));
  // Makes sure the first peer has taken the write, and so had a connection, before it goes away.
  peer_->AwaitMessages(1);
  // Closes the listener and the connections, which leaves the device with a dead link and nobody
  // to connect to.
  peer_.reset();
  EXPECT_FALSE(Write({0x08, 0x0B}));
  // The two directions fail with different codes: a write finds no one to connect to, a read
  // reports the broken link.
  EXPECT_EQ(kernel::LastError(), kernel::kErrorPipeNotConnected);
  std::uint8_t buffer[4];
  std::uint32_t read = 0;
  EXPECT_FALSE(ReadDevice(link_.get(), buffer, sizeof buffer, &read));
  EXPECT_EQ(kernel::LastError(), kernel::kErrorBrokenPipe);

  // Listens at the same path, where the first peer left its socket file. The handle in link_ stays
  // the one opened in SetUp, so the device itself has to connect again.
  peer_ = std::make_unique<FakeMcuPeer>();
  ASSERT_TRUE(peer_->listening());
  ASSERT_TRUE(Write({0xFE, 0x12}));
  const auto messages = peer_->AwaitMessages(1);
  // The new peer starts without messages. Exactly one shows that the write refused meanwhile was
  // not kept and sent later.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].payload, (Bytes{0xFE, 0x12}));
}

}  // namespace
}  // namespace devices::testing
