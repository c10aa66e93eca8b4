// "CIS1:" served by the camera simulator: the requests as Movix makes them, the status by source,
// the preview into the video window, the control requests.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/devices/camera_device.h"
#include "platform/devices/device.h"
#include "platform/kernel/error.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/pixbase/comm_map.h"
#include "platform/pixbase/display_driver.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_layers.h"
#include "platform/pixbase/surfaces.h"
#include "sim/camera/camera_simulator.h"
#include "sim/camera/picture.h"

namespace {

using sim::camera::CameraSimulator;

// Members are destroyed in reverse order: the device closes first, then the simulator stops, and
// the unit they both rely on goes last.
class CameraSimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(unit_.ok());
    std::string problem;
    ASSERT_TRUE(simulator_.Start(&problem)) << problem;
    camera_.reset(devices::OpenDevice(devices::kCameraDevice));
    ASSERT_TRUE(camera_);
  }

  // Sends either no input or exactly the four bytes of value, since the simulator refuses any
  // other input size than the one a request declares.
  bool Request(std::uint32_t code, std::uint32_t value = 0, bool withValue = false) {
    return devices::DeviceControl(camera_.get(), code, withValue ? &value : nullptr, withValue ? 4 : 0, nullptr, 0,
                                  nullptr);
  }
  std::vector<std::uint8_t> Status() {
    // The 0xAA filling makes a byte that the device left unwritten show up as a wrong status. A
    // failed request gives an empty vector instead.
    std::uint8_t status[2] = {0xAA, 0xAA};
    if (!devices::DeviceControl(camera_.get(), devices::kCamGetAsicStatus, nullptr, 0, status, 2, nullptr)) return {};
    return {status[0], status[1]};
  }
  // A frame of this ModeCode in "CommMapFile", as the microcontroller's link puts it.
  static void ShowFrame(std::uint8_t modeCode, std::uint8_t subInput = 0) {
    std::uint8_t* record = pixbase::CommMap();
    // A length byte of 0x6A means 107 bytes in all, enough to include the sub-input at 0x40.
    record[0] = 0x6A;
    record[1] = modeCode;
    record[0x40] = subInput;
  }
  std::string Control(const std::string& request) {
    // Calls the simulator directly, so these tests do not go through the control socket.
    const auto result = simulator_.Control(request);
    return (result.ok ? "ok " : "error ") + result.text;
  }

  kernel::ScopedTestUnit unit_;
  CameraSimulator simulator_;
  devices::UniqueDevice camera_;
};

TEST_F(CameraSimTest, TheStatusFollowsTheShownSourcesSignalAndFormat) {
  Control("format av2 5");
  Control("signal ipod off");
  struct Case {
    std::uint8_t modeCode, subInput;
    std::vector<std::uint8_t> status;
  };
  // The order of the rows matters. The 0xE4 row expects format 5 only because the row before it
  // selected the source whose format was set to 5. The 0xE5 row expects 0x80 in the first byte
  // because that source has lost its signal; the others have one and give 0x40.
  const Case cases[] = {
      {0xE3, 0, {0x40, 0}},  {0xE1, 2, {0x40, 5}}, {0xE4, 0, {0x40, 5}},  // the volume overlay keeps the source
      {0xE5, 0, {0x80, 0}},  {0xE1, 1, {0x40, 0}}, {0x10, 0, {0x40, 0}},
  };
  for (const Case& c : cases) {
    ShowFrame(c.modeCode, c.subInput);
    EXPECT_EQ(Status(), c.status) << "ModeCode " << int(c.modeCode) << " sub-input " << int(c.subInput);
  }
}

TEST_F(CameraSimTest, RequestsWithWrongSizesAreRefusedByTheDevice) {
  std::uint32_t value = 1;
  std::uint8_t one[1];
  // The four refusals are a missing input, a reply buffer one byte too small, an input where none
  // is taken, and an unknown code.
  EXPECT_FALSE(devices::DeviceControl(camera_.get(), devices::kCamSetWbCoord, nullptr, 0, nullptr, 0, nullptr));
  EXPECT_EQ(kernel::LastError(), kernel::kErrorInvalidParameter);
  EXPECT_FALSE(devices::DeviceControl(camera_.get(), devices::kCamGetAsicStatus, nullptr, 0, one, 1, nullptr));
  EXPECT_FALSE(devices::DeviceControl(camera_.get(), devices::kCamPreviewOn, &value, 4, nullptr, 0, nullptr));
  EXPECT_FALSE(devices::DeviceControl(camera_.get(), 0x999, nullptr, 0, nullptr, 0, nullptr));
  EXPECT_EQ(simulator_.Control("requests").lines.size(), 0u) << "nothing refused reached the camera";
}

