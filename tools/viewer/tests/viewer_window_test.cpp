// The viewer under a virtual X display: its window shows the unit screen, and follows it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/kernel/clock.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/surfaces.h"
#include "skin/png_images.h"

namespace {
namespace stdfs = std::filesystem;

// A child process, ended at the end of the test.
class Child {
 public:
  explicit Child(pid_t pid) : pid_(pid) {}
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_;
};

// Starts Xvfb on a free display, as large as the unit screen, so the viewer's window covers it
// whole; Xvfb tells the display's number once it is ready.
int StartXvfb(pid_t* pid) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  *pid = fork();
  if (*pid == 0) {
    close(ready[0]);
    const std::string fd = std::to_string(ready[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x480x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ready[1]);
  char text[16] = {};
  const ssize_t n = read(ready[0], text, sizeof text - 1);
  close(ready[0]);
  return n > 0 ? std::atoi(text) : -1;
}

pid_t StartViewer(int display, const std::string& root) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
    setenv("UNIT_ROOT", root.c_str(), 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    execl(UNIT_VIEWER, UNIT_VIEWER, static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

uint16_t PatternPixel(int x, int y) { return uint16_t(((x / 25) << 11) | ((y / 8) << 5) | ((x + y) & 0x1F)); }
uint16_t Teal(int, int) { return 0x0418; }

void ShowPattern(uint16_t (*pixel)(int, int)) {
  uint16_t* buffer = DD_GetBufferAddr();
  for (int y = 0; y < pixbase::kScreenHeight; ++y)
    for (int x = 0; x < pixbase::kScreenWidth; ++x) buffer[y * pixbase::kScreenWidth + x] = pixel(x, y);
  DD_ReleaseBuffer();
  DD_Show();
}

// The pixels of a capture that differ from the pattern, read back as RGB565; every pixel when the
// capture is not a whole screen.
size_t CountMismatches(const skin::SourceImage& image, uint16_t (*pixel)(int, int)) {
  if (image.width != pixbase::kScreenWidth || image.height != pixbase::kScreenHeight) return pixbase::kScreenPixels;
  size_t wrong = 0;
  for (int y = 0; y < pixbase::kScreenHeight; ++y) {
    for (int x = 0; x < pixbase::kScreenWidth; ++x) {
      const skin::Rgba p = image.At(x, y);
      const uint16_t shown = uint16_t(((p.r >> 3) << 11) | ((p.g >> 2) << 5) | (p.b >> 3));
      if (shown != pixel(x, y)) ++wrong;
    }
  }
  return wrong;
}

// Captures the display the viewer's window covers until it shows the pattern, a few tries while the
// window opens or catches up (slowly on a loaded machine); returns the mismatches of the last capture.
size_t CaptureUntilShown(int display, const std::string& png, uint16_t (*pixel)(int, int)) {
  const std::string command =
      "import -display :" + std::to_string(display) + " -window root " + png + " >/dev/null 2>&1";
  size_t wrong = pixbase::kScreenPixels;
  for (int attempt = 0; attempt < 300 && wrong != 0; ++attempt) {
    std::string fault;
    if (std::system(command.c_str()) == 0) {
      if (auto image = skin::ReadPng(png, &fault)) wrong = CountMismatches(*image, pixel);
    }
    if (wrong != 0) usleep(100 * 1000);
  }
  return wrong;
}

TEST(ViewerWindow, ShowsTheUnitScreenAndFollowsIt) {
  pid_t xvfbPid = 0;
  const int display = StartXvfb(&xvfbPid);
  Child xvfb(xvfbPid);
  ASSERT_GE(display, 0) << "Xvfb did not start";

  kernel::ScopedTestUnit unit;
  ASSERT_TRUE(unit.ok());
  ShowPattern(PatternPixel);
  Child viewer(StartViewer(display, unit.root()));
  const std::string png = unit.root() + "/window.png";

  EXPECT_EQ(CaptureUntilShown(display, png, PatternPixel), 0u);

  // A later frame reaches the window without anything but the show.
  ShowPattern(Teal);
  EXPECT_EQ(CaptureUntilShown(display, png, Teal), 0u);
}

}  // namespace
