// A whole unit with its simulated Bluetooth module and the phone behind it: after the boot the
// phone last connected comes back by itself (the automatic reconnection is on by default), and the
// launcher keeps both links in the flag word of the SystemConfig it publishes. Shown, BlueTooth's
// main screen has the dial page with the phone's name, and a call rung on the phone its incoming call
// screen with the caller's name; a number typed on the dial pad and called goes to the phone, and
// the screen shows the outgoing call and then the active one.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "framework/comm_map_layout.h"
#include "platform/pixbase/comm_map.h"
#include "platform/pixbase/rgb565.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_section.h"
#include "platform/win/input.h"
#include "sim/btmodule/control_client.h"
#include "sim/mcu/control_client.h"
#include "tests/booted_unit.h"

namespace {

using unit_testing::BootedUnit;

// The flag word of the SystemConfig the launcher publishes at "CommMapFile"+0x800.
std::uint32_t PublishedFlagWord() {
  const auto* map = reinterpret_cast<const CommMapFile*>(pixbase::CommMap());
  return map->PublishedConfig.FlagWord;
}

bool AwaitBothLinks() {
  constexpr std::uint32_t kLinks = SYSFLAG_BT_HANDSFREE_LINK | SYSFLAG_BT_MUSIC_LINK;
  // The reconnection starts 5 s after the module named the phone; only a fault takes the bound.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(unit_testing::kBootMustHappenMs);
  while ((PublishedFlagWord() & kLinks) != kLinks && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return (PublishedFlagWord() & kLinks) == kLinks;
}

TEST(BtPhoneBootTest, AfterTheBootThePhoneReconnectsByItselfAndTheLauncherKeepsBothLinks) {
  BootedUnit unit({});
  unit.Boot();
  ASSERT_TRUE(unit.AwaitLine("started \\NandStore\\VRN\\Corvane.exe"));
  unit.Attach();
  EXPECT_TRUE(AwaitBothLinks());
  EXPECT_TRUE(PublishedFlagWord() & SYSFLAG_BT_AUTO_RECONNECT);
  const sim::btmodule::ControlResult lines = sim::btmodule::SendControlRequest("lines");
  ASSERT_TRUE(lines.ok) << lines.text;
  const std::vector<std::string> chain = {"df0C1D2E3F4A5B", "fc1", "dm0C1D2E3F4A5B", "mc1"};
  const auto at = std::search(lines.lines.begin(), lines.lines.end(), chain.begin(), chain.end());
  EXPECT_NE(at, lines.lines.end()) << ::testing::PrintToString(lines.lines);
}

// The screen as the unit shows it.
std::vector<std::uint16_t> Screen() {
  pixbase::ScreenLock lock;
  const std::uint16_t* pixels = pixbase::ScreenPixels();
  return {pixels, pixels + pixbase::kScreenPixels};
}

// Waits until the screen in front is BlueTooth's main screen (0x350) with `frames` more frames
// shown after `after` (its frame count then).
bool AwaitMainScreenFrames(std::uint32_t frames, std::uint32_t* after) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(unit_testing::kBootMustHappenMs);
  while (std::chrono::steady_clock::now() < deadline) {
    const pixbase::FrontFrames front = pixbase::FramesOfFront();
    if (front.appId == 0x350 && front.frames >= *after + frames) {
      *after = front.frames;
      return true;
    }
    pixbase::WaitForFrameAfter(pixbase::ScreenFrameNumber(), 100);
  }
  return false;
}

// The pixels of the text colour of the sample skin's BlueTooth texts (255, 210, 120) in a box, and
// the right-most column holding one.
struct TextInk {
  int pixels = 0;
  int right = -1;
};
TextInk InkIn(const std::vector<std::uint16_t>& screen, int left, int top, int right, int bottom) {
  const std::uint16_t ink = pixbase::Rgb565(255, 210, 120);
  TextInk found;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (screen[static_cast<std::size_t>(y * pixbase::kScreenWidth + x)] != ink) continue;
      ++found.pixels;
      found.right = std::max(found.right, x);
    }
  }
  return found;
}

// A pixel whose green is the strongest of its components (the answer key).
bool Greenish(std::uint16_t pixel) {
  const int r = (pixel >> 11) << 1, g = (pixel >> 5) & 0x3F, b = (pixel & 0x1F) << 1;
  return g > r + 8 && g > b + 8;
}
bool Reddish(std::uint16_t pixel) {
  const int r = (pixel >> 11) << 1, g = (pixel >> 5) & 0x3F, b = (pixel & 0x1F) << 1;
  return r > g + 8 && r > b + 8;
}

