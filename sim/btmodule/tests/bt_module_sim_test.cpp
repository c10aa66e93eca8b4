// The module simulator as BlueTooth meets it: "COM3:" on its pseudo-terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <string>

#include "platform/devices/device.h"
#include "platform/devices/serial_port.h"
#include "platform/fs/registry.h"
#include "platform/fs/utf.h"
#include "platform/kernel/scoped_test_unit.h"
#include "sim/btmodule/control_client.h"
#include "sim/btmodule/module_model.h"
#include "sim/btmodule/simulator.h"

namespace sim::btmodule {
namespace {

// Only a fault takes this long.
constexpr std::uint32_t kBoundMs = 20000;

// Each test gets a unit, simulator and open port of its own. The order of the members matters:
// they are destroyed from the last to the first, so the port closes before the simulator goes, and
// the unit goes last.
class BtModuleSimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(unit_.ok());
    std::string problem;
    ASSERT_TRUE(simulator_.Start({}, &problem)) << problem;
    auto key = fs::RegistryKey::Create(devices::kSerialPortKey);
    ASSERT_TRUE(key);
    // The setting is written before the open below, so that the port opened is the simulator's
    // pseudo-terminal.
    key->WriteString(devices::kSerialPortHostDevice, fs::ToUtf16(simulator_.PortPath()));
    port_.reset(devices::OpenDevice(devices::kSerialDevice));
    ASSERT_TRUE(port_);
    SetBaud(115200);
    const devices::PortTimeouts link{100, 1, 100, 0, 0};
    devices::SetPortTimeouts(port_.get(), link);
    // NextReply waits for this event, so a port opened anew needs the mask again before a reply is
    // read from it.
    devices::SetPortEventMask(port_.get(), devices::kEventRxChar);
  }

  // Reads the settings and writes them back with only the speed changed, so the other settings
  // stay as they are.
  void SetBaud(std::uint32_t baud) {
    devices::PortSettings settings;
    devices::GetPortSettings(port_.get(), &settings);
    settings.BaudRate = baud;
    ASSERT_TRUE(devices::SetPortSettings(port_.get(), settings));
  }

  void Send(const std::string& line) {
    ASSERT_TRUE(devices::WriteDevice(port_.get(), line.data(), static_cast<std::uint32_t>(line.size()), nullptr));
  }

  // The next reply line with its CR LF: waits for the port's events until CR LF has come.
  std::string NextReply() {
    // One read may bring part of a reply or several replies at once. The surplus stays in pending_
    // and is looked at before any wait: the two lines of a calibration may come together, and a
    // wait for the second would then have no new event to end it.
    while (pending_.find("\r\n") == std::string::npos) {
      std::uint32_t events = 0;
      // This text equals no expected reply, so a failed wait shows up as a failed comparison in
      // the test.
      if (!devices::WaitPortEvent(port_.get(), &events)) return "(the wait failed)";
      devices::PortStatus status;
      devices::ClearPortError(port_.get(), nullptr, &status);
      std::string chunk(status.InQueue, '\0');
      std::uint32_t got = 0;
      devices::ReadDevice(port_.get(), chunk.data(), status.InQueue, &got);
      // The read may bring fewer bytes than were queued, so only the part filled is kept.
      pending_ += chunk.substr(0, got);
    }
    const std::size_t end = pending_.find("\r\n") + 2;
    std::string line = pending_.substr(0, end);
    pending_.erase(0, end);
    return line;
  }

  kernel::ScopedTestUnit unit_;
  BtModuleSimulator simulator_;
  devices::UniqueDevice port_;
  std::string pending_;
};

TEST_F(BtModuleSimTest, EachHandshakeLineIsAnsweredAsAModuleAnswersIt) {
  const ModuleIdentity identity;
  // The address is six raw bytes, so its string is built with a length; a zero byte would
  // otherwise end it early.
  const std::pair<const char*, std::string> cases[] = {
      {"so\r\n", "SO\r\n"},
      {"snQLM604\r\n", "SN\r\n"},
      {"sv1\r\n", "SV\r\n"},
      {"sp2947\r\n", "SP\r\n"},
      {"qf\r\n", "SF" + identity.version + "\r\n"},
      {"qa\r\n", "QA" + std::string(reinterpret_cast<const char*>(identity.address), 6) + "\r\n"},
      {"ss0101\r\n", "SS\r\n"},
  };
  for (const auto& [command, reply] : cases) {
    SCOPED_TRACE(command);
    Send(command);
    EXPECT_EQ(NextReply(), reply);
  }
  EXPECT_EQ(simulator_.ReceivedLines(),
            (std::vector<std::string>{"so", "snQLM604", "sv1", "sp2947", "qf", "qa", "ss0101"}));
}

TEST_F(BtModuleSimTest, ItHearsOnlyAtTheBaudItListensAtAndOutlivesAReopenOfThePort) {
  SetBaud(19200);
  Send("so\r\n");
  // The speed may change only after all 4 bytes (s, o, CR, LF) are taken. Otherwise they might be
  // read at 115200 and heard after all.
  ASSERT_TRUE(simulator_.WaitBytesTaken(4, kBoundMs)) << "the simulator never took the 4 bytes of so";
  SetBaud(115200);
  Send("qa\r\n");
  EXPECT_EQ(NextReply().substr(0, 2), "QA");
  // Closes the old handle first; a single reset with the new device would open the port a second
  // time before closing it.
  port_.reset();
  port_.reset(devices::OpenDevice(devices::kSerialDevice));
  ASSERT_TRUE(port_);
  SetBaud(115200);
  devices::SetPortEventMask(port_.get(), devices::kEventRxChar);
  Send("so\r\n");
  EXPECT_EQ(NextReply(), "SO\r\n");
  // Just one "so" is listed, the one after the reopen: what was sent at 19200 never became a line.
  EXPECT_EQ(simulator_.ReceivedLines(), (std::vector<std::string>{"qa", "so"}));
}

