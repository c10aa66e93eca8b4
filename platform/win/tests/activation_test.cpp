// Which window becomes active, and the WM_ACTIVATE notices on the way.
#include <functional>

#include "platform/win/input.h"
#include "platform/win/tests/win_test_unit.h"

namespace win::testing {
namespace {

// The two windows of one case: a is made first and activated before setUp runs, b carries the
// case's bExStyle.
struct Windows {
  Hwnd a;
  Hwnd b;
};

// One WM_ACTIVATE as the window saw it. The wParam is 0 for losing activation, 1 for gaining it
// and 2 for gaining it by a press.
struct Notice {
  char window;  // 'A' or 'B'
  WParam wParam;
  bool operator==(const Notice&) const = default;
};

// Lets a failed comparison print readable notices, such as A:0 for A going inactive, in place of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Notice& notice) {
  return out << notice.window << ':' << notice.wParam;
}

struct ActivationCase {
  const char* name;
  std::uint32_t bExStyle;
  std::function<void(const Windows&)> setUp;  // before the notices are counted
  std::function<void(const Windows&)> act;
  // In the order of arrival over both windows, so the loser's notice has to come before the
  // winner's. An empty list demands that no notice came at all.
  std::vector<Notice> notices;
  char foreground;  // 'A', 'B' or '-' for none
};

void PrintTo(const ActivationCase& c, std::ostream* out) { *out << c.name; }

void Nothing(const Windows&) {}
// Changes only the stacking order: without SWP_SHOWWINDOW the call leaves A active, so a press
// then lands on a front window that is not the active one.
void BInFront(const Windows& w) { PlaceWindow(w.b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// Each case starts with A active. When the active window goes away, activation passes to B only if
// B can take it; otherwise A's loss is the sole notice and the foreground is '-'.
const ActivationCase kCases[] = {
    {"Explicit", 0, Nothing, [](const Windows& w) { ActivateWindow(w.b); }, {{'A', 0}, {'B', 1}}, 'B'},
    {"ForegroundWithBit0", 0, Nothing, [](const Windows& w) { MakeForegroundWindow(w.b | 1u); }, {{'A', 0}, {'B', 1}}, 'B'},
    {"ForegroundOfAHiddenDisabledWindow", 0,
     [](const Windows& w) {
       // An explicit request activates B even when it is hidden and disabled, unlike the passing
       // on of activation further down, which skips a disabled B.
       ShowWindowAs(w.b, SW_HIDE);
       EnableWindowInput(w.b, false);
     },
     [](const Windows& w) { MakeForegroundWindow(w.b | 1u); }, {{'A', 0}, {'B', 1}}, 'B'},
    {"ShowNormally", 0, [](const Windows& w) { ShowWindowAs(w.b, SW_HIDE); },
     [](const Windows& w) { ShowWindowAs(w.b, SW_SHOWNORMAL); }, {{'A', 0}, {'B', 1}}, 'B'},
    {"ShowWithoutActivating", 0, [](const Windows& w) { ShowWindowAs(w.b, SW_HIDE); },
     [](const Windows& w) { ShowWindowAs(w.b, SW_SHOWNA); }, {}, 'A'},
    {"PlaceWithShow", 0, Nothing,
     [](const Windows& w) { PlaceWindow(w.b, HWND_TOPMOST, 0, 0, 800, 480, SWP_SHOWWINDOW); }, {{'A', 0}, {'B', 1}}, 'B'},
    {"PlaceWithShowAndNoActivate", 0, Nothing,
     [](const Windows& w) { PlaceWindow(w.b, HWND_TOPMOST, 0, 0, 800, 480, SWP_SHOWWINDOW | SWP_NOACTIVATE); }, {}, 'A'},
    {"PlaceWithoutShow", 0, Nothing,
     [](const Windows& w) { PlaceWindow(w.b, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }, {}, 'A'},
    {"PressOnAnInactiveWindow", 0, BInFront, [](const Windows&) { PenPress(5, 5), PenRelease(5, 5); },
     {{'A', 0}, {'B', 2}}, 'B'},
    {"PressOnANoActivateWindow", WS_EX_NOACTIVATE, BInFront, [](const Windows&) { PenPress(5, 5), PenRelease(5, 5); },
     {}, 'A'},
    {"HideActivePassesItOn", 0, Nothing, [](const Windows& w) { ShowWindowAs(w.a, SW_HIDE); }, {{'A', 0}, {'B', 1}}, 'B'},
    {"DisableActivePassesItOn", 0, Nothing, [](const Windows& w) { EnableWindowInput(w.a, false); },
     {{'A', 0}, {'B', 1}}, 'B'},
    {"DestroyActivePassesItOn", 0, Nothing, [](const Windows& w) { DestroyWindowAndChildren(w.a); }, {{'A', 0}, {'B', 1}}, 'B'},
    {"PassOnSkipsHiddenDisabledAndNoActivateWindows", 0,
     [](const Windows& w) { EnableWindowInput(w.b, false); },
     [](const Windows& w) { ShowWindowAs(w.a, SW_HIDE); }, {{'A', 0}}, '-'},
    {"PassOnSkipsANoActivateWindow", WS_EX_NOACTIVATE, Nothing, [](const Windows& w) { ShowWindowAs(w.a, SW_HIDE); },
     {{'A', 0}}, '-'},
    {"HideAnInactiveWindowChangesNothing", 0, Nothing, [](const Windows& w) { ShowWindowAs(w.b, SW_HIDE); }, {}, 'A'},
    {"ActivatingTheActiveWindowAgainSaysNothing", 0, Nothing,
     [](const Windows& w) {
       // Both calls name the window that is active already, so neither may produce a notice.
       ShowWindowAs(w.a, SW_SHOWNORMAL);
       MakeForegroundWindow(w.a);
     },
     {}, 'A'},
};

class ActivationTest : public WinUnitTest, public ::testing::WithParamInterface<ActivationCase> {};

// Brings both windows to the case's start, runs its one act, then compares the notices and the
// final foreground window.
TEST_P(ActivationTest, Notices) {
  const ActivationCase& c = GetParam();
  const Windows w{MakeWindow(u"A"), MakeWindow(u"B", c.bExStyle)};
  ActivateWindow(w.a);
  c.setUp(w);
  Pump();
  // Drops the notices of creation, activation and setUp. They must be pumped first, or they would
  // still be queued and be counted as the act's.
  TakeSeen(WM_ACTIVATE);

  c.act(w);
  Pump();
  std::vector<Notice> notices;
  for (const Seen& seen : TakeSeen(WM_ACTIVATE)) notices.push_back({seen.window == w.a ? 'A' : 'B', seen.wParam});
  EXPECT_EQ(notices, c.notices);
  const Hwnd foreground = ForegroundWindow();
  EXPECT_EQ(foreground == w.a ? 'A' : foreground == w.b ? 'B' : '-', c.foreground);
}

INSTANTIATE_TEST_SUITE_P(Cases, ActivationTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ActivationCase>& info) { return info.param.name; });

// Reads the queue directly instead of pumping, so the order in which the press queued its messages
// is what gets checked. The first one being WA_CLICKACTIVE also means that creating the visible
// window left no message ahead of it.
TEST(ActivationNotices, PressActivatesBeforeTheButtonMessage) {
  kernel::ScopedTestUnit unit;
  ASSERT_TRUE(unit.ok() && EnsureTestClass());
  const Hwnd window = CreateWindowFor(WindowSpec{0, kClass, u"W", WS_POPUP | WS_VISIBLE, 0, 0, 800, 480, kNoWindow});
  PenPress(1, 1);
  Message first, second;
  ASSERT_TRUE(PeekQueue(&first, kNoWindow, 0, 0, PM_REMOVE));
  ASSERT_TRUE(PeekQueue(&second, kNoWindow, 0, 0, PM_REMOVE));
  EXPECT_EQ(first.id, WM_ACTIVATE);
  EXPECT_EQ(first.wParam, WA_CLICKACTIVE);
  EXPECT_EQ(second.id, WM_LBUTTONDOWN);
  EXPECT_EQ(second.window, window);
  EXPECT_EQ(ActiveWindow(), window);
}

}  // namespace
}  // namespace win::testing
