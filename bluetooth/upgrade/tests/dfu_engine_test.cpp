// The upgrade engine against the simulated module's upgrade side, in process on a clock of the
// wire's own: whole runs, the bytes on the line, and every failure with its code.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "bluetooth/upgrade/dfu_session.h"
#include "bluetooth/upgrade/tests/module_on_a_wire.h"
#include "framework/debug_out.h"

namespace bluetooth {
namespace {

using sim::btmodule::DfuFault;
using sim::btmodule::DfuModelOptions;
using sim::btmodule::PsWrite;
using testing::EngineRun;
using testing::ModuleOnAWire;

// Kept outside the fixture because the sink captures nothing and so cannot reach a member.
std::vector<std::u16string>& Lines() {
  static std::vector<std::u16string> lines;
  return lines;
}

// Collects the debug lines of each test, starting from an empty list, and takes the sink away
// afterwards so that no later output lands here.
class DfuEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Lines().clear();
    SetDebugOutSink([](std::u16string_view line) { Lines().emplace_back(line); });
  }
  void TearDown() override { SetDebugOutSink(nullptr); }

  // The generator is seeded with the size, so an image of a given size has the same bytes in every
  // run and a failure can be repeated.
  static std::string Image(std::size_t bytes) {
    std::mt19937 random(static_cast<unsigned>(bytes));
    std::string image(bytes, '\0');
    for (char& c : image) c = static_cast<char>(random());
    // 0xC0 closes a frame on the line and 0xDB is the escape byte, so each image starts with bytes
    // that must be escaped in its first block. Images under 4 bytes get only as much of the
    // pattern as fits.
    image.replace(0, std::min<std::size_t>(bytes, 4), std::string("\xC0\xDB\xC0\xDB", std::min<std::size_t>(bytes, 4)));
    return image;
  }
  // Matches a part of a line, so the tests need not repeat the prefix or the line end.
  static bool SawLine(std::u16string_view text) {
    return std::any_of(Lines().begin(), Lines().end(), [&](const std::u16string& l) { return l.find(text) != l.npos; });
  }

  EngineRun run_;
};

TEST_F(DfuEngineTest, AWholeRunSendsTheImageLessItsSuffixInBlocksTheModuleAsksFor) {
  struct Case {
    std::uint16_t offered;
    std::size_t imageBytes;
    std::uint16_t expectedBlock;
  };
  // The third case offers more than the engine's 1080 bytes and must be cut to that; the second
  // offers less and must be followed.
  for (const Case c : {Case{1080, 3000, 1080}, Case{700, 2000, 700}, Case{2000, 1200, 1080}}) {
    SCOPED_TRACE(c.offered);
    DfuModelOptions options;
    options.blockSize = c.offered;
    ModuleOnAWire wire(options);
    wire.image = Image(c.imageBytes);
    ASSERT_EQ(run_.Run(wire), 0);
    const DfuSession& s = Dfu().Session;
    EXPECT_EQ(s.State, 33);
    EXPECT_EQ(wire.model.Image(), wire.image.substr(0, c.imageBytes - 16));
    EXPECT_EQ(wire.model.LinkEstablishments(), 4u);
    // The first two settings are put back at the end in reverse order: 0x03CD goes to 0 and last
    // to 1, 0x025D to 1 and then to 0.
    EXPECT_EQ(wire.model.PsWrites(), (std::vector<PsWrite>{{0x03CD, 0}, {0x025D, 1}, {0x01BE, 472}, {0x01BE, 472},
                                                           {0x025D, 0}, {0x03CD, 1}}));
    // The requests in order: blocks numbered from 0, each cut before the suffix, then the empty end.
    std::vector<std::string> expected = {"ps-03CD 0", "ps-025D 1", "ps-01BE 472", "vendor8", "vendor9", "detach",
                                         "vendor7",   "vendor8",   "vendor9",     "getstatus"};
    const std::size_t data = c.imageBytes - 16;
    std::uint16_t block = 0;
    // For 3000 bytes at 1080 the data is 2984 bytes: block 0 with 1080, block 1 with 1080, block 2
    // with 824. The empty block after the loop then has number 3.
    for (std::size_t sent = 0; sent < data; sent += c.expectedBlock, ++block) {
      expected.push_back("dnload " + std::to_string(block) + " " + std::to_string(std::min<std::size_t>(c.expectedBlock, data - sent)));
      expected.push_back("getstatus");
    }
    expected.push_back("dnload " + std::to_string(block) + " 0");
    for (const char* r : {"getstatus", "vendor7", "ps-01BE 472", "ps-025D 0", "ps-03CD 1", "cold-reset", "warm-reset"})
      expected.push_back(r);
    EXPECT_EQ(wire.model.Requests(), expected);
    // The text commands around it, and the bauds: starting, download, after the cold reset.
    EXPECT_EQ(wire.WrittenText(), "so\r\nqf\r\ndu\r\nso\r\nqf\r\n");
    ASSERT_GE(wire.bauds.size(), 3u);
    EXPECT_EQ(wire.bauds.back().second, 115200u);
  }
}

