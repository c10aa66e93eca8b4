// "COM3:" on a pseudo-terminal, as BlueTooth uses it against the module's simulator: the test holds
// the master end, the port is the slave named by the unit setting.
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/devices/device.h"
#include "platform/devices/serial_port.h"
#include "platform/devices/tests/unit_programs.h"
#include "platform/fs/registry.h"
#include "platform/fs/utf.h"
#include "platform/kernel/error.h"
#include "platform/kernel/scoped_test_unit.h"

namespace devices::testing {
namespace {

// Gives each test its own unit and its own pseudo-terminal. The test plays the peer on master_,
// while OpenDevice finds the slave through the registry value that SetUp writes, so a port can be
// opened only after SetUp has run.
class SerialPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(unit_.ok());
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    termios raw{};
    ASSERT_EQ(tcgetattr(master_, &raw), 0);
    // Without raw mode the terminal layer could echo bytes, translate "\r\n" or hold input back
    // until a line is complete, and the byte-exact comparisons would fail.
    cfmakeraw(&raw);
    ASSERT_EQ(tcsetattr(master_, TCSANOW, &raw), 0);
    NamePort(ptsname(master_));
  }
  void TearDown() override {
    if (master_ >= 0) close(master_);
  }

  // Writes into the unit's registry, so the unit must be up. A failed ASSERT here leaves only this
  // function; the caller runs on with the failure recorded.
  static void NamePort(const std::string& host) {
    auto key = fs::RegistryKey::Create(kSerialPortKey);
    ASSERT_TRUE(key);
    ASSERT_EQ(key->WriteString(kSerialPortHostDevice, fs::ToUtf16(host)), fs::RegResult::Ok);
  }

  // The port set up as the module link sets it.
  static DeviceHandle OpenConfigured(std::uint32_t baud = 115200) {
    const DeviceHandle port = OpenDevice(kSerialDevice);
    EXPECT_NE(port, kInvalidDevice);
    PortSettings settings;
    EXPECT_TRUE(GetPortSettings(port, &settings));
    settings.BaudRate = baud;
    EXPECT_TRUE(SetPortSettings(port, settings));
    // These values make a read return at once with whatever is waiting, even nothing.
    PortTimeouts atOnce{kMaxTimeout, 0, 0, 0, 0};
    EXPECT_TRUE(SetPortTimeouts(port, atOnce));
    return port;
  }

  // What the master end reads within the bound, until `bytes` have come.
  std::string MasterReads(std::size_t bytes) {
    std::string got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kMustHappenMs);
    while (got.size() < bytes && std::chrono::steady_clock::now() < end) {
      // Polling for at most a second at a time brings the loop back to its deadline even when the
      // peer stays silent.
      pollfd in{master_, POLLIN, 0};
      if (poll(&in, 1, 1000) <= 0) continue;
      char chunk[4096];
      const ssize_t n = read(master_, chunk, sizeof chunk);
      if (n > 0) got.append(chunk, static_cast<std::size_t>(n));
    }
    return got;
  }

  // Both ends of a pseudo-terminal share one set of terminal settings, so the speed the port sets
  // on the slave can be read here.
  speed_t MasterSpeed() const {
    termios tio{};
    EXPECT_EQ(tcgetattr(master_, &tio), 0);
    return cfgetospeed(&tio);
  }

  // -1 means there is nothing to close; a test that closes the master itself must put it back to
  // -1.
  int master_ = -1;

 private:
  // Constructed before SetUp and destroyed after TearDown, so the unit outlasts the master
  // descriptor.
  kernel::ScopedTestUnit unit_;
};

TEST_F(SerialPortTest, ASecondOpenFailsWhileTheFirstWorksOnAndAfterItsCloseTheNextOpenWorks) {
  UniqueDevice first(OpenConfigured());
  ASSERT_TRUE(first);
  // The refused open must not disturb the first handle, which the write below then proves.
  EXPECT_EQ(OpenDevice(kSerialDevice), kInvalidDevice);
  EXPECT_EQ(kernel::LastError(), kernel::kErrorAccessDenied);
  std::uint32_t written = 0;
  ASSERT_TRUE(WriteDevice(first.get(), "so\r\n", 4, &written));
  EXPECT_EQ(written, 4u);
  EXPECT_EQ(MasterReads(4), "so\r\n");
  // Closing has to come before the next open, as the port admits one holder at a time.
  first.reset();
  UniqueDevice again(OpenDevice(kSerialDevice));
  EXPECT_TRUE(again);
}

