// The media sources on a unit booted as `./unit run` boots it, with the sample media laid out on
// its USB stick: a tap on the USB icon of the home screen reaches the microcontroller as the USB
// source command, the media board plays the stick's first file and Tuner's now-playing screen
// shows its tags; a swipe to the left plays the next file, whose title takes the place of the
// first, and the elapsed time runs.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_size.h"
#include "platform/win/input.h"
#include "platform/win/window.h"
#include "sim/mcu/control_client.h"
#include "tests/booted_unit.h"

namespace {

using unit_testing::BootedUnit;
using unit_testing::kBootMustHappenMs;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

// The sample skin: the home screen's dock slot 2 (the USB icon); the now-playing screen's title
// and artist tags (TEXT 5 and 6 of Radio.inf section 2, drawn from x + 8, their text white and
// light grey), its elapsed time (TEXT 4) and the swipe band over the track information.
constexpr int kUsbIconX = 285, kUsbIconY = 420;
struct Area {
  int left, top, right, bottom;
};
constexpr Area kUsbIcon = {260, 390, 310, 440};
constexpr Area kTitle = {298, 176, 760, 226}, kArtist = {298, 228, 760, 272}, kElapsed = {166, 344, 266, 370};
constexpr int kSwipeY = 260;

std::vector<std::uint16_t> ScreenNow() {
  pixbase::ScreenLock lock;
  return {pixbase::ScreenPixels(), pixbase::ScreenPixels() + pixbase::kScreenPixels};
}

std::vector<std::uint16_t> Cut(const std::vector<std::uint16_t>& screen, Area a) {
  std::vector<std::uint16_t> part;
  for (int y = a.top; y < a.bottom; ++y) {
    for (int x = a.left; x < a.right; ++x) part.push_back(screen[static_cast<std::size_t>(y) * pixbase::kScreenWidth + x]);
  }
  return part;
}

// Pixels of a text's light colours (each channel above three quarters).
int LightPixels(const std::vector<std::uint16_t>& part) {
  int count = 0;
  for (const std::uint16_t pixel : part) count += (pixel >> 11) > 23 && ((pixel >> 5) & 0x3F) > 47 && (pixel & 0x1F) > 23;
  return count;
}

// Waits frame by frame until `shows` accepts a screen that the next frame leaves as it is, or that
// no frame follows within 300 ms (the content at rest); that screen, or none.
template <class Shows>
std::optional<std::vector<std::uint16_t>> AwaitSettledScreen(Shows shows) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(kBootMustHappenMs);
  while (Clock::now() < deadline) {
    const std::uint32_t frame = pixbase::ScreenFrameNumber();
    std::vector<std::uint16_t> screen = ScreenNow();
    if (!shows(screen)) {
      pixbase::WaitForFrameAfter(frame, kBootMustHappenMs);
    } else if (!pixbase::WaitForFrameAfter(frame, 300) || ScreenNow() == screen) {
      return screen;
    }
  }
  return std::nullopt;
}

// Looks at the microcontroller's received commands until one after the first `from` holds `match`.
template <class Match>
std::optional<sim::mcu::CommandRecord> AwaitCommandAfter(std::size_t from, Match match) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(kBootMustHappenMs);
  while (Clock::now() < deadline) {
    if (const auto commands = sim::mcu::ReadCommands()) {
      for (std::size_t i = from; i < commands->size(); ++i) {
        if (match((*commands)[i])) return (*commands)[i];
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the simulator has nothing to wait on
  }
  return std::nullopt;
}

std::size_t CommandCount() {
  const auto commands = sim::mcu::ReadCommands();
  return commands ? commands->size() : 0;
}

bool ShowsTags(const std::vector<std::uint16_t>& screen) {
  return LightPixels(Cut(screen, kTitle)) > 40 && LightPixels(Cut(screen, kArtist)) > 40;
}

TEST(MediaBootTest, ATapOnTheUsbIconPlaysTheFirstFileAndASwipeToTheLeftTheNext) {
  BootedUnit unit({});
  unit.Boot();
  ASSERT_TRUE(unit.AwaitLine("started \\NandStore\\VRN\\Corvane.exe"));
  unit.Attach();
  // The launcher's start-up ends with [F3 00]; the home screen takes touches once Setting is enabled.
  ASSERT_TRUE(AwaitCommandAfter(0, [](const sim::mcu::CommandRecord& c) { return c.bytes == Bytes{0xF3, 0x00}; }));
  const auto deadline = Clock::now() + std::chrono::milliseconds(kBootMustHappenMs);
  for (;;) {
    const auto setting = win::QueryWindow(win::FindWindowByName(u"VORNAWIN", u"Setting"));
    if (setting && setting->enabled && setting->topmost) break;
    ASSERT_LT(Clock::now(), deadline) << "the home screen never took touches";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A tap before the main menu's first paint finds no icon: the dock must be on the screen.
  ASSERT_TRUE(AwaitSettledScreen([](const std::vector<std::uint16_t>& screen) { return LightPixels(Cut(screen, kUsbIcon)) > 40; }))
      << "the home screen's dock never showed";

  const std::size_t beforeTap = CommandCount();
  win::PenPress(kUsbIconX, kUsbIconY);
  win::PenRelease(kUsbIconX, kUsbIconY);
  const auto source = AwaitCommandAfter(beforeTap, [](const sim::mcu::CommandRecord& c) { return c.sender == "Setting"; });
  ASSERT_TRUE(source) << "the tap sent nothing";
  EXPECT_EQ(source->bytes, (Bytes{0x34, 0x03})) << "the USB icon's source command";

  const auto first = AwaitSettledScreen(ShowsTags);
  ASSERT_TRUE(first) << "the first file's title and artist never showed";
  const std::vector<std::uint16_t> firstTitle = Cut(*first, kTitle);

  const std::size_t beforeSwipe = CommandCount();
  win::PenPress(600, kSwipeY);
  for (int x = 580; x >= 380; x -= 20) win::PenMove(x, kSwipeY);
  win::PenRelease(380, kSwipeY);
  const auto next = AwaitCommandAfter(beforeSwipe, [](const sim::mcu::CommandRecord& c) { return c.sender == "Tuner"; });
  ASSERT_TRUE(next) << "the swipe sent nothing";
  EXPECT_EQ(next->bytes, (Bytes{0x40, 0x01}));

  const auto second = AwaitSettledScreen(
      [&](const std::vector<std::uint16_t>& screen) { return ShowsTags(screen) && Cut(screen, kTitle) != firstTitle; });
  ASSERT_TRUE(second) << "the next file's title never showed";
  const std::vector<std::uint16_t> elapsed = Cut(*second, kElapsed);
  EXPECT_TRUE(AwaitSettledScreen([&](const std::vector<std::uint16_t>& screen) { return Cut(screen, kElapsed) != elapsed; }))
      << "the elapsed time stood still";
}

}  // namespace
