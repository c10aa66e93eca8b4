// A file received over the module: the box's announcement, the upload frames with their exact
// acknowledgements, the progress, the sums, the confirmation with its file and McuCommands, the
// time-outs and the frames that are refused.
#include <atomic>
#include <fstream>
#include <thread>

#include "bluetooth/mirror/received_image_path.h"
#include "bluetooth/mirror/tests/mirror_fixture.h"
#include "bluetooth/mirror/upload_reception.h"
#include "bluetooth/upgrade/upgrade_state.h"
#include "platform/fs/registry.h"

namespace bluetooth {
namespace {

using testing::Bytes;
using testing::DebugLines;
using testing::MirrorTest;
using Lines = std::vector<std::string>;

const std::string kStartAck("ar\x06\x13OKST\x5A", 9);
const std::string kDataAck("ar\x03OK\x9D", 6);

std::string Be32(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

class UploadTest : public MirrorTest {
 protected:
  void SetUp() override {
    MirrorTest::SetUp();
    if (HasFatalFailure()) return;
    SetFrame(0x51, 0);
  }

  static void Send(const std::string& bytes) {
    ParseModuleData(0, reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()));
  }

  static std::uint32_t SumOf(const std::string& bytes) {
    std::uint32_t sum = 0;
    for (const char c : bytes) sum += static_cast<std::uint8_t>(c);
    return sum;
  }

  static void Announce(std::uint32_t total, std::uint32_t sum) { Box("UPD" + Be32(total) + Be32(sum), 3); }

  static void Stup() { Send(std::string("AR\x00\x04STUP\r\n", 10)); }

  // A data frame with its checksum, or with `checksum` in its place.
  static void Data(const std::string& data, std::optional<std::uint8_t> checksum = {}) {
    const std::uint32_t n = static_cast<std::uint32_t>(data.size()) + 5;
    std::string frame = "AR";
    frame += static_cast<char>(n >> 8);
    frame += static_cast<char>(n);
    frame += std::string("SU\0\0", 4) + data;
    frame += static_cast<char>(checksum.value_or(static_cast<std::uint8_t>(SumOf(data))));
    frame += "\r\n";
    Send(frame);
  }

  // A file of `size` bytes announced and started.
  std::string Started(std::size_t size, std::uint32_t sumDelta = 0) {
    std::string file(size, '\0');
    for (std::size_t i = 0; i < size; ++i) file[i] = static_cast<char>(i * 7 + 3);
    Announce(static_cast<std::uint32_t>(size), SumOf(file) + sumDelta);
    Stup();
    NewLines();
    return file;
  }

  // UPCOK as the receive thread takes it: its 20 ms wait runs on the test's clock.
  void Confirm() {
    std::atomic<bool> done{false};
    std::thread confirm([&] {
      Box("UPCOK");
      done = true;
    });
    while (!done) {
      kernel::AdvanceClock(1);
      std::this_thread::yield();
    }
    confirm.join();
  }

  std::string Received() const {
    std::ifstream in(Nand() / "OPP_Upgrade.dfu", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(UploadTest, TheAnnouncementAndTheModulesRepliesAreAnswered) {
  Announce(5000, 0x12345678);
  Box("UPS");
  Box("UPST");
  Reply("US1");
  Reply("UR0");
  EXPECT_FALSE(Timer(TIMER_UPLOAD_START));
  Reply("US0");
  Reply("UC");
  EXPECT_EQ(NewLines(), (Lines{ToBox("upd"), "ue", "ux", ToBox("ups"), "uc1"}));
  EXPECT_EQ(Timer(TIMER_UPLOAD_START), 30000u);
  EXPECT_EQ(Bt().Upload.UploadTotal, 5000u);
  EXPECT_EQ(Bt().Upload.UploadExpectedSum, 0x12345678u);
}

TEST_F(UploadTest, AFileIsAcknowledgedFrameByFrameAndWrittenWhenTheBoxConfirms) {
  Reply("US0");
  const std::string file = Started(3000);
  EXPECT_EQ(NewLines(), Lines{});
  Stup();
  EXPECT_EQ(NewLines(), (Lines{kStartAck, ToBox("upt")}));
  Data(file.substr(0, 1));
  EXPECT_FALSE(Timer(TIMER_UPLOAD_START)) << "the first data frame ends the start time-out";
  EXPECT_EQ(Timer(TIMER_UPLOAD_FRAME), 5000u);
  Data(file.substr(1, 1));  // still 0 %
  Data(file.substr(2, 998));
  Data(file.substr(1000, 1000));
  Data(file.substr(2000, 1000));
  EXPECT_EQ(NewLines(), (Lines{kDataAck, ToBox(std::string("upu\x00", 4)), kDataAck, kDataAck, ToBox("upu\x21"),
                               kDataAck, ToBox("upu\x42"), kDataAck, ToBox("upu\x64"), "ux", ToBox("upc")}));
  EXPECT_FALSE(Timer(TIMER_UPLOAD_FRAME));
  EXPECT_EQ(Timer(TIMER_UPLOAD_CONFIRM), 20000u);
  char sumLine[64];
  std::snprintf(sumLine, sizeof sumLine, "OPP_Recevie_CheckSum=0x%x", SumOf(file));
  EXPECT_EQ(CountDebugLines(std::u16string(sumLine, sumLine + std::strlen(sumLine))), 1u);
  Confirm();
  EXPECT_EQ(Received(), file);
  EXPECT_EQ(Bt().ReceivedImageReady, 1u);
  EXPECT_EQ(Upgrade().UploadBufferHeld.load(), 1u) << "the module upgrade's first source";
  EXPECT_FALSE(Timer(TIMER_UPLOAD_CONFIRM));
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x34, 0x05}, {0xF1}}));
}

TEST_F(UploadTest, OnBlueToothsOwnScreenTheConfirmationWritesTheFileAndTellsNothing) {
  SetFrame(0x50, 0);
  const std::string file = Started(10);
  Data(file);
  Box("UPCOK");
  EXPECT_EQ(Received(), file);
  EXPECT_EQ(NewCommands(), std::vector<Bytes>{});
}

TEST_F(UploadTest, AWrongChecksumOrTotalSumEndsTheTransfer) {
  std::string file = Started(100);
  Data(file.substr(0, 50));
  Data(file.substr(50), static_cast<std::uint8_t>(SumOf(file.substr(50)) + 1));
  EXPECT_EQ(NewLines(), (Lines{kDataAck, ToBox("upu\x32"), "ux", ToBox("upe")}));
  EXPECT_FALSE(Bt().Upload.UploadBuffer);
  EXPECT_FALSE(Timer(TIMER_UPLOAD_FRAME));
  // Every frame right, the announced sum wrong.
  file = Started(100, 1);
  Data(file);
  EXPECT_EQ(NewLines(), (Lines{kDataAck, ToBox("upu\x64"), "ux", ToBox("upe")}));
  EXPECT_FALSE(Bt().Upload.UploadBuffer);
  EXPECT_EQ(CountDebugLines(u"OPP_Recevie_CheckSum=0x0 "), 1u);
  Box("UPCOK");
  EXPECT_FALSE(std::filesystem::exists(Nand() / "OPP_Upgrade.dfu"));
}

TEST_F(UploadTest, TheTimeOutsEndOrKeepTheTransfer) {
  std::string file = Started(100);
  Data(file.substr(0, 10));
  NewLines();
  OnAppTimer(TIMER_UPLOAD_FRAME);
  EXPECT_EQ(NewLines(), (Lines{"ux", ToBox("upe")}));
  EXPECT_FALSE(Timer(TIMER_UPLOAD_FRAME));
  EXPECT_FALSE(Bt().Upload.UploadBuffer);
  Reply("US0");
  NewLines();
  OnAppTimer(TIMER_UPLOAD_START);
  EXPECT_EQ(NewLines(), (Lines{"ux", ToBox("upers")}));
  EXPECT_FALSE(Timer(TIMER_UPLOAD_START));
  // No confirmation within 20 s: the image is kept in memory, no file.
  file = Started(100);
  Data(file);
  OnAppTimer(TIMER_UPLOAD_CONFIRM);
  EXPECT_EQ(Bt().ReceivedImageReady, 1u);
  EXPECT_FALSE(Timer(TIMER_UPLOAD_CONFIRM));
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x34, 0x07}}));
  EXPECT_FALSE(std::filesystem::exists(Nand() / "OPP_Upgrade.dfu"));
  std::uint32_t bytes = 0;
  const auto image = TakeReceivedImage(&bytes);
  ASSERT_TRUE(image);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.get()), bytes), file);
}