TEST_F(BtModuleSimTest, SilentDropAndSplitModesAndUnsolicitedRepliesThroughTheControlEndpoint) {
  ASSERT_TRUE(SendControlRequest("silent on").ok);
  Send("so\r\n");
  // Without this wait "silent off" could overtake the line, which would then be answered.
  ASSERT_TRUE(simulator_.WaitBytesTaken(4, kBoundMs)) << "the simulator never took the 4 bytes of so";
  ASSERT_TRUE(SendControlRequest("silent off").ok);
  ASSERT_TRUE(SendControlRequest("drop 1").ok);
  Send("sv1\r\n");  // its reply is the one dropped
  ASSERT_TRUE(SendControlRequest("split 1").ok);
  Send("sp2947\r\n");
  // The first reply to be read is SP, which shows that neither "so" nor "sv1" was answered.
  // NextReply joins the pieces of a split reply.
  EXPECT_EQ(NextReply(), "SP\r\n");
  // The doubled backslashes put the characters \r\n into the request as text, and the simulator
  // turns them into CR LF.
  ASSERT_TRUE(SendControlRequest("send PFree:5\\r\\n").ok);
  EXPECT_EQ(NextReply(), "PFree:5\r\n");
  ASSERT_TRUE(SendControlRequest("sendhex 50 46 72 65 65 44 0D 0A").ok);
  EXPECT_EQ(NextReply(), "PFreeD\r\n");
  const ControlResult lines = SendControlRequest("lines");
  ASSERT_TRUE(lines.ok);
  // Lines whose replies were withheld or dropped are still recorded.
  EXPECT_EQ(lines.lines, (std::vector<std::string>{"so", "sv1", "sp2947"}));
  EXPECT_FALSE(SendControlRequest("send \\q").ok);
  EXPECT_FALSE(SendControlRequest("fly").ok);
}

TEST_F(BtModuleSimTest, TheMirrorBoxsRequestsSendItsMessagesAndRefuseWhatTheyCannotTake) {
  ASSERT_TRUE(SendControlRequest("box send 7 HZ").ok);
  EXPECT_EQ(NextReply(), "H#\x07\x02HZ\r\n");
  ASSERT_TRUE(SendControlRequest("box dc 1").ok);
  EXPECT_EQ(NextReply(), "DC1\r\n");
  ASSERT_TRUE(SendControlRequest("box hdmi 2").ok);
  EXPECT_EQ(NextReply(), "H#\x01\x05HDMI2\r\n");
  // The byte before each text is its length: "NR1080,1920" has 11 characters (0x0b),
  // "HJR1080,1920,21" has 15 (0x0f).
  ASSERT_TRUE(SendControlRequest("box calibrate 1080 1920 1080 1920").ok);
  EXPECT_EQ(NextReply(), "H#\x01\x0bNR1080,1920\r\n");
  EXPECT_EQ(NextReply(), "H#\x01\x0fHJR1080,1920,21\r\n");
  const std::string file = std::filesystem::path(unit_.root()) / "image.dfu";
  std::ofstream(file, std::ios::binary) << "abc";
  ASSERT_TRUE(SendControlRequest("box upload " + file + " wrongsum stopafter 1").ok);
  // After UPD come the file's length, 3, and the sum of its bytes, high byte first. "abc" adds up
  // to 97 + 98 + 99 = 0x126, and "wrongsum" makes it 0x127.
  EXPECT_EQ(NextReply(), "H#\x01\x0bUPD" + std::string("\0\0\0\x03\0\0\x01\x27", 8) + "\r\n");
  Send("hc1\r\n");
  EXPECT_EQ(NextReply(), "HC1\r\n");
  Send("h#\x01upd\r\n");
  EXPECT_EQ(NextReply(), "H#\x01\x03UPS\r\n");
  const ControlResult lines = SendControlRequest("box lines");
  ASSERT_TRUE(lines.ok);
  EXPECT_EQ(lines.lines, (std::vector<std::string>{"hc1", "h#\\x01upd"}));
  for (const char* bad : {"box send 300 HZ", "box send 1", "box dc 2", "box hdmi 3", "box calibrate 1 2 3",
                          "box upload /no/such/file", "box upload FILE fly"}) {
    SCOPED_TRACE(bad);
    std::string request = bad;
    // The real path stands in for FILE, so that the unknown word after it is the only ground for
    // refusal.
    if (const std::size_t at = request.find("FILE"); at != std::string::npos) request.replace(at, 4, file);
    EXPECT_FALSE(SendControlRequest(request).ok);
  }
}

TEST(BtModuleModelTest, EscapesRoundTripAndBadOnesAreRefused) {
  bool ok = false;
  EXPECT_EQ(UnescapeText("QA\\x00\\x0D\\x0A\\r\\n", &ok), std::string("QA\0\r\n\r\n", 7));
  EXPECT_TRUE(ok);
  // A carriage return is written as \x0D, not \r, so escaped text can differ from what was typed
  // and still mean the same bytes.
  EXPECT_EQ(EscapeLine(std::string("QA\0\r", 4)), "QA\\x00\\x0D");
  for (const char* bad : {"\\", "\\x4", "\\xZZ", "\\q"}) {
    UnescapeText(bad, &ok);
    EXPECT_FALSE(ok) << bad;
  }
}

}  // namespace
}  // namespace sim::btmodule
