// The media sources on a unit booted as `./unit run` boots it, with the sample media laid out on
// its USB stick: a tap on the USB icon of the home screen reaches the microcontroller as the USB
// source command, the media board plays the stick's first file and Tuner's now-playing screen
// shows its tags; a swipe to the left plays the next file, whose title takes the place of the
// first, and the elapsed time runs. The list key shows the browser with the stick's folders and
// files; a folder opens, "back" returns to the root, and a file plays.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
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

// The screen with the number of the frame it shows, both read under the screen's lock: a frame shown
// between reading the number and copying the pixels would otherwise count as the copy's successor.
struct NumberedScreen {
  std::uint32_t frame;
  std::vector<std::uint16_t> pixels;
};
NumberedScreen NumberedScreenNow() {
  pixbase::ScreenLock lock;
  return {pixbase::ScreenFrameNumber(), {pixbase::ScreenPixels(), pixbase::ScreenPixels() + pixbase::kScreenPixels}};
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
    NumberedScreen screen = NumberedScreenNow();
    if (!shows(screen.pixels)) {
      pixbase::WaitForFrameAfter(screen.frame, kBootMustHappenMs);
    } else if (!pixbase::WaitForFrameAfter(screen.frame, 300) || NumberedScreenNow().pixels == screen.pixels) {
      return std::move(screen.pixels);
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

bool FromTuner(const sim::mcu::CommandRecord& c) { return c.sender == "Tuner"; }

std::size_t CommandCount() {
  const auto commands = sim::mcu::ReadCommands();
  return commands ? commands->size() : 0;
}

// The browser's five rows (Radio.inf section 3: BUTTON1 6..10, their texts from TEXT 4's x, in its
// second colour).
constexpr int kRowTextX = 180, kFirstRowTextY = 100, kRowPitch = 80, kListKeyX = 725, kListKeyY = 437;
constexpr int kBackX = 120, kBackY = 40;
Area RowText(int k) { return {kRowTextX, kFirstRowTextY + kRowPitch * k, 520, kFirstRowTextY + kRowPitch * k + 30}; }
int RowY(int k) { return kFirstRowTextY + kRowPitch * k + 15; }

// Pixels of the rows' warm text colour (red and green above three quarters).
int WarmPixels(const std::vector<std::uint16_t>& part) {
  int count = 0;
  for (const std::uint16_t pixel : part) count += (pixel >> 11) > 23 && ((pixel >> 5) & 0x3F) > 47;
  return count;
}

// The list at rest: its four dividers (ICON 2, 580 by 2 from 110, 163, ICON 1's y apart) stand at
// their places, each pixel row clearly apart from the panel four rows above it. The bounce that
// starts each list moves them with the rows (by 40 to -20 pixels), so a frame within it fails.
bool DividersInPlace(const std::vector<std::uint16_t>& screen) {
  constexpr int kDividerLeft = 110, kDividerTop = 163, kDividerWidth = 580;
  for (int k = 0; k < 4; ++k) {
    const std::size_t row = static_cast<std::size_t>(kDividerTop + kRowPitch * k) * pixbase::kScreenWidth;
    int apart = 0;
    for (int x = kDividerLeft; x < kDividerLeft + kDividerWidth; ++x) {
      const std::uint16_t divider = screen[row + x], panel = screen[row - 4 * pixbase::kScreenWidth + x];
      const int difference = std::abs((divider >> 11) - (panel >> 11)) + std::abs(((divider >> 5) & 0x3F) - ((panel >> 5) & 0x3F)) / 2 +
                             std::abs((divider & 0x1F) - (panel & 0x1F));
      apart += difference > 6;
    }
    if (apart < kDividerWidth * 9 / 10) return false;
  }
  return true;
}

bool ShowsRows(const std::vector<std::uint16_t>& screen, int rows) {
  for (int k = 0; k < rows; ++k) {
    if (WarmPixels(Cut(screen, RowText(k))) <= 40) return false;
  }
  return true;
}
std::vector<std::uint16_t> Rows(const std::vector<std::uint16_t>& screen) {
  std::vector<std::uint16_t> all;
  for (int k = 0; k < 5; ++k) {
    const std::vector<std::uint16_t> row = Cut(screen, RowText(k));
    all.insert(all.end(), row.begin(), row.end());
  }
  return all;
}

bool ShowsTags(const std::vector<std::uint16_t>& screen) {
  return LightPixels(Cut(screen, kTitle)) > 40 && LightPixels(Cut(screen, kArtist)) > 40;
}

// The unit booted, the USB icon tapped on the home screen once it shows.
void BootAndChooseUsb(BootedUnit& unit) {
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
}

TEST(MediaBootTest, ATapOnTheUsbIconPlaysTheFirstFileAndASwipeToTheLeftTheNext) {
  BootedUnit unit({});
  ASSERT_NO_FATAL_FAILURE(BootAndChooseUsb(unit));
  const auto first = AwaitSettledScreen(ShowsTags);
  ASSERT_TRUE(first) << "the first file's title and artist never showed";
  const std::vector<std::uint16_t> firstTitle = Cut(*first, kTitle);

  const std::size_t beforeSwipe = CommandCount();
  win::PenPress(600, kSwipeY);
  for (int x = 580; x >= 380; x -= 20) win::PenMove(x, kSwipeY);
  win::PenRelease(380, kSwipeY);
  const auto next = AwaitCommandAfter(beforeSwipe, FromTuner);
  ASSERT_TRUE(next) << "the swipe sent nothing";
  EXPECT_EQ(next->bytes, (Bytes{0x40, 0x01}));

  const auto second = AwaitSettledScreen(
      [&](const std::vector<std::uint16_t>& screen) { return ShowsTags(screen) && Cut(screen, kTitle) != firstTitle; });
  ASSERT_TRUE(second) << "the next file's title never showed";
  const std::vector<std::uint16_t> elapsed = Cut(*second, kElapsed);
  EXPECT_TRUE(AwaitSettledScreen([&](const std::vector<std::uint16_t>& screen) { return Cut(screen, kElapsed) != elapsed; }))
      << "the elapsed time stood still";
}

TEST(MediaBootTest, TheBrowserListsTheSticksFoldersAndFilesOpensAFolderAndPlaysAFile) {
  BootedUnit unit({});
  ASSERT_NO_FATAL_FAILURE(BootAndChooseUsb(unit));
  const auto first = AwaitSettledScreen(ShowsTags);
  ASSERT_TRUE(first) << "the first file never showed";
  const std::vector<std::uint16_t> firstTitle = Cut(*first, kTitle);

  // The simulator counts a command only after it has answered it, so each tap's command is awaited
  // before the count that tells the next tap's command apart.
  std::size_t before = CommandCount();
  win::PenPress(kListKeyX, kListKeyY);
  win::PenRelease(kListKeyX, kListKeyY);
  ASSERT_TRUE(AwaitCommandAfter(before, FromTuner)) << "the list key sent nothing";
  // The references are lists at rest: a Tuner held up for 300 ms inside the bounce would pass a
  // bounced frame for settled, and the list at rest never equals it.
  const auto root =
      AwaitSettledScreen([](const std::vector<std::uint16_t>& screen) { return ShowsRows(screen, 5) && DividersInPlace(screen); });
  ASSERT_TRUE(root) << "the browser never showed the stick's two folders and three files at rest";

  before = CommandCount();
  win::PenPress(300, RowY(1));  // the second folder
  win::PenRelease(300, RowY(1));
  const auto opened = AwaitCommandAfter(before, FromTuner);
  ASSERT_TRUE(opened) << "the folder's tap sent nothing";
  EXPECT_EQ(opened->bytes, (Bytes{0x08, 0xFF}));
  const auto folder = AwaitSettledScreen(
      [&](const std::vector<std::uint16_t>& screen) {
        return ShowsRows(screen, 1) && Rows(screen) != Rows(*root) && DividersInPlace(screen);
      });
  ASSERT_TRUE(folder) << "the folder's files never showed at rest";

  before = CommandCount();
  win::PenPress(kBackX, kBackY);
  win::PenRelease(kBackX, kBackY);
  ASSERT_TRUE(AwaitCommandAfter(before, FromTuner)) << "back sent nothing";
  EXPECT_TRUE(AwaitSettledScreen([&](const std::vector<std::uint16_t>& screen) { return Rows(screen) == Rows(*root); }))
      << "back never showed the root again";

  before = CommandCount();
  win::PenPress(300, RowY(1));
  win::PenRelease(300, RowY(1));
  ASSERT_TRUE(AwaitCommandAfter(before, FromTuner)) << "the folder's second tap sent nothing";
  ASSERT_TRUE(AwaitSettledScreen(
      [&](const std::vector<std::uint16_t>& screen) { return Rows(screen) == Rows(*folder); }));
  before = CommandCount();
  win::PenPress(300, RowY(0));  // the folder's first file
  win::PenRelease(300, RowY(0));
  const auto play = AwaitCommandAfter(before, FromTuner);
  ASSERT_TRUE(play) << "the file's tap sent nothing";
  ASSERT_EQ(play->bytes.size(), 7u);
  EXPECT_EQ(Bytes(play->bytes.begin(), play->bytes.begin() + 2), (Bytes{0x40, 0x22}));
  EXPECT_EQ(play->bytes[6], 1) << "from the music tab";
  EXPECT_TRUE(AwaitSettledScreen(
      [&](const std::vector<std::uint16_t>& screen) { return ShowsTags(screen) && Cut(screen, kTitle) != firstTitle; }))
      << "the now-playing screen never showed the file's title";
}

}  // namespace
