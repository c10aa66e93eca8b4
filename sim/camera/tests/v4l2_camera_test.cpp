// The desktop's V4L2 camera as a source's picture, as far as it goes without a camera: a YUYV frame
// scaled and turned into RGB565, short frames refused, and a device that is missing or no camera
// refused with its reason by the control request and by `unit-boot --camera`, changing nothing.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kernel/scoped_test_unit.h"
#include "platform/pixbase/rgb565.h"
#include "platform/pixbase/screen_size.h"
#include "sim/camera/camera_simulator.h"
#include "sim/camera/v4l2_camera.h"

namespace {

using pixbase::kScreenWidth;
using sim::camera::YuyvToScreen;

// A YUYV frame of 4 × 2 pixels (stride 10: two padding bytes a line): the top line white, black
// and two of red (a pair shares its colour); the bottom line mid grey.
std::vector<std::uint8_t> SmallFrame() {
  return {
      235, 128, 16, 128, 81, 90, 81, 240, 0, 0,  // Y0 U Y1 V: white, black | red, red
      126, 128, 126, 128, 126, 128, 126, 128, 0, 0,
  };
}

TEST(V4l2CameraTest, AYuyvFrameIsScaledToTheScreenInRgb565) {
  const std::vector<std::uint16_t> screen = YuyvToScreen(SmallFrame(), 4, 2, 10);
  ASSERT_EQ(screen.size(), pixbase::kScreenPixels);
  const auto at = [&](int x, int y) { return screen[std::size_t(y) * kScreenWidth + x]; };
  EXPECT_EQ(at(0, 0), pixbase::Rgb565(255, 255, 255));
  EXPECT_EQ(at(199, 239), pixbase::Rgb565(255, 255, 255)) << "each frame pixel covers 200 × 240 screen pixels";
  EXPECT_EQ(at(200, 0), pixbase::Rgb565(0, 0, 0));
  EXPECT_EQ(at(400, 0), pixbase::Rgb565(255, 0, 0));
  EXPECT_EQ(at(799, 239), pixbase::Rgb565(255, 0, 0));
  EXPECT_EQ(at(0, 240), at(799, 479)) << "the bottom line is one grey";
}

TEST(V4l2CameraTest, AFrameShorterThanItsSizeOrWithoutPixelsIsRefused) {
  std::vector<std::uint8_t> frame = SmallFrame();
  frame.pop_back();
  EXPECT_TRUE(YuyvToScreen(frame, 4, 2, 10).empty());
  EXPECT_TRUE(YuyvToScreen(SmallFrame(), 0, 2, 10).empty());
  EXPECT_TRUE(YuyvToScreen(SmallFrame(), 4, 2, 6).empty()) << "a stride shorter than a line";
}

TEST(V4l2CameraTest, AMissingDeviceOrOneThatIsNoCameraIsRefusedWithItsReason) {
  std::string fault;
  EXPECT_FALSE(sim::camera::V4l2Camera::Open("/dev/no-such-video", &fault));
  EXPECT_EQ(fault, "cannot open /dev/no-such-video: No such file or directory");
  EXPECT_FALSE(sim::camera::V4l2Camera::Open("/dev/null", &fault));
  EXPECT_EQ(fault, "/dev/null is no V4L2 device");

  kernel::ScopedTestUnit unit;
  ASSERT_TRUE(unit.ok());
  sim::camera::CameraSimulator simulator;
  std::string problem;
  ASSERT_TRUE(simulator.Start(&problem)) << problem;
  const auto refused = simulator.Control("picture camera /dev/no-such-video");
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.text, "picture: cannot open /dev/no-such-video: No such file or directory");
  bool stillTest = false;
  for (const std::string& line : simulator.Control("state").lines)
    stillTest |= line == "source camera signal on format 0 picture test";
  EXPECT_TRUE(stillTest) << "the refused device changed nothing";
}

TEST(V4l2CameraTest, ABootWithACameraThatIsNotThereEndsWithItsReasonBeforeAnythingIsLaidOut) {
  namespace stdfs = std::filesystem;
  const stdfs::path base = stdfs::temp_directory_path() / ("unit-camera-" + std::to_string(::getpid()));
  stdfs::remove_all(base);
  stdfs::create_directories(base / "build");
  const std::string command = std::string("timeout 60 ") + UNIT_BOOT + " --build " + (base / "build").string() +
                              " --root " + (base / "root").string() + " --headless --camera /dev/no-such-video 2>" +
                              (base / "boot.err").string();
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream err(base / "boot.err");
  std::stringstream text;
  text << err.rdbuf();
  EXPECT_EQ(text.str(), "unit: --camera: cannot open /dev/no-such-video: No such file or directory\n");
  EXPECT_FALSE(stdfs::exists(base / "root")) << "nothing laid out";
  stdfs::remove_all(base);
}

}  // namespace