TEST_F(SerialPortTest, AMissingSettingOrHostDeviceFailsTheOpen) {
  // Replaces the valid name from SetUp. A name that leads nowhere and a missing name give the same
  // error, so callers cannot tell them apart.
  NamePort("/nonexistent/tty-of-no-module");
  EXPECT_EQ(OpenDevice(kSerialDevice), kInvalidDevice);
  EXPECT_EQ(kernel::LastError(), kernel::kErrorFileNotFound);
  auto key = fs::RegistryKey::Open(kSerialPortKey);
  ASSERT_TRUE(key);
  key->DeleteValue(kSerialPortHostDevice);
  EXPECT_EQ(OpenDevice(kSerialDevice), kInvalidDevice);
  EXPECT_EQ(kernel::LastError(), kernel::kErrorFileNotFound);
}

TEST_F(SerialPortTest, ThePeerReadsTheBaudSetAlsoAfterAChangeOnTheOpenPort) {
  UniqueDevice port(OpenConfigured(115200));
  EXPECT_EQ(MasterSpeed(), static_cast<speed_t>(B115200));
  PortSettings settings;
  ASSERT_TRUE(GetPortSettings(port.get(), &settings));
  EXPECT_EQ(settings.BaudRate, 115200u);
  EXPECT_EQ(settings.ByteSize, 8);
  EXPECT_EQ(settings.Parity, kNoParity);
  EXPECT_EQ(settings.StopBits, kOneStopBit);
  EXPECT_FALSE(settings.OutX);
  EXPECT_FALSE(settings.InX);
  settings.BaudRate = 19200;
  ASSERT_TRUE(SetPortSettings(port.get(), settings));
  EXPECT_EQ(MasterSpeed(), static_cast<speed_t>(B19200));
  // 12345 is not a standard terminal speed. The refusal must also leave the line as it was, so the
  // master still sees 19200 afterwards.
  settings.BaudRate = 12345;
  EXPECT_FALSE(SetPortSettings(port.get(), settings));
  EXPECT_EQ(kernel::LastError(), kernel::kErrorInvalidParameter);
  EXPECT_EQ(MasterSpeed(), static_cast<speed_t>(B19200));
}

// Only the round trip is checked here: what was set is what is read back.
TEST_F(SerialPortTest, QueueSizesAndTimeoutsAreRecorded) {
  UniqueDevice port(OpenConfigured());
  ASSERT_TRUE(SetPortQueues(port.get(), 1024, 1024));
  std::uint32_t in = 0, out = 0;
  ASSERT_TRUE(GetPortQueues(port.get(), &in, &out));
  EXPECT_EQ(in, 1024u);
  EXPECT_EQ(out, 1024u);
  const PortTimeouts link{100, 1, 100, 0, 0};
  ASSERT_TRUE(SetPortTimeouts(port.get(), link));
  PortTimeouts back;
  ASSERT_TRUE(GetPortTimeouts(port.get(), &back));
  EXPECT_EQ(back.ReadInterval, 100u);
  EXPECT_EQ(back.ReadTotalMultiplier, 1u);
  EXPECT_EQ(back.ReadTotalConstant, 100u);
}