TEST_F(DfuEngineTest, TheTextCommandsGoOutByteByByteWith100MsPauses) {
  ModuleOnAWire wire;
  wire.image = Image(100);
  const std::uint64_t start = wire.now;
  ASSERT_EQ(run_.Run(wire), 0);
  ASSERT_GE(wire.written.size(), 12u);
  const std::string lines = "so\r\nqf\r\ndu\r\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(wire.written[i].second, static_cast<std::uint8_t>(lines[i])) << i;
    // Each command is 4 bytes long, so i / 4 is its number: bytes 0 to 3 are due at 100 ms, 4 to 7
    // at 200 ms and 8 to 11 at 300 ms. The clock belongs to the wire, so the times can be compared
    // exactly.
    EXPECT_EQ(wire.written[i].first, start + 100 + 100 * (i / 4)) << i;
  }
  ASSERT_FALSE(wire.bauds.empty());
  EXPECT_EQ(wire.bauds.front(), std::make_pair(start, 115200u));
}

TEST_F(DfuEngineTest, EachBlockWaitsThePollTimeOutAndAnOverlongOneCountsAs300Ms) {
  // A timeout of 40 ms is kept and one of 15001 ms is replaced by 300 ms. The measured gap may be
  // 2 to 6 ms longer than that wait.
  for (const auto& [poll, wait] : {std::pair{40u, 42u}, std::pair{15001u, 302u}}) {
    DfuModelOptions options;
    options.pollTimeoutMs = poll;
    ModuleOnAWire wire(options);
    wire.image = Image(1500);
    ASSERT_EQ(run_.Run(wire), 0);
    const auto& requests = wire.model.Requests();
    const auto first = std::find(requests.begin(), requests.end(), "dnload 0 1080") - requests.begin();
    // When the block was never requested, first equals the number of requests, and the test stops
    // here before it reads past the end.
    ASSERT_LT(static_cast<std::size_t>(first + 1), requests.size());
    EXPECT_EQ(requests[first + 1], "getstatus");
    const std::uint64_t gap = wire.model.RequestTimes()[first + 1] - wire.model.RequestTimes()[first];
    EXPECT_GE(gap, wait) << poll;
    EXPECT_LE(gap, wait + 4) << poll;
  }
}

TEST_F(DfuEngineTest, AnImageOfNoMoreThanItsSuffixSendsAnEmptyFirstBlock) {
  // The module's reply ends the run (a non-zero second word): the block itself is what counts.
  for (const std::size_t bytes : {16u, 5u}) {
    DfuModelOptions options;
    options.fault = {DfuFault::DnloadSecondWord, "dnload", 0, 0};
    ModuleOnAWire wire(options);
    wire.image = Image(bytes);
    EXPECT_EQ(run_.Run(wire), 1092) << bytes;
    EXPECT_TRUE(wire.model.Image().empty());
    EXPECT_EQ(wire.model.Requests().back(), "dnload 0 0");
    EXPECT_EQ(Dfu().Session.BytesSent, 0u);
  }
}

