// Two processes of one unit: a launcher-like test process and a program-like peer.
#include <sys/wait.h>

#include "platform/fs/folder_search.h"
#include "platform/kernel/event.h"
#include "platform/win/input.h"
#include "platform/win/tests/win_test_unit.h"

namespace win::testing {
namespace {

using TwoProcessTest = WinUnitTest;

// The order of the launcher's calls is what is tested here: each state the window passes through
// (hidden, shown but disabled, enabled) is probed with a pen press before the next call changes
// it.
TEST_F(TwoProcessTest, LauncherFindsHidesAndShowsAnotherProcesssWindowAndTheTapReachesIt) {
  PeerProcess tuner(u"Tuner");
  ASSERT_NE(tuner.window(), kNoWindow);
  const Hwnd found = FindWindowByName(u"vornawin", u"TUNER");  // ignoring case
  ASSERT_EQ(found, tuner.window());
  std::uint32_t pid = 0;
  EXPECT_NE(WindowThreadProcessId(found, &pid), 0u);
  EXPECT_EQ(pid, static_cast<std::uint32_t>(tuner.pid()));

  // What the launcher does after the handshake: bottom and hidden, then disabled.
  PlaceWindow(found, HWND_BOTTOM, 0, 0, 800, 480, SWP_HIDEWINDOW);
  ShowWindowAs(found, SW_HIDE);
  EnableWindowInput(found, false);
  // The peer's window is the only one the test makes, so when it is passed over there is nothing
  // beneath it to take the press.
  EXPECT_EQ(PenPress(10, 20), kNoWindow) << "a hidden window gets no pen input";
  PenRelease(10, 20);

  // And when the program comes: foreground (with bit 0), topmost and shown, shown, enabled.
  ASSERT_TRUE(MakeForegroundWindow(found | 1u));
  PlaceWindow(found, HWND_TOPMOST, 0, 0, 800, 480, SWP_SHOWWINDOW);
  ShowWindowAs(found, SW_SHOWNORMAL);
  EXPECT_EQ(PenPress(123, 456), kNoWindow) << "still disabled: the press reaches no window";
  PenRelease(123, 456);
  EnableWindowInput(found, true);
  EXPECT_EQ(ForegroundWindow(), found);
  const auto info = QueryWindow(found);
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->topmost && info->shown && info->enabled);