// Boots the unit, waits for the phone's links and brings BlueTooth's main screen to the front,
// its fade-in shown.
void ShowMainScreen(BootedUnit& unit, std::uint32_t* frames) {
  unit.Boot();
  ASSERT_TRUE(unit.AwaitLine("started \\NandStore\\VRN\\Corvane.exe"));
  unit.Attach();
  ASSERT_TRUE(AwaitBothLinks());
  ASSERT_TRUE(sim::mcu::SendControlRequest("mode 50").ok);
  ASSERT_TRUE(AwaitMainScreenFrames(4, frames)) << "the fade-in of the first paint";
}

TEST(BtPhoneBootTest, TheMainScreenShowsTheDialPageWithThePhonesNameAndARungCallWithTheCallersName) {
  BootedUnit unit({});
  std::uint32_t frames = 0;
  ASSERT_NO_FATAL_FAILURE(ShowMainScreen(unit, &frames));
  std::vector<std::uint16_t> screen = Screen();
  // The sample skin's title line (section 1 TEXT 1 at 170, 42): "Phone: " and the phone's name
  // reach well past the prefix's 80 or so pixels.
  const TextInk title = InkIn(screen, 170, 36, 700, 84);
  EXPECT_GT(title.pixels, 100);
  EXPECT_GT(title.right, 170 + 150) << "the phone's name follows the prefix";
  // Key 5 of the dial pad (section 1 BUTTON1 13 at 295, 243, 150 x 70) in the accent colour.
  EXPECT_TRUE(Reddish(screen[static_cast<std::size_t>(250 * pixbase::kScreenWidth + 300)]));
  EXPECT_TRUE(Reddish(screen[static_cast<std::size_t>(300 * pixbase::kScreenWidth + 440)]));

  const sim::btmodule::ControlResult rung = sim::btmodule::SendControlRequest("ring 0301234567 Anna Berg");
  ASSERT_TRUE(rung.ok) << rung.text;
  // The call screen's name line (section 1 FLASH 7 at 150, 130: the line from 280, 160) holds the
  // caller's name once the module named the caller.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(unit_testing::kBootMustHappenMs);
  TextInk name;
  while (std::chrono::steady_clock::now() < deadline) {
    ASSERT_TRUE(AwaitMainScreenFrames(1, &frames));
    screen = Screen();
    name = InkIn(screen, 280, 160, 680, 220);
    if (name.pixels > 50 && Greenish(screen[static_cast<std::size_t>(430 * pixbase::kScreenWidth + 535)])) break;
  }
  EXPECT_GT(name.pixels, 50) << "the caller's name";
  EXPECT_GT(InkIn(screen, 280, 220, 680, 280).pixels, 15) << "the status line (the clock's smaller font)";
  EXPECT_TRUE(Greenish(screen[static_cast<std::size_t>(430 * pixbase::kScreenWidth + 535)])) << "the answer key at 460, 397";
  EXPECT_FALSE(Reddish(screen[static_cast<std::size_t>(300 * pixbase::kScreenWidth + 440)])) << "no dial pad under the call";
}

// Taps at the centre of a sample-skin key (150 x 70).
void TapKey(int left, int top) {
  win::PenPress(left + 75, top + 35);
  win::PenRelease(left + 75, top + 35);
}

// The module's lines so far, as the control escapes them.
std::vector<std::string> ModuleLines() {
  const sim::btmodule::ControlResult lines = sim::btmodule::SendControlRequest("lines");
  EXPECT_TRUE(lines.ok) << lines.text;
  return lines.lines;
}