TEST_F(UploadTest, FramesAndConfirmationsOutsideATransferAreRefused) {
  struct Case {
    const char* name;
    std::function<void()> play;
    Lines lines;
    const char16_t* debugLine;
    bool goesOn = false;  // the transfer is still running (its frame time-out armed)
  };
  const std::vector<Case> cases = {
      {"UPCOK before upc", [&] {
         const std::string file = Started(100);
         Data(file.substr(0, 10));
         NewLines();
         Box("UPCOK");
       },
       {}, u"UPCOK without a complete received file is ignored", true},
      {"a data frame with N of 4", [&] {
         const std::string file = Started(100);
         Data(file.substr(0, 10));
         NewLines();
         Send(std::string("AR\x00\x04SUxx\r\n", 10));
       },
       {"ux", ToBox("upe")}, u"an upload data frame shorter than its fields"},
      {"data beyond the total", [&] {
         const std::string file = Started(10);
         Data(file + "x");
       },
       {"ux", ToBox("upe")}, u"an upload data frame past the announced size"},
      {"data after an abort", [&] {
         const std::string file = Started(10);
         Data(file, 0);
         NewLines();
         Data(file);
       },
       {}, u"an upload data frame without a transfer is dropped"},
      {"a total of 0", [&] {
         Announce(0, 0);
         NewLines();
         Stup();
       },
       {"ux", ToBox("upe")}, u"an upload of 0 bytes is refused"},
      {"a total above the bound", [&] {
         fs::RegistryKey::Create(UPLOAD_LIMIT_KEY)->WriteDword(UPLOAD_LIMIT_VALUE, 1000);
         Announce(1001, 0);
         NewLines();
         Stup();
       },
       {"ux", ToBox("upe")}, u"an upload of 1001 bytes is refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetBtState();
    DebugLines().clear();
    c.play();
    EXPECT_EQ(NewLines(), c.lines);
    EXPECT_EQ(CountDebugLines(c.debugLine), 1u);
    EXPECT_FALSE(std::filesystem::exists(Nand() / "OPP_Upgrade.dfu"));
    EXPECT_EQ(NewCommands(), std::vector<Bytes>{});
    EXPECT_EQ(Timer(TIMER_UPLOAD_FRAME).has_value(), c.goesOn) << "no frame time-out after the end";
  }
}

TEST_F(UploadTest, ASecondStupReplacesTheImageThatWasWaiting) {
  const std::string first = Started(10);
  Data(first);
  OnAppTimer(TIMER_UPLOAD_CONFIRM);
  ASSERT_EQ(Bt().ReceivedImageReady, 1u);
  NewLines();
  const std::string second = Started(20);
  EXPECT_EQ(Bt().ReceivedImageReady, 0u);
  // An image still waiting for its confirmation: its time-out ends with it.
  Data(second);
  ASSERT_EQ(Timer(TIMER_UPLOAD_CONFIRM), 20000u);
  const std::string third = Started(30);
  EXPECT_FALSE(Timer(TIMER_UPLOAD_CONFIRM));
  EXPECT_EQ(Bt().Upload.ConfirmTimeoutArmed, 0u);
  Data(third.substr(0, 10));
  EXPECT_EQ(Bt().ReceivedImageReady, 0u);
  Data(third.substr(10));
  Confirm();
  EXPECT_EQ(Received(), third);
  EXPECT_EQ(Upgrade().UploadBufferHeld.load(), 1u);
  Started(40);
  EXPECT_EQ(Upgrade().UploadBufferHeld.load(), 0u) << "a new transfer takes the buffer from the upgrade";
}

}  // namespace
}  // namespace bluetooth
