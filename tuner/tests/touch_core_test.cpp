// Touches on Tuner's radio screen as the unit delivers them, and the exact McuCommands that reach
// the microcontroller: a button acts at release when the release hits the pressed button.
#include "platform/kernel/clock.h"
#include "tuner/command_tables.h"
#include "tuner/pen_state.h"
#include "tuner/tests/tuner_fixture.h"
#include "tuner/tuner_screens.h"

namespace tuner_testing {
namespace {

using tuner::Pen;

constexpr int EMPTY_X = 400, EMPTY_Y = 392;  // no button of the radio screen there, below the swipe band and the dial

class TunerTouchCoreTest : public TunerTest {
 public:
  void SetUp() override {
    TunerTest::SetUp();
    StartMicrocontroller();
    StartShell();
    Show(0x20);
    // The radio screen's first paint stamps the last touch with the clock; the tests that take
    // the clock over must start after it.
    ASSERT_TRUE(PollUntil([] {
      return tuner::Screens().PaintedScreen == tuner::SCREEN_RADIO && tuner::Screens().FirstPaintDone == 1;
    })) << "the radio screen's first paint";
  }
  // A radio frame with its volume byte (0x80 muted), feature flags and indicator byte 11.
  void Radio(std::uint8_t volume, std::uint8_t features = 0, std::uint8_t indicator11 = 0) {
    SendTunerFrame(0x20, {{9, volume}, {11, indicator11}, {35, features}});
  }
};

struct TapCase {
  const char* what;
  int x, y;
  std::uint8_t features, indicator11;
  std::vector<Bytes> sent;
};

TEST_F(TunerTouchCoreTest, ATapOnAButtonSendsItsCommandAtRelease) {
  const TapCase cases[] = {
      {"id 1, title-bar square", 40, 40, 0, 0, {{0x08, 0x02}}},
      {"home", 200, 40, 0, 0, {{0x08, 0x17}}},
      {"id 3 without its feature bit", 680, 40, 0, 0, {}},
      {"id 3 with feature bit 0", 680, 40, 0x01, 0, {{0x08, 0x04}}},
      {"id 2 outside the PTY list", 120, 40, 0, 0, {}},
      {"id 5", 50, 440, 0, 0, {{0x02, 0x05}}},
      {"id 9 in its taller margin", 450, 395, 0, 0, {{0x08, 0x0C}}},
      {"id 7 without indicator bit 1", 250, 440, 0, 0, {}},
      {"id 7", 250, 440, 0, 0x02, {{0x02, 0x24}}},
      {"id 8 without feature bit 4: pressed, but no action", 350, 440, 0, 0x02, {}},
      {"id 8", 350, 440, 0x10, 0x02, {{0x02, 0x25}}},
      {"id 12", 750, 440, 0, 0, {{0x08, 0x13}}},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.what);
    Radio(0x10, c.features, c.indicator11);
    const std::size_t before = Commands().size();
    PenAt(win::WM_LBUTTONDOWN, c.x, c.y);
    EXPECT_TRUE(CommandsSince(before).empty()) << "nothing at pen down";
    PenAt(win::WM_LBUTTONUP, c.x, c.y);
    EXPECT_EQ(CommandsSince(before), c.sent);
    EXPECT_EQ(Pen().PressedButton.load(), tuner::BUTTON_NONE);
  }
}

TEST_F(TunerTouchCoreTest, SlidingOffAButtonCancelsItAndAnEmptyPressCannotReleaseIt) {
  Radio(0x10);
  const std::size_t before = Commands().size();
  PenAt(win::WM_LBUTTONDOWN, 40, 40);
  PenAt(win::WM_MOUSEMOVE, 300, 300);
  PenAt(win::WM_LBUTTONUP, EMPTY_X, EMPTY_Y);
  EXPECT_TRUE(CommandsSince(before).empty());
  EXPECT_EQ(Pen().PressedButton.load(), 1u) << "the press stays until the next pen down";
  // A press on empty space released on the button slid off before: the button does not act.
  PenAt(win::WM_LBUTTONDOWN, EMPTY_X, EMPTY_Y);
  EXPECT_EQ(Pen().PressedButton.load(), tuner::BUTTON_NONE);
  PenAt(win::WM_LBUTTONUP, 40, 40);
  EXPECT_TRUE(CommandsSince(before).empty());
}

TEST_F(TunerTouchCoreTest, WhileMutedAnEmptyPressSendsTheMutedCommandOnceAtPenDown) {
  Radio(0x80 | 0x10);
  const std::size_t before = Commands().size();
  // First a button pressed and slid off, as before.
  PenAt(win::WM_LBUTTONDOWN, 40, 40);
  PenAt(win::WM_LBUTTONUP, EMPTY_X, EMPTY_Y);
  EXPECT_TRUE(CommandsSince(before).empty()) << "a press on a button sends no [08 FE]";
  PenAt(win::WM_LBUTTONDOWN, EMPTY_X, EMPTY_Y);
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x08, 0xFE}}));
  PenAt(win::WM_LBUTTONUP, EMPTY_X, EMPTY_Y);
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x08, 0xFE}})) << "nothing at pen up";
  Radio(0x10);  // not muted: an empty tap sends nothing
  Tap(EMPTY_X, EMPTY_Y);
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x08, 0xFE}}));
}

