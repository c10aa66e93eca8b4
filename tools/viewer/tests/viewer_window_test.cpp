// The viewer under a virtual X display: its window shows the unit screen, and follows it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/kernel/clock.h"
#include "platform/kernel/pidfd.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/surfaces.h"
#include "skin/png_images.h"

namespace {
namespace stdfs = std::filesystem;

constexpr int kMustHappenMs = 20000;  // only a fault takes this long

// A child process, ended at the end of the test.
class Child {
 public:
  explicit Child(pid_t pid) : pid_(pid) {}
  ~Child() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  pid_t pid() const { return pid_; }
  // How it ended, once it has (at most kMustHappenMs); empty when it runs on.
  std::string AwaitEnd() {
    const int watch = pid_ > 0 ? kernel::detail::PidfdOpen(pid_) : -1;
    if (watch >= 0) {
      pollfd end{watch, POLLIN, 0};
      while (poll(&end, 1, kMustHappenMs) < 0 && errno == EINTR) {
      }
      close(watch);
    }
    return Ended();
  }
  // Empty while the child runs; else how it ended.
  std::string Ended() {
    int status = 0;
    if (!ended_ && (pid_ <= 0 || waitpid(pid_, &status, WNOHANG) != pid_)) return pid_ <= 0 ? "never started" : "";
    if (!ended_) {
      ended_ = true;
      how_ = WIFEXITED(status) ? "exited with " + std::to_string(WEXITSTATUS(status))
                               : "ended by signal " + std::to_string(WTERMSIG(status));
    }
    return how_;
  }

 private:
  pid_t pid_;
  bool ended_ = false;
  std::string how_;
};

// Reads `fd` until a newline (`toNewline`) or its end, at most kMustHappenMs; a read may be
// interrupted and the text come in more than one piece. Sets `problem` when the newline or the end
// did not come.
std::string ReadFromPipe(int fd, bool toNewline, std::string* problem) {
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kMustHappenMs);
  for (;;) {
    if (toNewline && text.find('\n') != std::string::npos) return text;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd wait{fd, POLLIN, 0};
    const int polled = left.count() > 0 ? poll(&wait, 1, static_cast<int>(left.count())) : 0;
    if (polled < 0 && errno == EINTR) continue;
    if (polled == 0) {
      *problem = "nothing more came in " + std::to_string(kMustHappenMs) + " ms after \"" + text + "\"";
      return text;
    }
    char chunk[256];
    const ssize_t n = polled > 0 ? read(fd, chunk, sizeof chunk) : -1;
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 && !toNewline) return text;
    if (n <= 0) {
      *problem = "the pipe closed after \"" + text + "\"" + (n < 0 ? std::string(": ") + std::strerror(errno) : std::string());
      return text;
    }
    text.append(chunk, static_cast<std::size_t>(n));
  }
}

// Starts Xvfb as large as the unit screen, so the viewer's window covers it whole. Xvfb picks a
// display no other server holds (-displayfd: it takes the first free one under its own lock, so
// two test runs never meet on one) and writes its number and a newline to the pipe once it
// serves. The test reads to the newline, keeping the pipe open until then (a closed pipe makes
// Xvfb's next write fail, and Xvfb ends with "Cannot write display number"). -noreset: by default
// the server resets when its last client leaves, as each capture does before the viewer has
// connected, and a connection made during the reset fails (SDL then takes a driver that shows no
// window). -extension GLX: the viewer draws with SDL's software renderer, and without GLX the server
// loads no OpenGL driver, whose start-up moves the server's thread onto each processor in turn to
// learn their layout; on a machine whose every processor runs a process pinned to it, one such move
// was seen to keep Xvfb from ever being scheduled again. -1 with `problem` told when no number came.
int StartXvfb(pid_t* pid, std::string* problem) {
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) {
    *problem = std::string("no pipe: ") + std::strerror(errno);
    return -1;
  }
  *pid = fork();
  if (*pid == 0) {
    const int writeEnd = dup(ready[1]);  // without O_CLOEXEC, so that Xvfb has it
    const std::string fd = std::to_string(writeEnd);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x480x24", "-nolisten", "tcp", "-noreset",
           "-extension", "GLX", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ready[1]);
  std::string why;
  const std::string text = ReadFromPipe(ready[0], true, &why);
  close(ready[0]);
  if (!why.empty()) {
    *problem = "Xvfb gave no display number: " + why;
    return -1;
  }
  return std::atoi(text.c_str());
}

