// BlueTooth's start-up against the module simulator, on the unit clock the test drives: the
// handshake's lines and their repeats, the module's status replies, a pending upgrade.
#include <atomic>
#include <fstream>
#include <sstream>

#include "bluetooth/bluetooth_shell.h"
#include "bluetooth/bt_state.h"
#include "bluetooth/bt_timers.h"
#include "bluetooth/module/module_link.h"
#include "framework/bt_queue.h"
#include "framework/tests/shell_fixture.h"
#include "platform/devices/serial_port.h"
#include "platform/fs/registry.h"
#include "platform/fs/unit_layout.h"
#include "platform/kernel/unit.h"
#include "platform/win/timers.h"
#include "sim/btmodule/simulator.h"

namespace bluetooth {
namespace {

using shell_testing::ShellTest;

std::atomic<std::uint32_t> timerThread{0};

void RecordingTimerHook(std::uint32_t id) {
  timerThread = kernel::CurrentThreadId();
  OnTimerMessage(id);
  shell_testing::hooks::OnTimerMessage(id);
}

class HandshakeTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ResetBtState();
    std::string problem;
    ASSERT_TRUE(module_.Start({.listenBaud = 115200, .controlEndpoint = false, .phone = {}}, &problem)) << problem;
    auto key = fs::RegistryKey::Create(devices::kSerialPortKey);
    ASSERT_TRUE(key);
    key->WriteString(devices::kSerialPortHostDevice, fs::ToUtf16(module_.PortPath()));
    program_ = BLUETOOTH_SHELL;
    program_.Hooks.OnTimerMessage = RecordingTimerHook;
    kernel::TakeOverClock();
  }

  void TearDown() override {
    // A thread may sleep on the driven clock (the 20 ms after SP): it goes on in host time now.
    kernel::ReleaseClock();
    StopShell();
    StopModuleLink();
    module_.Stop();
    ShellTest::TearDown();
  }

  std::vector<std::string> Lines() { return module_.ReceivedLines(); }