// One run for each row, with the fault placed at the step the row names. The code tells the
// failures apart, and rows that end with the error event also give the advanced code.
TEST_F(DfuEngineTest, EveryFailureEndsTheRunWithItsCode) {
  struct Case {
    const char* name;
    DfuFault fault;
    const char* step;
    std::uint32_t value;
    std::uint16_t error;
    // A zero here means that neither the event nor the advanced code is checked.
    std::uint16_t adv;      // checked when the run ended with event 20
    bool backAtStartBaud;   // the abort set the starting baud last
  };
  const Case cases[] = {
      {"no SYNC at either baud", DfuFault::NoSync, "start", 0, 5, 0, true},
      {"no SYNC after the switch", DfuFault::NoSync, "switch", 0, 6, 0, true},
      {"no SYNC after the cold reset", DfuFault::NoSync, "reset", 0, 7, 0, false},
      {"BCCMD status", DfuFault::BccmdStatus, "ps-025D", 3, 515, 0, false},
      {"BCCMD reply of another type", DfuFault::BccmdType, "ps-03CD", 0, 522, 0, false},
      {"BCCMD reply for another key", DfuFault::BccmdKey, "ps-01BE", 0, 527, 3, true},
      {"silence after a DNLOAD", DfuFault::Silent, "dnload", 0, 1092, 0, false},
      {"DNLOAD reply with a second word", DfuFault::DnloadSecondWord, "dnload", 0, 1092, 0, false},
      {"silence after vendor request 7", DfuFault::Silent, "vendor7", 0, 1365, 0, false},
      {"DFU status word", DfuFault::DfuStatusWord, "vendor8", 2, 3106, 5, true},
      {"GETSTATUS status", DfuFault::GetStatusStatus, "getstatus", 4, 3108, 6, true},
      {"GETSTATUS device state", DfuFault::GetStatusState, "getstatus", 4, 3140, 7, true},
      {"block size 0", DfuFault::BlockSizeZero, "vendor9", 0, 3075, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DfuModelOptions options;
    options.fault = {c.fault, c.step, c.value, 0};
    // The starting baud differs from the download baud of 115200, so the last baud set shows
    // whether the abort went back to it.
    options.startBaud = 19200;
    ModuleOnAWire wire(options);
    wire.image = Image(3000);
    EXPECT_EQ(run_.Run(wire, 19200), c.error);
    if (c.adv != 0) {
      EXPECT_EQ(Dfu().Session.Event, kEventError);
      EXPECT_EQ(Dfu().Session.AdvErrCode, c.adv);
    }
    if (c.backAtStartBaud) {
      EXPECT_EQ(wire.bauds.back().second, 19200u);
    }
  }
}

// Follows the bauds of a module that never answers: the starting one, the download one, and the
// starting one again when the run gives up.
TEST_F(DfuEngineTest, NoSyncSwitchesToTheDownloadBaudAfter1500MsAndGivesUp2500MsLater) {
  DfuModelOptions options;
  options.fault = {DfuFault::NoSync, "start", 0, 0};
  ModuleOnAWire wire(options);
  wire.image = Image(100);
  ASSERT_EQ(run_.Run(wire, 19200), 5);
  // "so" and "qf" with their line ends take the bytes 0 to 7, so byte 8 is the first of "du", from
  // which the 1500 ms are counted.
  const std::uint64_t duStart = wire.written[8].first;
  ASSERT_EQ(wire.bauds.size(), 3u);
  EXPECT_EQ(wire.bauds[0].second, 19200u);
  EXPECT_EQ(wire.bauds[1].second, 115200u);
  EXPECT_NEAR(static_cast<double>(wire.bauds[1].first - duStart), 1500, 4);
  EXPECT_EQ(wire.bauds[2].second, 19200u);
  EXPECT_NEAR(static_cast<double>(wire.bauds[2].first - wire.bauds[1].first), 2500, 4);
}

TEST_F(DfuEngineTest, APortThatRefusesTheDownloadBaudEndsWith8) {
  DfuModelOptions options;
  // The missing SYNC drives the run to its change of baud. The refusal must end it with 8, not
  // with the 5 of a module silent at both bauds.
  options.fault = {DfuFault::NoSync, "start", 0, 0};
  ModuleOnAWire wire(options);
  wire.image = Image(100);
  wire.refuseBaud = true;
  EXPECT_EQ(run_.Run(wire), 8);
}

TEST_F(DfuEngineTest, AnUnansweredPacketGoesAgainWithItsNumberAfter1000Ms) {
  DfuModelOptions options;
  options.fault = {DfuFault::Silent, "ps-025D", 0, 1};
  ModuleOnAWire wire(options);
  wire.image = Image(1500);
  ASSERT_EQ(run_.Run(wire), 0);
  // The persistent-store write of 0x025D := 1 twice, byte for byte, 1000 ms apart.
  std::vector<std::pair<std::uint64_t, std::string>> writes;
  for (const auto& f : wire.Frames()) {
    // Picks out the one write by its place in the frame: the key at 14 and the value at 20, both
    // low byte first, so 5D 02 is 0x025D. The size check comes before the substr calls, which
    // would throw on a short frame. The value is compared too, because the same key is written
    // with 0 at the end of the run.
    if ((f.second[1] & 0xF) == 2 && f.second.size() >= 22 && f.second.substr(14, 2) == "\x5D\x02" &&
        f.second.substr(20, 2) == std::string("\x01\x00", 2)) {
      writes.push_back(f);
    }
  }
  ASSERT_EQ(writes.size(), 2u);
  // The whole frames are compared, header included, so a resend under a new sequence number would
  // fail here.
  EXPECT_EQ(writes[0].second, writes[1].second);
  EXPECT_EQ(writes[1].first - writes[0].first, 1000u);
  EXPECT_EQ(wire.model.Image(), wire.image.substr(0, 1500 - 16));
}

// The bad frame must cost no more than a repeat: the run still ends with 0 and the module holds
// the complete image.
TEST_F(DfuEngineTest, AFrameWithAWrongHeaderCheckIsDroppedAndItsRetransmissionTaken) {
  DfuModelOptions options;
  options.fault = {DfuFault::CorruptCheck, "vendor9", 0, 1};
  ModuleOnAWire wire(options);
  wire.image = Image(1500);
  ASSERT_EQ(run_.Run(wire), 0);
  EXPECT_TRUE(SawLine(u"header check byte wrong"));
  EXPECT_EQ(wire.model.Image(), wire.image.substr(0, 1500 - 16));
}

TEST_F(DfuEngineTest, FramesWithTheCrcFlagAreTaken) {
  DfuModelOptions options;
  options.crcFrames = true;
  ModuleOnAWire wire(options);
  wire.image = Image(2500);
  // With 2500 bytes the data is 2484 bytes, sent as blocks of 1080, 1080 and 324, so the flagged
  // frames are met over a whole run.
  ASSERT_EQ(run_.Run(wire), 0);
  EXPECT_EQ(wire.model.Image(), wire.image.substr(0, 2500 - 16));
}

// The frame search on bytes put straight into the ring.
class DfuFrameSearchTest : public DfuEngineTest {
 protected:
  // Dfu() is shared by all the tests, so the state, event and error left by an earlier run are
  // cleared, and the port and buffers are pointed at this fixture's own members before a frame is
  // sought.
  void SetUp() override {
    DfuEngineTest::SetUp();
    Dfu().Port = &wire_;
    BindDfuBuffers(&wire_.ring, run_.frame, run_.tx, run_.ack);
    Dfu().Session.State = 0;
    Dfu().Session.Event = 0;
    Dfu().Session.ErrorCode = 0;
    wire_.ring.Clear();
  }
  void Put(const std::string& bytes) {
    // The cast keeps bytes such as 0xC0 in the range 0 to 255 where char is signed.
    for (const char c : bytes) wire_.ring.Put(static_cast<std::uint8_t>(c));
  }
  ModuleOnAWire wire_;
};

TEST_F(DfuFrameSearchTest, BytesOutsideAFrameGoAtOnceAndAnOverlongOpenFrameIsDropped) {
  Put("SO\r\nnoise");
  EXPECT_FALSE(TakeDfuFrame());
  // Equal indices mean an empty ring: without a 0xC0 none of these bytes can belong to a frame, so
  // none is kept for later.
  EXPECT_EQ(wire_.ring.read.load(), wire_.ring.write.load());
  // The opening 0xC0 and 140 bytes pass the limit of 130 with no closing byte. Were they kept, the
  // search would go on waiting for an end that does not come.
  Put("\xC0" + std::string(140, 'x'));
  EXPECT_FALSE(TakeDfuFrame());
  EXPECT_EQ(wire_.ring.read.load(), wire_.ring.write.load());
  EXPECT_TRUE(SawLine(u"not closed within 130 bytes"));
  // A SYNC after it is found, with an empty frame before it.
  Put(std::string("\xC0\xC0\x00\x41\x00\xBE\xDA\xDC\xED\xED\xC0", 11));
  // One call passes over the empty frame between the two 0xC0 bytes and takes the next. Its header
  // check holds: 0x00 + 0x41 + 0x00 is 0x41, whose complement is 0xBE. The length 11 is given
  // because the literal contains zero bytes.
  EXPECT_TRUE(TakeDfuFrame());
  EXPECT_EQ(Dfu().Session.State, 1);
}

TEST_F(DfuFrameSearchTest, AFullRingDropsTheByteWithADebugLine) {
  // The indices are 8 bits wide and equal ones mean empty, so one of the 256 places stays free:
  // after 255 bytes the write index is one behind the read index, and the next byte is refused.
  for (int i = 0; i < 255; ++i) EXPECT_TRUE(wire_.ring.Put('x'));
  EXPECT_FALSE(wire_.ring.Put('y'));
  EXPECT_TRUE(SawLine(u"ring full"));
}

}  // namespace
}  // namespace bluetooth