TEST_F(SerialPortTest, TheWaitingCountReadsOfAtMostNAndPurge) {
  UniqueDevice port(OpenConfigured());
  ASSERT_EQ(write(master_, "PFree:5\r\n", 9), 9);
  // The wait returns once something has arrived, which need not be all nine bytes yet.
  std::uint32_t events = 0;
  ASSERT_TRUE(SetPortEventMask(port.get(), kEventRxChar));
  ASSERT_TRUE(WaitPortEvent(port.get(), &events));
  EXPECT_EQ(events, kEventRxChar);
  PortStatus status;
  // Starts at 1 so that the 0 expected later shows the call has written it.
  std::uint32_t errors = 1;
  // The bytes of one write may reach the slave in pieces: wait for the rest with the link's time-outs.
  const PortTimeouts link{100, 1, 100, 0, 0};
  ASSERT_TRUE(SetPortTimeouts(port.get(), link));
  char buffer[16] = {};
  std::uint32_t got = 0;
  // Taking 4 of the 9 bytes leaves "e:5\r\n", the 5 that InQueue must report.
  ASSERT_TRUE(ReadDevice(port.get(), buffer, 4, &got));
  EXPECT_EQ(std::string(buffer, got), "PFre");
  ASSERT_TRUE(ClearPortError(port.get(), &errors, &status));
  EXPECT_EQ(errors, 0u);
  EXPECT_EQ(status.InQueue, 5u);
  ASSERT_TRUE(PurgePort(port.get(), kPurgeRxClear | kPurgeTxClear));
  ASSERT_TRUE(ClearPortError(port.get(), &errors, &status));
  EXPECT_EQ(status.InQueue, 0u);
  // With nothing waiting, a read with the "at once" time-outs returns at once with nothing.
  const PortTimeouts atOnce{kMaxTimeout, 0, 0, 0, 0};
  ASSERT_TRUE(SetPortTimeouts(port.get(), atOnce));
  ASSERT_TRUE(ReadDevice(port.get(), buffer, sizeof buffer, &got));
  EXPECT_EQ(got, 0u);
}

// A notice written just before the port's close (which clears its output) reaches the peer: what a
// write gave the pseudo-terminal is the peer's already.
TEST_F(SerialPortTest, AnOutputPurgeAndCloseRightAfterAWriteLeaveItsBytesWithThePeer) {
  // Losing the bytes would depend on timing, so one good round would prove little.
  for (int round = 0; round < 20; ++round) {
    const DeviceHandle port = OpenConfigured();
    // The length is given because it counts the control byte: 3 for "h#\x01", 6 for "notice" and 2
    // for the line end make 11.
    ASSERT_TRUE(WriteDevice(port, "h#\x01notice\r\n", 11, nullptr));
    ASSERT_TRUE(PurgePort(port, kPurgeTxAbort | kPurgeRxAbort | kPurgeTxClear | kPurgeRxClear));
    ASSERT_TRUE(CloseDevice(port));
    // Waiting for the bytes in each round also empties the master, so nothing carries over into
    // the next comparison.
    ASSERT_EQ(MasterReads(11), std::string("h#\x01notice\r\n", 11)) << "round " << round;
  }
}

TEST_F(SerialPortTest, TransmitEmptyIsReportedOnceAWriteIsTaken) {
  UniqueDevice port(OpenConfigured());
  // The mask is set before the write and the wait begins after it, so the event must be kept until
  // somebody asks for it.
  ASSERT_TRUE(SetPortEventMask(port.get(), kEventTxEmpty));
  ASSERT_TRUE(WriteDevice(port.get(), "qa\r\n", 4, nullptr));
  std::uint32_t events = 0;
  ASSERT_TRUE(WaitPortEvent(port.get(), &events));
  EXPECT_EQ(events, kEventTxEmpty);
}