  // Moves the unit clock on a millisecond at a time until `holds`. Before each step the simulator
  // has read every byte the program wrote, so the time it logs for a line is the time it was sent,
  // and the program has handled every byte the simulator wrote, so a reply is handled at the time
  // it came and never after a repeat timer of the program sent its line again. The one exception:
  // the program's receive thread sleeps on the unit clock (the 20 ms after SP) with bytes still
  // unhandled; the clock then moves on. Returns the milliseconds it took; a wait that is not over
  // within kMustHappen fails the test with what it saw.
  std::uint32_t Advance(const std::function<bool()>& holds, std::uint32_t limitMs = 20000) {
    std::uint32_t advanced = 0;
    while (!holds() && advanced < limitMs) {
      if (!WaitUntilTaken(advanced)) return advanced;
      kernel::AdvanceClock(1);
      ++advanced;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return advanced;
  }

  // Until the simulator and the program have each taken what the other sent (see Advance).
  bool WaitUntilTaken(std::uint32_t advanced) {
    const auto bound = std::chrono::steady_clock::now() + shell_testing::kMustHappen;
    for (;;) {
      const bool pending = module_.InputPending();
      const std::uint64_t sent = module_.BytesSent();
      const std::uint64_t handled = ModuleLinkBytesHandled();
      const bool asleep = kernel::ThreadIsBlocked(ModuleLinkThreadId());
      // The window thread writes a repeated step from its timer: it must have taken a timer that
      // fell due before the clock moves on, or the line goes out late.
      const bool idle = kernel::ThreadIsBlocked(WindowThreadId());
      if (!pending && (handled == sent || asleep) && idle) return true;
      if (std::chrono::steady_clock::now() >= bound) {
        ADD_FAILURE() << "after " << advanced << " ms of the unit clock: the simulator "
                      << (pending ? "had not read" : "had read") << " the program's bytes; the program had handled "
                      << handled << " of the " << sent << " bytes sent, its receive thread "
                      << (asleep ? "blocked in a wait of the unit" : "not blocked in one") << ", its window thread "
                      << (idle ? "waiting for messages" : "not waiting");
        return false;
      }
      std::this_thread::yield();
    }
  }

  // The same until the module has received `count` lines.
  std::uint32_t AdvanceUntilLines(std::size_t count) {
    return Advance([&] { return Lines().size() >= count; });
  }

  // Until the handshake is done: `count` lines came and the program is back at step 0. The module's
  // SO has by then stopped the timer that repeats the "so", however soon it came.
  void AdvanceUntilConfigured(std::size_t count) {
    Advance([&] { return Lines().size() >= count && Bt().InitStep == 0; });
    EXPECT_EQ(win::WindowTimerPeriod(Window(), TIMER_START_HANDSHAKE), std::nullopt)
        << "the timer that repeats the so is still armed after the handshake";
  }

  // The unit times of the lines received, from the simulator's log.
  std::vector<std::pair<std::uint64_t, std::string>> TimedLines() {
    std::ifstream log(fs::RunFilePath("bt-module.log"));
    std::vector<std::pair<std::uint64_t, std::string>> lines;
    for (std::string line; std::getline(log, line);) {
      std::istringstream in(line);
      std::uint64_t time = 0;
      std::string what, text;
      in >> time >> what;
      std::getline(in, text);
      if (what == "recv") lines.emplace_back(time, text.substr(1));
    }
    return lines;
  }

  // The simulator's whole log (each line sent and received, with its unit time), for a failure.
  static std::string ModuleLog() {
    std::ifstream log(fs::RunFilePath("bt-module.log"));
    std::ostringstream text;
    text << log.rdbuf();
    return text.str();
  }

  // The messages BlueTooth posted on "BLUETOOTH_QUEUE_NAME".
  std::vector<LauncherCommand> QueueMessages() {
    if (reader_ == kernel::kNoHandle) reader_ = OpenBtQueue(kernel::QueueEnd::Read);
    std::vector<LauncherCommand> messages;
    LauncherCommand command{};
    std::uint32_t length = 0;
    while (kernel::ReadQueue(reader_, &command, sizeof command, &length, 0)) messages.push_back(command);
    return messages;
  }

  sim::btmodule::BtModuleSimulator module_;
  kernel::Handle reader_ = kernel::kNoHandle;
};

const std::vector<std::string> kHandshake = {"so", "snQLM604", "sv1", "sp2947", "qf", "qa", "ss0101"};

TEST_F(HandshakeTest, TheLinesGoOutInOrderWithQf20msAfterSpAndTheVersionAndAddressReachTheLauncher) {
  sim::btmodule::ModuleIdentity identity;
  identity.version = "ABCDEFGHIJKLM";  // 13 characters: cut to 12
  const std::uint8_t address[6] = {0x0D, 0x0A, 0x33, 0x0D, 0x0A, 0x00};
  std::memcpy(identity.address, address, 6);
  module_.SetIdentity(identity);
  reader_ = OpenBtQueue(kernel::QueueEnd::Read);
  StartShell();
  AdvanceUntilConfigured(kHandshake.size());
  EXPECT_EQ(Lines(), kHandshake) << "the module's log:\n" << ModuleLog();
  const auto timed = TimedLines();
  ASSERT_GE(timed.size(), 5u);
  EXPECT_EQ(timed[3].second, "sp2947");
  EXPECT_GE(timed[4].first - timed[3].first, 20u) << "qf follows SP by 20 ms";

  const LauncherCommand& version = Map().Command;
  EXPECT_EQ(version.Code, 0x304u);
  const std::u16string expected = u"ABCDEFGHIJKL-A02";
  EXPECT_EQ(version.Param0, expected.size() * 2);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(version.Data), expected.size()), expected);

  const auto messages = QueueMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Code, 0x309u);
  EXPECT_EQ(messages[0].Param0, 6);
  EXPECT_EQ(std::memcmp(messages[0].Data, address, 6), 0) << "all six bytes, 0D 0A among them";
  EXPECT_EQ(std::memcmp(Bt().Status.LocalAddress, address, 6), 0);
}