TEST_F(TunerTouchCoreTest, ALongPressFiresOnceOnAMoveAfterOneSecond) {
  Radio(0x10);
  kernel::TakeOverClock(50000);
  PenAt(win::WM_LBUTTONDOWN, EMPTY_X, EMPTY_Y);
  EXPECT_EQ(Pen().PenDownTick.load(), 50000u);
  EXPECT_EQ(Pen().PenIsDown.load(), 1u);
  kernel::AdvanceClock(1000);
  PenAt(win::WM_MOUSEMOVE, EMPTY_X + 2, EMPTY_Y);
  EXPECT_EQ(Pen().LongPressFired.load(), 0u) << "1000 ms is not more than 1000 ms";
  EXPECT_EQ(Pen().LastTouchTick.load(), 51000u);
  kernel::AdvanceClock(1);
  PenAt(win::WM_MOUSEMOVE, EMPTY_X + 3, EMPTY_Y);
  EXPECT_EQ(Pen().LongPressFired.load(), 1u);
  EXPECT_EQ(Pen().LongPressArmed.load(), 0u);
  kernel::AdvanceClock(500);
  PenAt(win::WM_MOUSEMOVE, EMPTY_X + 4, EMPTY_Y);
  EXPECT_EQ(Pen().LastTouchTick.load(), 51001u) << "fired once: the moves after it are not timed";
  PenAt(win::WM_LBUTTONUP, EMPTY_X, EMPTY_Y);
  EXPECT_EQ(Pen().LongPressFired.load(), 0u);
  EXPECT_EQ(Pen().PenUpTick.load(), 51501u);

  // Held perfectly still: no move message, no long press.
  PenAt(win::WM_LBUTTONDOWN, EMPTY_X, EMPTY_Y);
  kernel::AdvanceClock(1500);
  EXPECT_EQ(Pen().LongPressFired.load(), 0u);
  PenAt(win::WM_LBUTTONUP, EMPTY_X, EMPTY_Y);
}

TEST_F(TunerTouchCoreTest, TheCommandTablesHoldTheirBytes) {
  using tuner::COMMANDS_02;
  using tuner::COMMANDS_08;
  using tuner::COMMANDS_40;
  EXPECT_EQ(COMMANDS_08[13], (tuner::TwoByteCommand{0x08, 0xFF}));
  EXPECT_EQ(COMMANDS_08[15], (tuner::TwoByteCommand{0x08, 0xFE}));
  EXPECT_EQ(COMMANDS_08[18], (tuner::TwoByteCommand{0x08, 0xFD}));
  EXPECT_EQ(COMMANDS_02[10], (tuner::TwoByteCommand{0x02, 0x0B}));
  EXPECT_EQ(COMMANDS_02[11], (tuner::TwoByteCommand{0x02, 0x20}));
  EXPECT_EQ(COMMANDS_02[20], (tuner::TwoByteCommand{0x02, 0x29}));
  EXPECT_EQ(COMMANDS_02[23], (tuner::TwoByteCommand{0x02, 0x0C}));
  EXPECT_EQ(COMMANDS_02[24], (tuner::TwoByteCommand{0x02, 0x3D}));
  EXPECT_EQ(COMMANDS_40[33], (tuner::TwoByteCommand{0x40, 0x22}));
  EXPECT_EQ(COMMANDS_40[34], (tuner::TwoByteCommand{0x40, 0x30}));
  EXPECT_EQ(COMMANDS_40[37], (tuner::TwoByteCommand{0x40, 0x2D}));
  // One write of exactly two bytes.
  const std::size_t before = Commands().size();
  tuner::SendCommand40(36);
  tuner::SendCommand02(99);  // past the table: nothing
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x40, 0x27}}));
}

}  // namespace
}  // namespace tuner_testing
