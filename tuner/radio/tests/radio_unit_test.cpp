// A booted unit with the real programs and the microcontroller simulator playing the radio: the
// radio screen shows the station the simulator plays, and a drag of the dial tunes the simulator
// to the new station, whose PS name the screen then shows. The screen is read where the station's
// name stands.
#include <algorithm>
#include <chrono>
#include <thread>

#include "corvane/tests/boot_fixture.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_size.h"
#include "platform/win/input.h"

namespace corvane_testing {
namespace {

// Where the sample skin shows the PS name in RadioMode 6 (section 1 TEXT 73's place, under the presets).
constexpr int NAME_LEFT = 10, NAME_TOP = 152, NAME_RIGHT = 800, NAME_BOTTOM = 240;
constexpr int DIAL_X = 400, DIAL_Y = 330;  // on the dial strip

class RadioUnitTest : public BootTest {
 protected:
  static std::vector<std::uint16_t> NameArea() {
    pixbase::ScreenLock lock;
    const std::uint16_t* pixels = pixbase::ScreenPixels();
    std::vector<std::uint16_t> area;
    for (int y = NAME_TOP; y < NAME_BOTTOM; ++y) {
      const std::uint16_t* row = pixels + static_cast<std::size_t>(y) * pixbase::kScreenWidth;
      area.insert(area.end(), row + NAME_LEFT, row + NAME_RIGHT);
    }
    return area;
  }
  // The name area once it stands still over a quarter second of frames.
  static std::vector<std::uint16_t> SettledNameArea() {
    std::vector<std::uint16_t> last = NameArea();
    auto stillSince = std::chrono::steady_clock::now();
    const auto deadline = stillSince + kMustHappen;
    while (std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      std::vector<std::uint16_t> now = NameArea();
      if (now != last) {
        last = std::move(now);
        stillSince = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - stillSince > std::chrono::milliseconds(250)) {
        return last;
      }
    }
    return {};
  }
  static std::uint16_t FrequencyShown() { return static_cast<std::uint16_t>(Map().McuState[67] << 8 | Map().McuState[68]); }
  // Waits until the frame names `frequency`.
  static bool AwaitFrequency(std::uint16_t frequency) {
    const auto deadline = std::chrono::steady_clock::now() + kMustHappen;
    while (FrequencyShown() != frequency) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  static std::string PsNameSent() {
    std::string name;
    for (std::size_t i = 72; i < 80 && Map().McuState[i] != 0; ++i) name += static_cast<char>(Map().McuState[i]);
    return name;
  }
};

TEST_F(RadioUnitTest, TheRadioShowsItsStationAndADialDragTunesTheNextOne) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());
  simulator_.SetMode(0x20);
  ASSERT_TRUE(AwaitInFront(u"Tuner"));
  ASSERT_TRUE(AwaitTakesTouches(u"Tuner"));
  ASSERT_EQ(FrequencyShown(), 9810);
  ASSERT_EQ(PsNameSent(), "RADIO 1");
  std::this_thread::sleep_for(std::chrono::milliseconds(800));  // the entry sweep and the dial's opening
  const std::vector<std::uint16_t> radio1 = SettledNameArea();
  ASSERT_FALSE(radio1.empty());

  // 90 pixels to the left in region 3, the region the settings keep: twenty steps of 50 kHz, 98.10 to
  // 99.10 MHz.
  const std::size_t before = simulator_.Commands().size();
  ASSERT_NE(win::PenPress(DIAL_X, DIAL_Y), win::kNoWindow);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  win::PenMove(DIAL_X - 90, DIAL_Y);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  win::PenRelease(DIAL_X - 90, DIAL_Y);
  ASSERT_TRUE(simulator_.WaitForCommands(before + 1, kMustHappenMs));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::vector<sim::mcu::CommandRecord> commands = simulator_.Commands();
  ASSERT_EQ(commands.size(), before + 1) << "exactly one TuneCommand";
  EXPECT_EQ(commands[before].bytes, (Bytes{0x12, 9910 >> 8, 9910 & 0xFF}));
  EXPECT_EQ(commands[before].sender, "Tuner");
  EXPECT_TRUE(AwaitFrequency(9910));
  EXPECT_EQ(PsNameSent(), "NEWS 24");
  EXPECT_EQ(Map().McuState[64], 6) << "RadioMode 6: a station with its PS name";
  const std::vector<std::uint16_t> news = SettledNameArea();
  EXPECT_NE(news, radio1) << "the screen shows the new station's name";

  // A swipe to the left seeks down, back to the first station: its name shows as before.
  ASSERT_NE(win::PenPress(690, 300), win::kNoWindow);
  win::PenMove(600, 300);
  win::PenMove(539, 300);
  win::PenRelease(539, 300);
  ASSERT_TRUE(simulator_.WaitForCommands(before + 2, kMustHappenMs));
  EXPECT_EQ(simulator_.Commands()[before + 1].bytes, (Bytes{0x02, 0x0E}));
  EXPECT_TRUE(AwaitFrequency(9810));
  EXPECT_EQ(SettledNameArea(), radio1);
}

TEST_F(RadioUnitTest, TheProgrammeTypeKeyOpensTheListAndATapOnItsThirdRowChoosesTheThird) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());
  // The PTY key counts only while the radio frame's byte 11 has bit 1 set.
  ASSERT_TRUE(simulator_.SetSwitch("pty-key", true));
  simulator_.SetMode(0x20);
  ASSERT_TRUE(AwaitInFront(u"Tuner"));
  ASSERT_TRUE(AwaitTakesTouches(u"Tuner"));
  std::this_thread::sleep_for(std::chrono::milliseconds(800));  // the entry sweep and the dial's opening
  Tap(250, 440);  // the programme-type key of the bottom row (section 1 BUTTON1 6, id 7)
  ASSERT_TRUE(AwaitCommand({0x02, 0x24}));
  const auto deadline = std::chrono::steady_clock::now() + kMustHappen;
  while (Map().McuState[64] != 7 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(Map().McuState[64], 7) << "the simulator answers with the PTY list (RadioMode 7)";
  ASSERT_TRUE(AwaitMoreFrames(4)) << "the list's first paints";
  // The rows are drawn at 102 + 80 i and touched in section 3 BUTTON1 6..10, 80 pixels apart from y 86.
  Tap(400, 86 + 80 * 2 + 37);
  ASSERT_TRUE(AwaitCommand({0x11, 0x03})) << "the third row drawn, \"Information\"; commands: "
                                          << testing::PrintToString(CommandBytes());
}

}  // namespace
}  // namespace corvane_testing