TEST_F(HandshakeTest, ASilentModuleGetsSoEveryTwoSecondsOnTheWindowThread) {
  module_.SetSilent(true);
  StartShell();
  // The clock stood still through the start-up: timer 33 was armed at this time.
  const std::uint64_t armed = kernel::UnitMilliseconds();
  AdvanceUntilLines(2);
  const std::uint64_t second = kernel::UnitMilliseconds() - armed;
  AdvanceUntilLines(3);
  const std::uint64_t third = kernel::UnitMilliseconds() - armed;
  // Never earlier than the period; later only by the time the simulator takes to read a line.
  EXPECT_GE(second, 2000u);
  EXPECT_LT(second, 3000u);
  EXPECT_GE(third, 4000u);
  EXPECT_LT(third, 5000u);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"so", "so", "so"}));
  EXPECT_NE(timerThread.load(), 0u);
  EXPECT_NE(timerThread.load(), kernel::CurrentThreadId());
}

TEST_F(HandshakeTest, EachStepIsRepeatedEverySecondUntilAnsweredAndALaterSoRestartsAtStepOne) {
  module_.DropReply(2);  // the SN reply
  StartShell();
  AdvanceUntilConfigured(kHandshake.size() + 1);
  std::vector<std::string> expected = kHandshake;
  expected.insert(expected.begin() + 2, "snQLM604");
  EXPECT_EQ(Lines(), expected);
  const auto timed = TimedLines();
  ASSERT_GE(timed.size(), 3u);
  EXPECT_GE(timed[2].first - timed[1].first, 990u) << "the step is repeated after a second";
  // An SO of the module later starts the sequence again at its first step.
  module_.SendBytes("SO\r\n");
  AdvanceUntilConfigured(expected.size() + kHandshake.size() - 1);
  const std::vector<std::string> all = Lines();
  const std::vector<std::string> again(all.begin() + static_cast<std::ptrdiff_t>(expected.size()), all.end());
  EXPECT_EQ(again, std::vector<std::string>(kHandshake.begin() + 1, kHandshake.end()));
}

TEST_F(HandshakeTest, PFreeDRestartsTheHandshakeTwoSecondsLaterAndReportsTheHidLinkDownOncePerRun) {
  reader_ = OpenBtQueue(kernel::QueueEnd::Read);
  StartShell();
  AdvanceUntilConfigured(kHandshake.size());
  QueueMessages();
  for (int reset = 0; reset < 2; ++reset) {
    SCOPED_TRACE(reset);
    const std::size_t before = Lines().size();
    module_.SendBytes("PFreeD\r\n");
    const std::uint32_t took = AdvanceUntilLines(before + 1);
    EXPECT_GE(took, 2000u) << "not before timer 25";
    EXPECT_EQ(Lines()[before], "so");
    AdvanceUntilConfigured(before + kHandshake.size());
    const auto messages = QueueMessages();
    std::size_t hidDown = 0;
    for (const LauncherCommand& m : messages) hidDown += m.Code == 0x305 && m.Param0 == 0;
    EXPECT_EQ(hidDown, reset == 0 ? 1u : 0u);
  }
}

TEST_F(HandshakeTest, PFreeOfFiveSendsDrOnlyWithNoLinkAndPFreeOf21Nothing) {
  StartShell();
  AdvanceUntilConfigured(kHandshake.size());
  module_.SendBytes("PFree:21\r\nPFree:5\r\n");
  AdvanceUntilLines(kHandshake.size() + 1);
  EXPECT_EQ(Lines()[kHandshake.size()], "dr");
  Bt().Status.HfState = 1;
  module_.SetSilent(true);
  // The SO after it tells when both were handled: its "sn" line comes after any "dr".
  module_.SendBytes("PFree:5\r\nSO\r\n");
  AdvanceUntilLines(kHandshake.size() + 2);
  EXPECT_EQ(Lines()[kHandshake.size() + 1], "snQLM604");
}

TEST_F(HandshakeTest, WithAnUpgradePendingTheLinkReceivesButSendsNoSoAndArmsNoTimer) {
  Map().PublishedConfig.FlagWord |= SYSFLAG_BT_UPGRADE_PENDING;
  module_.SetSilent(true);  // it hears, and answers only what the test sends
  StartShell();
  // The link receives: an SO of the module is answered.
  module_.SendBytes("SO\r\n");
  AdvanceUntilLines(1);
  EXPECT_EQ(Lines(), std::vector<std::string>{"snQLM604"});
  // No timer 33 repeats "so": only timer 45 of the step repeats its line.
  AdvanceUntilLines(3);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"snQLM604", "snQLM604", "snQLM604"}));
}

}  // namespace
}  // namespace bluetooth