TEST(BtPhoneBootTest, ANumberTypedOnTheDialPadIsCalledAndTheScreenFollowsTheCall) {
  BootedUnit unit({});
  std::uint32_t frames = 0;
  ASSERT_NO_FATAL_FAILURE(ShowMainScreen(unit, &frames));
  // Keys 1, 2 and 3 (section 1 BUTTON1 8-10) and the call key (BUTTON1 19).
  TapKey(125, 165);
  TapKey(295, 165);
  TapKey(465, 165);
  TapKey(635, 321);
  std::string zeros;
  for (int i = 0; i < 37; ++i) zeros += "\\x00";
  const std::string dialled = "fd123" + zeros;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(unit_testing::kBootMustHappenMs);
  std::vector<std::string> lines = ModuleLines();
  while (std::find(lines.begin(), lines.end(), dialled) == lines.end() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    lines = ModuleLines();
  }
  ASSERT_NE(std::find(lines.begin(), lines.end(), dialled), lines.end()) << ::testing::PrintToString(lines);

  // The outgoing call: the number in the name line (from 280, 160), no dial pad and no in-call
  // buttons; then, answered by the far end, the active call with its button bar (ICON 4 at 125, 390).
  const auto pixel = [](const std::vector<std::uint16_t>& screen, int x, int y) {
    return screen[static_cast<std::size_t>(y * pixbase::kScreenWidth + x)];
  };
  std::vector<std::uint16_t> screen;
  bool outgoing = false, active = false;
  while (!active && std::chrono::steady_clock::now() < deadline) {
    ASSERT_TRUE(AwaitMainScreenFrames(1, &frames));
    screen = Screen();
    const bool number = InkIn(screen, 280, 160, 680, 220).pixels > 20;
    const bool dialPad = Reddish(pixel(screen, 440, 300));
    const bool callBar = Reddish(pixel(screen, 200, 430));
    if (number && !dialPad && !callBar) outgoing = true;
    if (number && !dialPad && callBar) active = true;
  }
  EXPECT_TRUE(outgoing) << "the outgoing call came first";
  EXPECT_TRUE(active) << "then the active call";
}

TEST(BtPhoneBootTest, APlayingTrackShowsItsThreeLinesAndASwipeLeftOnThemSkipsToTheNext) {
  BootedUnit unit({});
  std::uint32_t frames = 0;
  ASSERT_NO_FATAL_FAILURE(ShowMainScreen(unit, &frames));
  // The music tab (section 1 BUTTON1 4 at 0, 92).
  win::PenPress(50, 135);
  win::PenRelease(50, 135);
  // Artist, album and title beside the marks of section 4 ICON 3-5 (290, 112 / 152 / 192).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(unit_testing::kBootMustHappenMs);
  const auto lines = [](const std::vector<std::uint16_t>& screen) {
    return InkIn(screen, 320, 105, 700, 140).pixels > 50 && InkIn(screen, 320, 145, 700, 180).pixels > 50 &&
           InkIn(screen, 320, 185, 700, 220).pixels > 50;
  };
  const auto lineBand = [](const std::vector<std::uint16_t>& screen) {
    return std::vector<std::uint16_t>(screen.begin() + 105 * pixbase::kScreenWidth,
                                      screen.begin() + 220 * pixbase::kScreenWidth);
  };
  std::vector<std::uint16_t> screen = Screen();
  while (!lines(screen) && std::chrono::steady_clock::now() < deadline) {
    ASSERT_TRUE(AwaitMainScreenFrames(1, &frames));
    screen = Screen();
  }
  ASSERT_TRUE(lines(screen)) << "the title, artist and album of the playing track";
  // The swipe is taken only while BlueTooth holds the play state, which the music link coming up and
  // the source's start reset until the phone reports playing again. The phone reports it and then
  // moves to its next track: once that track's lines show, the play state before them was taken.
  const std::vector<std::uint16_t> firstTrack = lineBand(screen);
  ASSERT_TRUE(sim::btmodule::SendControlRequest("play play").ok);
  ASSERT_TRUE(sim::btmodule::SendControlRequest("track next").ok);
  while ((lineBand(screen) == firstTrack || !lines(screen)) && std::chrono::steady_clock::now() < deadline) {
    ASSERT_TRUE(AwaitMainScreenFrames(1, &frames));
    screen = Screen();
  }
  ASSERT_TRUE(lineBand(screen) != firstTrack && lines(screen)) << "the lines of the phone's next track";
  win::PenPress(500, 200);
  win::PenMove(450, 200);
  win::PenRelease(400, 200);
  std::vector<std::string> sent = ModuleLines();
  while (std::find(sent.begin(), sent.end(), "mf") == sent.end() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    sent = ModuleLines();
  }
  EXPECT_NE(std::find(sent.begin(), sent.end(), "mf"), sent.end()) << ::testing::PrintToString(sent);
}

// The [08 FF] commands the microcontroller has received.
std::size_t Acknowledgements() {
  const auto commands = sim::mcu::ReadCommands();
  EXPECT_TRUE(commands.has_value());
  if (!commands) return 0;
  return static_cast<std::size_t>(std::count_if(commands->begin(), commands->end(), [](const sim::mcu::CommandRecord& c) {
    return c.bytes == std::vector<std::uint8_t>{0x08, 0xFF};
  }));
}