  // The press, move and release use different points, so each report below can be matched to its
  // own call.
  EXPECT_EQ(PenPress(123, 456), found);
  EXPECT_EQ(PenMove(130, 450), found);
  EXPECT_EQ(PenRelease(131, 449), found);
  // NextOf skips what the showing and hiding reported before the activation. From the button press
  // on, Next is used instead, so a stray message between press, move and release fails the test.
  EXPECT_EQ(tuner.NextOf(WM_ACTIVATE), (Seen{found, WM_ACTIVATE, WA_ACTIVE, 0}));
  EXPECT_EQ(tuner.NextOf(WM_LBUTTONDOWN), (Seen{found, WM_LBUTTONDOWN, MK_LBUTTON, PenLParam(123, 456)}));
  EXPECT_EQ(tuner.Next(), (Seen{found, WM_MOUSEMOVE, MK_LBUTTON, PenLParam(130, 450)}));
  EXPECT_EQ(tuner.Next(), (Seen{found, WM_LBUTTONUP, 0, PenLParam(131, 449)}));
  // Sync sends a message and expects its report to be the very next one. Anything the earlier
  // presses had left on the way would turn up in its place, and only after this does an empty
  // report mean that nothing came.
  tuner.Sync();
  EXPECT_TRUE(tuner.NothingReported()) << "no pen message of the presses while hidden or disabled";
}

TEST_F(TwoProcessTest, SendWaitsForTheOtherProcesssAnswer) {
  PeerProcess peer(u"Setting");
  LResult answer = 0;
  // The recording procedure answers WM_USER + 1 with twice its wParam, so 21 must come back as 42;
  // the answer was worked out in the other process.
  ASSERT_TRUE(SendMessageWithTimeout(peer.window(), WM_USER + 1, 21, 0, kMustHappenMs, &answer));
  EXPECT_EQ(answer, 42);
}

TEST_F(TwoProcessTest, RegisteredMessageBroadcastReachesEveryTopLevelWindowOfBothProcesses) {
  PeerProcess peer(u"Movix");
  // Made hidden, as the peer's window is too: the broadcast has to reach windows whether or not
  // they are shown.
  const Hwnd mine = MakeWindow(u"Corvane", WS_EX_TOPMOST | WS_EX_NOACTIVATE, false);
  const std::uint32_t foreground = RegisterMessageName(u"VRN_NAVI_PREPARE_SET_FOREGROUND");
  ASSERT_GE(foreground, kFirstRegisteredMessage);

  // A posted broadcast only queues the message, so this process must pump before its own window
  // has seen it. The peer runs its own message loop and needs no help.
  ASSERT_TRUE(PostMessageTo(kBroadcast, foreground, 0, 0));
  EXPECT_EQ(peer.NextOf(foreground), (Seen{peer.window(), foreground, 0, 0}));
  Pump();
  EXPECT_EQ(TakeSeen(foreground), (std::vector<Seen>{{mine, foreground, 0, 0}}));
}

TEST_F(TwoProcessTest, RegisteredMessageHasOneNumberInEveryProcess) {
  const std::uint32_t here = RegisterMessageName(u"VRN_NAVI_PREPARE_SET_BACKGROUND");
  const int child = fs::testing::InChildProcess([&] {
    // The name differs from the parent's only in case and must give the same number. The second
    // name is new to the unit and takes the following number, which shows that the child continues
    // the parent's numbering and does not start its own.
    const std::uint32_t other = RegisterMessageName(u"vrn_navi_prepare_set_background");
    const std::uint32_t next = RegisterMessageName(u"VRN_NAVI_PREPARE_SET_FOREGROUND");
    return other == here && next == here + 1 ? 0 : 1;
  });
  EXPECT_EQ(child, 0);
}

TEST_F(TwoProcessTest, FontChangeIsSentToEveryWindowAndTheSenderWaitsForEach) {
  PeerProcess peer(u"Bluetooth");
  const Hwnd mine = MakeWindow(u"Corvane");
  // Sent, not posted: this thread's own window is called directly, so the record is read below
  // without a pump. Reported does not wait either, and would find nothing if the send had returned
  // before the peer handled the message.
  SendMessageTo(kBroadcast, WM_FONTCHANGE, 0, 0);
  // The send returned after the peer handled it: its report is there already.
  EXPECT_EQ(peer.Reported(), (Seen{peer.window(), WM_FONTCHANGE, 0, 0}));
  EXPECT_EQ(TakeSeen(WM_FONTCHANGE), (std::vector<Seen>{{mine, WM_FONTCHANGE, 0, 0}})) << "its own at once";
}

TEST_F(TwoProcessTest, CardRemovalSetsTheEventTellsEveryWindowAndEmptiesTheCard) {
  // An auto-reset event: the successful wait after the removal uses the signal up. The time-out at
  // the end therefore shows that the insertion did not set it again.
  kernel::UniqueHandle removed(kernel::CreateEvent(u"SDCARD_REMOVED", kernel::ResetMode::Auto, false));
  PeerProcess setting(u"Setting");
  ASSERT_TRUE(SetStorageCardInserted(false));

  const Seen change = setting.NextOf(WM_DEVICECHANGE);
  EXPECT_EQ(change.wParam, DBT_DEVICEREMOVECOMPLETE);
  // The type is checked by itself because comparing two Seen values leaves it out, and the lParam
  // that pointed to it is cleared when the message is recorded.
  EXPECT_EQ(change.deviceType, DBT_DEVTYP_VOLUME);
  EXPECT_EQ(kernel::WaitForObject(removed.get(), 0), kernel::kWaitObject0);
  EXPECT_FALSE(fs::FolderSearch(u"\\Storage Card\\*.*").HasMatch());

  ASSERT_TRUE(SetStorageCardInserted(true));
  const Seen arrival = setting.NextOf(WM_DEVICECHANGE);
  EXPECT_EQ(arrival.wParam, DBT_DEVICEARRIVAL);
  EXPECT_EQ(arrival.deviceType, DBT_DEVTYP_VOLUME);
  EXPECT_EQ(kernel::WaitForObject(removed.get(), 0), kernel::kWaitTimeout) << "only a removal sets it";
}

TEST_F(TwoProcessTest, WindowsOfAProcessThatEndsAreRemoved) {
  // Made before the child starts, so that both processes can use the handle. It is manual-reset
  // and stays set after the child has gone.
  kernel::UniqueHandle made(kernel::CreateEvent(u"NaviMade", kernel::ResetMode::Manual, false));
  // The child leaves through _exit, which runs no thread-local destructors, so the clean-up a
  // thread does for its own queue and windows never happens. The unit has to notice by itself that
  // the owner is dead.
  const pid_t child = fs::testing::StartChild([&] {
    if (CreateWindowFor(WindowSpec{0, kClass, u"Navi", WS_POPUP | WS_VISIBLE, 0, 0, 800, 480, kNoWindow}) ==
        kNoWindow) {
      return 1;
    }
    ActivateWindow(FindWindowByName(u"", u"Navi"));
    kernel::SetEvent(made.get());
    ::_exit(0);  // no clean-up: as a killed process
  });
  fs::testing::WaitForChild(child);  // gone (the unit's keeper may have reaped it first)
  // Proves that the child got as far as making and activating its window; without this the
  // searches below would find nothing for the wrong reason.
  ASSERT_EQ(kernel::WaitForObject(made.get(), 0), kernel::kWaitObject0);
  const Hwnd mine = MakeWindow(u"Corvane");
  EXPECT_EQ(FindWindowByName(u"", u"Navi"), kNoWindow);
  EXPECT_EQ(ForegroundWindow(), kNoWindow);
  EXPECT_EQ(PenPress(5, 5), mine) << "the dead window no longer covers the screen";
}

}  // namespace
}  // namespace win::testing