// The viewer on `display`; `videoDriver` chooses SDL's driver in its place, and `errorOut`, when
// given, takes the viewer's standard error.
pid_t StartViewer(int display, const std::string& root, const char* videoDriver = nullptr, int errorOut = -1) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
    setenv("UNIT_ROOT", root.c_str(), 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("XDG_RUNTIME_DIR", root.c_str(), 1);  // the unit's own folder, not the desktop's
    if (videoDriver) setenv("SDL_VIDEODRIVER", videoDriver, 1);
    if (errorOut >= 0) dup2(errorOut, STDERR_FILENO);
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

// Captures the display the viewer's window covers until it shows the pattern: the window opens
// and draws on its own time, and the test can only look. Gives up at once when Xvfb or the viewer
// ended, else after kMustHappenMs, and says what it saw.
::testing::AssertionResult CaptureUntilShown(int display, const std::string& png, uint16_t (*pixel)(int, int),
                                             Child& xvfb, Child& viewer) {
  const std::string command =
      "import -display :" + std::to_string(display) + " -window root " + png + " >/dev/null 2>&1";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kMustHappenMs);
  size_t wrong = pixbase::kScreenPixels;
  int captures = 0;
  std::string fault = "no capture was made";
  while (std::chrono::steady_clock::now() < deadline) {
    if (const std::string how = xvfb.Ended(); !how.empty()) return ::testing::AssertionFailure() << "Xvfb " << how;
    if (const std::string how = viewer.Ended(); !how.empty())
      return ::testing::AssertionFailure() << "the viewer " << how;
    ++captures;
    const int status = std::system(command.c_str());
    if (status != 0) {
      fault = "import failed with " + std::to_string(status);
      continue;
    }
    if (auto image = skin::ReadPng(png, &fault)) {
      wrong = CountMismatches(*image, pixel);
      if (wrong == 0) return ::testing::AssertionSuccess();
      fault = std::to_string(wrong) + " pixels of the capture differ";
    }
  }
  return ::testing::AssertionFailure() << "waited " << kMustHappenMs << " ms for display :" << display
                                       << " to show the pattern; " << captures << " captures, the last: " << fault;
}

TEST(ViewerWindow, ShowsTheUnitScreenAndFollowsIt) {
  pid_t xvfbPid = 0;
  std::string problem;
  const int display = StartXvfb(&xvfbPid, &problem);
  Child xvfb(xvfbPid);
  ASSERT_GE(display, 0) << problem;

  kernel::ScopedTestUnit unit;
  ASSERT_TRUE(unit.ok());
  ShowPattern(PatternPixel);
  Child viewer(StartViewer(display, unit.root()));
  const std::string png = unit.root() + "/window.png";

  ASSERT_TRUE(CaptureUntilShown(display, png, PatternPixel, xvfb, viewer));

  // A later frame reaches the window without anything but the show.
  ShowPattern(Teal);
  EXPECT_TRUE(CaptureUntilShown(display, png, Teal, xvfb, viewer));
}

// SDL falls back on its offscreen driver when it reaches no display server: the viewer says that it
// has no display and ends, rather than run a window no one sees.
TEST(ViewerWindow, EndsSayingSoWhenSdlShowsNoWindow) {
  kernel::ScopedTestUnit unit;
  ASSERT_TRUE(unit.ok());
  int errors[2];
  ASSERT_EQ(pipe2(errors, O_CLOEXEC), 0);
  Child viewer(StartViewer(0, unit.root(), "offscreen", errors[1]));
  close(errors[1]);
  std::string problem;
  const std::string said = ReadFromPipe(errors[0], false, &problem);  // to its end: the viewer has ended
  close(errors[0]);
  ASSERT_TRUE(problem.empty()) << "the viewer's standard error: " << problem;
  EXPECT_NE(said.find("unit-viewer: no display"), std::string::npos) << said;
  EXPECT_NE(viewer.AwaitEnd(), "") << "the viewer runs on";
}

}  // namespace