TEST_F(SerialPortTest, ABlockingWaitEndsWhenAnotherThreadChangesTheMaskOrClosesThePort) {
  struct Case {
    const char* how;
    bool close;
  } cases[] = {{"mask change", false}, {"close", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const DeviceHandle port = OpenConfigured();
    ASSERT_TRUE(SetPortEventMask(port, kEventRxChar | kEventCts | kEventDsr));
    bool result = !c.close;
    std::uint32_t events = 0xFF, error = 0;
    std::thread waiter([&] {
      result = WaitPortEvent(port, &events);
      // Read on the waiter's own thread straight after the call, before anything else can change
      // it.
      error = kernel::LastError();
    });
    // Either the waiter is already blocked, or it starts after the change: both must end it.
    if (c.close) {
      CloseDevice(port);
    } else {
      SetPortEventMask(port, 0);
    }
    // The waiter writes result, events and error without a lock; they may be read only after the
    // join.
    waiter.join();
    if (c.close) {
      EXPECT_FALSE(result);
    } else {
      // Blocked before the change: true with no event; begun after it: the empty mask fails.
      EXPECT_TRUE(result ? events == 0u : error == kernel::kErrorInvalidParameter);
      // Only the mask case still has an open port here; the other case closed it to end the wait.
      CloseDevice(port);
    }
  }
}

TEST_F(SerialPortTest, FourThreadsWritingFiveHundredLinesEachNeverInterleave) {
  UniqueDevice port(OpenConfigured());
  constexpr int kThreads = 4, kLines = 500;
  std::string expectedTail = "0123456789abcdefghijklmnopqrstuvwxyz0123456789";
  std::size_t total = 0;
  for (int t = 0; t < kThreads; ++t) {
    // Builds the same text as the writers do; if the two differ in length, MasterReads waits for
    // the wrong total. A line is 51 characters plus the digits of its number, so a thread sends
    // 26890 bytes and all four send 107560.
    for (int i = 0; i < kLines; ++i) total += (std::to_string(t) + ":" + std::to_string(i) + ":" + expectedTail + "\r\n").size();
  }
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([&, t] {
      for (int i = 0; i < kLines; ++i) {
        const std::string line = std::to_string(t) + ":" + std::to_string(i) + ":" + expectedTail + "\r\n";
        WriteDevice(port.get(), line.data(), static_cast<std::uint32_t>(line.size()), nullptr);
      }
    });
  }
  // Reading comes before the joins because the writers may send more than the pseudo-terminal
  // buffers, and would then block until the master takes some.
  const std::string got = MasterReads(total);
  for (std::thread& w : writers) w.join();
  ASSERT_EQ(got.size(), total);
  // A thread not seen before starts at 0 through operator[], which is the number of its first
  // line.
  std::map<int, int> nextOf;
  std::size_t start = 0;
  while (start < got.size()) {
    const std::size_t end = got.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    const std::string line = got.substr(start, end - start);
    const std::size_t a = line.find(':'), b = line.find(':', a + 1);
    ASSERT_NE(b, std::string::npos) << line;
    const int t = std::atoi(line.substr(0, a).c_str()), i = std::atoi(line.substr(a + 1, b - a - 1).c_str());
    EXPECT_EQ(line.substr(b + 1), expectedTail) << line;
    EXPECT_EQ(i, nextOf[t]++) << line;  // each writer's lines in its order, none torn
    start = end + 2;
  }
}

// Counts the processor time of one thread, not elapsed time, so a blocked thread barely adds to
// it. The thread must not have been joined yet, or its handle is no longer valid.
double ThreadCpuMs(pthread_t thread) {
  clockid_t clock;
  pthread_getcpuclockid(thread, &clock);
  timespec ts{};
  clock_gettime(clock, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

TEST_F(SerialPortTest, AfterTheFarEndHungUpAWaitingReaderUsesNoProcessor) {
  UniqueDevice port(OpenConfigured());
  ASSERT_TRUE(SetPortEventMask(port.get(), kEventRxChar | kEventCts | kEventDsr));
  close(master_);
  // The descriptor is closed already; without this TearDown would close the same number again.
  master_ = -1;
  std::uint32_t events = 0xFF;
  bool result = false;
  std::thread waiter([&] { result = WaitPortEvent(port.get(), &events); });
  // A measurement, not a synchronisation: a reader that spun would take most of this time.
  const double before = ThreadCpuMs(waiter.native_handle());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // Taken before the mask change and the join, so that it covers just the waiting.
  const double used = ThreadCpuMs(waiter.native_handle()) - before;
  // The hang-up does not end the wait; the change of mask does, giving true with no events.
  SetPortEventMask(port.get(), 0);
  waiter.join();
  // 30 ms is a tenth of the time slept: room for start-up, far below what a spinning thread uses.
  EXPECT_LT(used, 30.0);
  EXPECT_TRUE(result);
  EXPECT_EQ(events, 0u);
  // Exactly one line, so the hang-up is not logged again while the wait goes on.
  EXPECT_EQ(UnitLogLinesWith("hung up").size(), 1u);
}

}  // namespace
}  // namespace devices::testing
