// Which window a pen press, move and release reach.
#include "platform/win/input.h"
#include "platform/win/tests/win_test_unit.h"

namespace win::testing {
namespace {

using PenRoutingTest = WinUnitTest;

// The front shown window at the point decides the press. When it is disabled the press is
// swallowed, not passed down, and the move and release that follow reach no window either.
TEST_F(PenRoutingTest, PressOnADisabledFrontWindowReachesNoWindowEvenWithAnEnabledOneBelow) {
  const Hwnd below = MakeWindow(u"Below");
  const Hwnd front = MakeWindow(u"Front", WS_EX_TOPMOST);
  EnableWindowInput(front, false);
  EXPECT_EQ(PenPress(400, 240), kNoWindow);
  EXPECT_EQ(PenMove(401, 241), kNoWindow);
  EXPECT_EQ(PenRelease(402, 242), kNoWindow);
  Pump();
  EXPECT_TRUE(TakeSeen(WM_LBUTTONDOWN).empty());
  EXPECT_TRUE(TakeSeen(WM_LBUTTONUP).empty());
  EXPECT_NE(ForegroundWindow(), below) << "the window below was not activated either";

  // A hidden front window does not stop the press: the shown one below gets it.
  ShowWindowAs(front, SW_HIDE);
  EXPECT_EQ(PenPress(400, 240), below);
  PenRelease(400, 240);
}

// The window covers columns 100 to 299 and rows 50 to 149. Points are sent relative to its origin:
// (150, 60) becomes (50, 10), and the release at (500, 400) becomes (400, 350) although it lies
// outside.
TEST_F(PenRoutingTest, PointIsRelativeToTheWindowAndOutsideEveryWindowReachesNone) {
  const Hwnd small = CreateWindowFor(WindowSpec{WS_EX_TOPMOST, kClass, u"Small", WS_POPUP | WS_VISIBLE, 100, 50, 200,
                                                100, kNoWindow});
  ASSERT_NE(small, kNoWindow);
  EXPECT_EQ(PenPress(150, 60), small);
  EXPECT_EQ(PenRelease(500, 400), small) << "the release goes to the pressed window, wherever it is";
  EXPECT_EQ(PenPress(300, 150), kNoWindow) << "right and bottom edges are outside";
  PenRelease(300, 150);
  Pump();
  EXPECT_EQ(TakeSeen(WM_LBUTTONDOWN), (std::vector<Seen>{{small, WM_LBUTTONDOWN, MK_LBUTTON, PenLParam(50, 10)}}));
  EXPECT_EQ(TakeSeen(WM_LBUTTONUP), (std::vector<Seen>{{small, WM_LBUTTONUP, 0, PenLParam(400, 350)}}));
}

// Each coordinate must fit its half of lParam, so it is limited and not cut: -5 becomes 0, and
// 0x12345 becomes 0x7FFF where plain cutting would leave 0x2345.
TEST_F(PenRoutingTest, EdgePointsKeepTheirSixteenBitHalves) {
  const Hwnd window = MakeWindow(u"Edge");
  EXPECT_EQ(PenPress(799, 479), window);
  EXPECT_EQ(PenMove(799, 480), window) << "a move of the pressed window may leave the screen";
  EXPECT_EQ(PenRelease(-5, 0x12345), window) << "limited, with a debug line";
  Pump();
  EXPECT_EQ(TakeSeen(WM_LBUTTONDOWN).at(0).lParam, PenLParam(799, 479));
  EXPECT_EQ(TakeSeen(WM_MOUSEMOVE).at(0).lParam, PenLParam(799, 480));
  EXPECT_EQ(TakeSeen(WM_LBUTTONUP).at(0).lParam, PenLParam(0, 0x7FFF));
}

// The 50 moves are made without pumping in between, so each newer one replaces the one still
// waiting and only x = 60 is delivered.
TEST_F(PenRoutingTest, MovesWaitingInTheQueueKeepOnlyTheNewestPoint) {
  const Hwnd window = MakeWindow(u"Drag");
  PenPress(10, 10);
  for (int x = 11; x <= 60; ++x) PenMove(x, 10);
  PenRelease(60, 10);
  Pump();
  EXPECT_EQ(TakeSeen(WM_MOUSEMOVE), (std::vector<Seen>{{window, WM_MOUSEMOVE, MK_LBUTTON, PenLParam(60, 10)}}));
}

// A window that stops taking input while pressed gets nothing more of that press.
class PressInterrupted : public WinUnitTest, public ::testing::WithParamInterface<const char*> {};

// The press has reached the window before the interruption, so the later results show that the
// pressed window is checked again at each move and release.
TEST_P(PressInterrupted, RestOfThePressReachesNoWindow) {
  const Hwnd window = MakeWindow(u"Pressed");
  ASSERT_EQ(PenPress(10, 10), window);
  const std::string how = GetParam();
  if (how == "hidden") ShowWindowAs(window, SW_HIDE);
  if (how == "disabled") EnableWindowInput(window, false);
  if (how == "destroyed") DestroyWindowAndChildren(window);
  EXPECT_EQ(PenMove(20, 20), kNoWindow);
  EXPECT_EQ(PenRelease(20, 20), kNoWindow);
}

// The strings are compared by name in the test body; one that matches no branch there would leave
// the window uninterrupted.
INSTANTIATE_TEST_SUITE_P(Ways, PressInterrupted, ::testing::Values("hidden", "disabled", "destroyed"));

TEST_F(PenRoutingTest, EscapeKeyGoesToTheForegroundWindow) {
  const Hwnd back = MakeWindow(u"Back");
  const Hwnd front = MakeWindow(u"Front");
  // The older window is made the foreground one, so the key has to follow the foreground and not
  // the order of creation.
  MakeForegroundWindow(back);
  SendEscapeKey();
  Pump();
  EXPECT_EQ(TakeSeen(WM_KEYDOWN), (std::vector<Seen>{{back, WM_KEYDOWN, VK_ESCAPE, 0x00000001}}));
  // Both lParams carry a repeat count of 1; the release also sets the top two bits, for a key that
  // was down and is now let go.
  EXPECT_EQ(TakeSeen(WM_KEYUP), (std::vector<Seen>{{back, WM_KEYUP, VK_ESCAPE, static_cast<LParam>(0xC0000001u)}}));
  (void)front;
}

}  // namespace
}  // namespace win::testing
