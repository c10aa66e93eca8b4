// The launcher's moves of a program window: shown in front (with or without the program's event),
// taken out of the topmost band, put away, and nothing at all for a program that is not ready.
#include "corvane/app_windows.h"
#include "corvane/tests/unit_fixture.h"
#include "platform/kernel/event.h"
#include "platform/win/window.h"

namespace corvane_testing {
namespace {

// Builds programs out of a bare window, an event and a slot, so the window moves can be tested
// without starting any program.
class AppWindowTest : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    win::WindowClass windowClass;
    windowClass.procedure = win::DefaultWindowProc;
    windowClass.name = u"VORNAWIN";
    win::RegisterWindowClass(windowClass);
  }

  // A program's window as the start-up leaves it, in a ready slot with its event.
  static win::Hwnd ReadyProgram(unsigned program, std::u16string_view title) {
    win::WindowSpec shape;
    shape.exStyle = win::WS_EX_TOPMOST;
    shape.className = u"VORNAWIN";
    shape.title = title;
    shape.style = win::WS_POPUP;
    shape.width = 800;
    shape.height = 480;
    const win::Hwnd window = win::CreateWindowFor(shape);
    // Parking leaves the window hidden and disabled; the show tests start from that state, and the
    // last test checks that it has not changed.
    ParkAppWindow(window);
    AppSlot& slot = *SlotOf(program);
    slot.Window = window;
    // Auto-reset and not set at first, so a signal seen later comes from the call under test.
    slot.Event = kernel::CreateEvent(title, kernel::ResetMode::Auto, false);
    slot.Ready = 1;
    slot.StartedIndex = program;
    return window;
  }
  // The wait uses up the signal: a second call without a new one returns false.
  static bool EventSet(unsigned program) {
    return kernel::WaitForObject(SlotOf(program)->Event, 0) == kernel::kWaitObject0;
  }
};

// Each case has its own program, and the windows of earlier cases stay in place, so a later show
// must also pass those already topmost. For the navigation program ShowAppAndSignal shows the
// window but leaves the event alone.
TEST_F(AppWindowTest, EachShowPutsTheWindowTopmostAtFullScreenAndOnlyTheSignallingOnesSetTheEvent) {
  struct Case {
    const char* name;
    int (*show)(unsigned);
    unsigned program;
    bool signalled;
  } cases[] = {
      {"ShowAppAndSignal", ShowAppAndSignal, PROGRAM_TUNER, true},
      {"BringAppToFront", BringAppToFront, PROGRAM_SETTING, false},
      {"ShowApp", ShowApp, PROGRAM_MOVIX, true},
      {"ShowAppAndSignal of the navigation program", ShowAppAndSignal, PROGRAM_NAVIGATION, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The title is also the event's name, so the program's digit keeps both distinct.
    const win::Hwnd window = ReadyProgram(c.program, u"Program" + std::u16string(1, u'0' + c.program));
    EXPECT_EQ(c.show(c.program), 1);
    const std::optional<win::WindowInfo> info = win::QueryWindow(window);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->shown);
    EXPECT_TRUE(info->enabled);
    EXPECT_TRUE(info->topmost);
    EXPECT_EQ(info->x, 0);
    EXPECT_EQ(info->y, 0);
    EXPECT_EQ(info->width, 800);
    EXPECT_EQ(info->height, 480);
    EXPECT_EQ(win::WindowsInZOrder().front().handle, window) << "in front of every other";
    EXPECT_EQ(EventSet(c.program), c.signalled);
    EXPECT_EQ(IsAppForeground(c.program), 1);
  }
}

// Leaving the topmost band neither hides nor resizes the window. The first half names the program;
// the second lets DemoteForegroundWindow find the window itself.
TEST_F(AppWindowTest, NotTopmostKeepsThePlaceAndTheDemotionFindsTheForegroundWindow) {
  const win::Hwnd tuner = ReadyProgram(PROGRAM_TUNER, u"Tuner");
  ASSERT_EQ(ShowAppAndSignal(PROGRAM_TUNER), 1);
  EXPECT_EQ(SetAppNotTopmost(PROGRAM_TUNER), 1);
  std::optional<win::WindowInfo> info = win::QueryWindow(tuner);
  EXPECT_FALSE(info->topmost);
  EXPECT_TRUE(info->shown);
  EXPECT_EQ(info->width, 800);

  // Shown again because the first half has already taken it out of the topmost band.
  ASSERT_EQ(ShowAppAndSignal(PROGRAM_TUNER), 1);
  DemoteForegroundWindow();
  info = win::QueryWindow(tuner);
  EXPECT_FALSE(info->topmost);
  EXPECT_TRUE(info->shown);
}

TEST_F(AppWindowTest, AProgramThatIsNotReadyIsLeftAlone) {
  const win::Hwnd window = ReadyProgram(PROGRAM_BLUETOOTH, u"Bluetooth");
  // Window and event stay valid, so the zeros below come from this field alone.
  SlotOf(PROGRAM_BLUETOOTH)->Ready = 0;
  for (int (*helper)(unsigned) : {ShowAppAndSignal, BringAppToFront, ShowApp, SetAppNotTopmost, IsAppForeground}) {
    EXPECT_EQ(helper(PROGRAM_BLUETOOTH), 0);
  }
  // Numbers without a program's slot are refused in the same way.
  for (const unsigned outside : {0u, 7u}) EXPECT_EQ(ShowAppAndSignal(outside), 0);
  EXPECT_FALSE(win::IsWindowShown(window));
  EXPECT_FALSE(win::IsWindowEnabled(window));
  EXPECT_FALSE(EventSet(PROGRAM_BLUETOOTH));
}

}  // namespace
}  // namespace corvane_testing