TEST_F(CameraSimTest, FailedRequestsFailWithTheirErrorAndAreRecorded) {
  // The code is read as hexadecimal even without a prefix: the record below shows it as
  // 0x00000513.
  ASSERT_EQ(Control("fail 513"), "ok fail 513");
  EXPECT_TRUE(Status().empty());
  EXPECT_EQ(kernel::LastError(), sim::camera::kRequestFailedError);
  // Another code still succeeds, so the failure is bound to 513 until "fail all" widens it.
  EXPECT_TRUE(Request(devices::kCamSelect));
  Control("fail all");
  EXPECT_FALSE(Request(devices::kCamSelect));
  Control("fail none");
  EXPECT_TRUE(Request(devices::kCamSetWbCoord, 7, true));
  const auto requests = simulator_.Control("requests").lines;
  // One status request, two selects and one kCamSetWbCoord: failed requests are recorded along
  // with the successful ones.
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_NE(requests[0].find("0x00000513"), std::string::npos) << requests[0];
  EXPECT_NE(requests[0].find("failed"), std::string::npos);
  EXPECT_NE(requests[3].find("0x00230035 0x00000007"), std::string::npos) << requests[3];
  bool channelShown = false;
  for (const std::string& line : simulator_.Control("state").lines) channelShown |= line == "channel 7";
  EXPECT_TRUE(channelShown);
}

TEST_F(CameraSimTest, BadControlRequestsChangeNothing) {
  for (const char* bad : {"signal camera maybe", "signal nowhere off", "format camera 8", "format camera x",
                          "fail 0x999", "fail 999", "picture camera /no/such.png", "dance"}) {
    // rfind with position 0 can match only at the start, so this tests for the prefix "error".
    EXPECT_EQ(Control(bad).rfind("error", 0), 0u) << bad;
  }
  ShowFrame(0xE3);
  // Signal present and format 0 are the values of an untouched source, so none of the bad requests
  // left a trace.
  EXPECT_EQ(Status(), (std::vector<std::uint8_t>{0x40, 0}));
}

TEST_F(CameraSimTest, ThePreviewPutsThePictureIntoTheVideoWindowAndTheStopsEndIt) {
  // 0x1234 is none of the bar colours, so it marks the drawn screen that must reappear whenever
  // the video stops.
  std::fill_n(DD_GetBufferAddr(), pixbase::kScreenPixels, 0x1234);
  DD_Show();
  SetShowHardwareWin(0, 1);
  ShowFrame(0xE3);
  ASSERT_TRUE(Request(devices::kCamPreviewOn));
  // The first frame is there at once: the test picture's bars at the left edge.
  const auto shown = [] {
    pixbase::ScreenLock lock;
    // Column 5 of row 10 lies far above the captions, which start at row 300, so only a bar can be
    // there.
    return pixbase::ScreenPixels()[10 * pixbase::kScreenWidth + 5];
  };
  EXPECT_TRUE(pixbase::ReadLayerView().videoShown);
  EXPECT_NE(shown(), 0x1234);
  const std::uint32_t seen = pixbase::ScreenFrameNumber();
  // The first frame came from the request itself; a further one shows that the video thread keeps
  // delivering.
  EXPECT_TRUE(pixbase::WaitForFrameAfter(seen, 20000)) << "waited for the next video frame";
  // The preview is started anew for each stop code, so each has to end it alone.
  for (const std::uint32_t stop : {devices::kCamStop, devices::kCamStopEx}) {
    ASSERT_TRUE(Request(devices::kCamPreviewOn));
    ASSERT_TRUE(Request(stop));
    EXPECT_FALSE(pixbase::ReadLayerView().videoShown) << "stop " << stop;
    EXPECT_EQ(shown(), 0x1234);
  }
  ASSERT_TRUE(Request(devices::kCamPreviewOn));
  ASSERT_TRUE(Request(devices::kCamPreviewStop, 1, true));
  EXPECT_FALSE(pixbase::ReadLayerView().videoShown);
}

TEST_F(CameraSimTest, WithoutSignalThePreviewIsBlack) {
  SetShowHardwareWin(0, 1);
  ShowFrame(0xE3);
  Control("signal camera off");
  // The request draws a frame before it is answered, so the pixel can be read without waiting.
  ASSERT_TRUE(Request(devices::kCamPreviewOn));
  pixbase::ScreenLock lock;
  EXPECT_EQ(pixbase::ScreenPixels()[100 * pixbase::kScreenWidth + 100], 0);
}

// Does not use the fixture, which would start a simulator. The name is known but nobody serves it,
// hence the not-connected error.
TEST(CameraDeviceTest, WithoutItsSimulatorCis1DoesNotOpen) {
  kernel::ScopedTestUnit unit;
  ASSERT_TRUE(unit.ok());
  EXPECT_EQ(devices::OpenDevice(u"cis1:"), devices::kInvalidDevice);
  EXPECT_EQ(kernel::LastError(), kernel::kErrorPipeNotConnected);
}

}  // namespace