std::size_t Count(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// The phonebook page's five row separators (section 3 ICON 1 at 440, 250 + 55 k), which stand there
// only while the list rests.
std::vector<std::uint16_t> Separators(const std::vector<std::uint16_t>& screen) {
  std::vector<std::uint16_t> lines;
  for (int k = 0; k < 5; ++k) {
    const auto row = screen.begin() + (250 + 55 * k) * pixbase::kScreenWidth;
    lines.insert(lines.end(), row + 440, row + 780);
  }
  return lines;
}

TEST(BtPhoneBootTest, AFortyEntryPhonebookPagesToItsLastPageWhereADragAsksForNothingAndACalledEntryIsDialled) {
  BootedUnit unit({});
  std::uint32_t frames = 0;
  ASSERT_NO_FATAL_FAILURE(ShowMainScreen(unit, &frames));
  ASSERT_TRUE(sim::btmodule::SendControlRequest("phonebook 40").ok);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(unit_testing::kBootMustHappenMs);
  // The phonebook tab (section 1 BUTTON1 6 at 0, 284): the page asks for the count and then the
  // first five entries.
  win::PenPress(50, 330);
  win::PenRelease(50, 330);
  std::vector<std::string> sent = ModuleLines();
  while (Count(sent, "br015") == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    sent = ModuleLines();
  }
  ASSERT_EQ(Count(sent, "br015"), 1u) << ::testing::PrintToString(sent);
  // The first page at rest: the first row's name and the separators where they stand.
  std::vector<std::uint16_t> screen = Screen();
  while (InkIn(screen, 440, 195, 780, 250).pixels < 50 && std::chrono::steady_clock::now() < deadline) {
    ASSERT_TRUE(AwaitMainScreenFrames(1, &frames));
    screen = Screen();
  }
  ASSERT_GE(InkIn(screen, 440, 195, 780, 250).pixels, 50) << "the first page's rows";
  const std::vector<std::uint16_t> resting = Separators(screen);
  const auto awaitRest = [&] {
    do {
      if (!AwaitMainScreenFrames(1, &frames)) return false;
      screen = Screen();
    } while (Separators(screen) != resting && std::chrono::steady_clock::now() < deadline);
    return Separators(screen) == resting;
  };
  // Seven drags of 70 pixels up, each taken once the list rests, ask for the next five.
  for (std::size_t page = 2; page <= 8; ++page) {
    win::PenPress(600, 300);
    win::PenMove(600, 230);
    while (Count(sent, "br015") < page && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      sent = ModuleLines();
    }
    win::PenRelease(600, 230);
    ASSERT_EQ(Count(sent, "br015"), page) << ::testing::PrintToString(sent);
    ASSERT_TRUE(awaitRest()) << "page " << page << " at rest";
  }
  // The page count the module named came before its last page's mark; a count given again asks for
  // the page once more (500 ms later), so once that request comes the mark has been taken.
  ASSERT_TRUE(sim::btmodule::SendControlRequest("send BS040\\r\\n").ok);
  while (Count(sent, "br025") == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    sent = ModuleLines();
  }
  ASSERT_EQ(Count(sent, "br025"), 1u) << ::testing::PrintToString(sent);
  ASSERT_TRUE(awaitRest());
  // A further drag on the last page: [08 FF] and no page request. The drag is taken by a frame that
  // starts after the pen moved; the dial that follows is written after anything that frame sent.
  const std::size_t acknowledged = Acknowledgements();
  win::PenPress(600, 300);
  win::PenMove(600, 230);
  ASSERT_TRUE(AwaitMainScreenFrames(2, &frames));
  win::PenRelease(600, 230);
  // The first row (entry 36 of the phonebook, "0170555" and 1035) selected, then the call key
  // (section 3 BUTTON1 12 at 125, 410).
  ASSERT_TRUE(awaitRest());
  win::PenPress(600, 222);
  win::PenRelease(600, 222);
  ASSERT_TRUE(AwaitMainScreenFrames(2, &frames));
  win::PenPress(175, 440);
  win::PenRelease(175, 440);
  std::string zeros;
  for (int i = 0; i < 29; ++i) zeros += "\\x00";
  const std::string dialled = "fd01705551035" + zeros;
  while (Count(sent, dialled) == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    sent = ModuleLines();
  }
  ASSERT_EQ(Count(sent, dialled), 1u) << ::testing::PrintToString(sent);
  EXPECT_EQ(Count(sent, "br015"), 8u) << "the last page asks for no further page";
  // The drag's [08 FF], the row's and the call key's.
  while (Acknowledgements() < acknowledged + 3 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_GE(Acknowledgements(), acknowledged + 3);
}

}  // namespace
