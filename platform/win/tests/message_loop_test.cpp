// The message loop of one thread: order, quit, close and destroy, registered numbers.
#include <thread>

#include "platform/win/resources.h"
#include "platform/win/tests/win_test_unit.h"

namespace win::testing {
namespace {

using MessageLoopTest = WinUnitTest;

// The quit is held back until no posted message is left: even the message posted after PostQuit
// comes first.
TEST_F(MessageLoopTest, QuitComesAfterTheMessagesPostedBeforeIt) {
  const Hwnd window = MakeWindow(u"Loop");
  PostMessageTo(window, WM_USER, 1, 0);
  PostQuit(7);
  PostMessageTo(window, WM_USER, 2, 0);
  Message message;
  ASSERT_EQ(NextMessage(&message, kNoWindow, 0, 0), 1);
  EXPECT_EQ(message.wParam, 1u);
  ASSERT_EQ(NextMessage(&message, kNoWindow, 0, 0), 1);
  EXPECT_EQ(message.wParam, 2u);
  // The return value 0 is what ends a message loop, and wParam carries the exit code given to
  // PostQuit. The quit is handed out once, so the queue is empty afterwards.
  ASSERT_EQ(NextMessage(&message, kNoWindow, 0, 0), 0);
  EXPECT_EQ(message.wParam, 7u);
  EXPECT_FALSE(PeekQueue(&message, kNoWindow, 0, 0, PM_REMOVE));
}

// Follows a WM_CLOSE through the default handling: the window is deactivated, then destroyed, and
// the quit posted on WM_DESTROY ends the loop.
TEST_F(MessageLoopTest, CloseDestroysByDefaultAndDestroyComesAfterTheDeactivation) {
  const Hwnd window = MakeWindow(u"Demo");
  ActivateWindow(window);
  Pump();
  // Removes the notice of the activation above, so the WM_ACTIVATE in the order below can only
  // come from the closing.
  TakeSeen(WM_ACTIVATE);
  PostMessageTo(window, WM_CLOSE, 0, 0);
  Message message;
  while (NextMessage(&message, kNoWindow, 0, 0) > 0) DispatchToWindow(message);  // WM_DESTROY posts the quit
  EXPECT_FALSE(WindowExists(window));
  std::vector<std::uint32_t> order;
  {
    // The record is read directly, under its lock, because TakeSeen picks out one kind of message
    // and would lose the order between kinds.
    std::lock_guard<std::mutex> guard(seenLock);
    for (const Seen& seen : seenHere) order.push_back(seen.id);
  }
  EXPECT_EQ(order, (std::vector<std::uint32_t>{WM_CLOSE, WM_ACTIVATE, WM_DESTROY}));
  EXPECT_EQ(ForegroundWindow(), kNoWindow);
}

// Covers both sides of the destruction: a message already waiting is not delivered, and a later
// post is refused with false.
TEST_F(MessageLoopTest, MessagesToAWindowThatIsGoneAreDropped) {
  const Hwnd window = MakeWindow(u"Gone");
  PostMessageTo(window, WM_USER, 0, 0);
  DestroyWindowAndChildren(window);
  Pump();
  EXPECT_TRUE(TakeSeen(WM_USER).empty());
  EXPECT_FALSE(PostMessageTo(window, WM_USER, 0, 0));
}

// Windows belong to the thread that made them: they go when it ends, and another thread's attempt
// to destroy one returns false and leaves it standing.
TEST_F(MessageLoopTest, AnotherThreadsWindowIsNotDestroyedFromHere) {
  Hwnd other = kNoWindow;
  std::thread owner([&] { other = MakeWindow(u"Other"); });
  owner.join();  // the thread ended: its windows went with it
  EXPECT_FALSE(WindowExists(other));
  const Hwnd mine = MakeWindow(u"Mine");
  // Starts as true, so the false checked below must come from the call.
  bool destroyed = true;
  std::thread stranger([&] { destroyed = DestroyWindowAndChildren(mine); });
  stranger.join();
  EXPECT_FALSE(destroyed);
  EXPECT_TRUE(WindowExists(mine));
}

// The sender blocks until this thread looks at its queue, so both threads have to run at once. The
// wParam 5 comes back as the answer 10.
TEST_F(MessageLoopTest, SendToAnotherThreadIsAnsweredWhenItLooksAtItsQueue) {
  const Hwnd mine = MakeWindow(u"Mine");
  LResult answer = 0;
  bool answered = false;
  std::thread sender([&] {
    // The post after this line is made whether or not the send was answered, so the owner's loop
    // ends even when the send times out.
    answered = SendMessageWithTimeout(mine, WM_USER + 1, 5, 0, kMustHappenMs, &answer);
    PostMessageTo(mine, WM_USER + 2, 0, 0);
  });
  // The owner answers inside its wait for messages; the post after the send ends the loop.
  Message message;
  while (NextMessage(&message, kNoWindow, 0, 0) > 0 && message.id != WM_USER + 2) DispatchToWindow(message);
  // The sender writes answered and answer, so they may be read only after the join.
  sender.join();
  EXPECT_TRUE(answered);
  EXPECT_EQ(answer, 10);
}

TEST_F(MessageLoopTest, WaitReturnsAtOnceForAWaitingMessageAndTimesOutWithout) {
  const Hwnd window = MakeWindow(u"Wait");
  // A limit of 0 only polls. The endless wait further down returns because its message is queued
  // beforehand; without it the test would hang.
  EXPECT_FALSE(WaitForMessage(0));
  PostMessageTo(window, WM_USER, 0, 0);
  EXPECT_TRUE(WaitForMessage(kernel::kInfinite));
}

// The same name in another case gives the same number and the next new name the number after it. A
// name of 63 characters is accepted, while an empty one or one of 64 gives 0.
TEST_F(MessageLoopTest, RegisteredNumbersIgnoreCaseAndRefuseBadNames) {
  const std::uint32_t a = RegisterMessageName(u"VRN_NAVI_PREPARE_SET_FOREGROUND");
  EXPECT_GE(a, kFirstRegisteredMessage);
  EXPECT_EQ(RegisterMessageName(u"vrn_navi_prepare_set_foreground"), a);
  EXPECT_EQ(RegisterMessageName(u"VRN_NAVI_PREPARE_SET_BACKGROUND"), a + 1);
  EXPECT_EQ(RegisterMessageName(u""), 0u);
  EXPECT_EQ(RegisterMessageName(std::u16string(64, u'x')), 0u);
  EXPECT_NE(RegisterMessageName(std::u16string(63, u'x')), 0u);
}

TEST_F(MessageLoopTest, ShellResourcesAndMetrics) {
  RegisterProgramResources(u"Setting");
  char16_t buffer[100];
  EXPECT_EQ(LoadStringResource(ProgramInstance(), kTitleString, buffer, 100), 7);
  EXPECT_EQ(std::u16string(buffer), u"Setting");
  // The size counts the closing zero, so a buffer of 4 takes three characters, and the returned
  // length leaves the zero out.
  EXPECT_EQ(LoadStringResource(ProgramInstance(), kClassString, buffer, 4), 3) << "cut to the buffer";
  EXPECT_EQ(std::u16string(buffer), u"VOR");
  // A string number without a resource gives length 0.
  EXPECT_EQ(LoadStringResource(ProgramInstance(), 2, buffer, 100), 0);
  EXPECT_NE(LoadIconResource(ProgramInstance(), kProgramIcon), 0u);
  EXPECT_EQ(SystemMetric(SM_CXSCREEN), 800);
  EXPECT_EQ(SystemMetric(SM_CYSCREEN), 480);
  ShowPointer(false);
  EXPECT_TRUE(PointerHidden());
}

TEST_F(MessageLoopTest, ParentChainAndEnumerationWithOwners) {
  const Hwnd top = MakeWindow(u"Top");
  // The style is WS_POPUP, not WS_CHILD: having a parent is enough to keep the window out of the
  // top-level enumeration and to have it destroyed with that parent.
  const Hwnd child = CreateWindowFor(WindowSpec{0, kClass, u"Child", WS_POPUP, 0, 0, 10, 10, top});
  ASSERT_NE(child, kNoWindow);
  EXPECT_EQ(WindowParent(child), top);
  EXPECT_EQ(WindowParent(top), kNoWindow);
  std::vector<Hwnd> visited;
  ForEachTopLevelWindow([&](Hwnd window) {
    visited.push_back(window);
    return true;
  });
  EXPECT_EQ(visited, (std::vector<Hwnd>{top})) << "child windows are not top-level";
  DestroyWindowAndChildren(top);
  EXPECT_FALSE(WindowExists(child)) << "destroyed with its parent";
}

TEST_F(MessageLoopTest, UnknownClassAndShowCommandAreRefused) {
  EXPECT_EQ(CreateWindowFor(WindowSpec{0, u"NoSuchClass", u"X", WS_POPUP, 0, 0, 1, 1, kNoWindow}), kNoWindow);
  const Hwnd window = MakeWindow(u"Shown");
  // An unknown show command is no error to the caller; the window was shown before, so the result
  // is true.
  EXPECT_TRUE(ShowWindowAs(window, 42)) << "returns the state, which stays";
  EXPECT_TRUE(IsWindowShown(window));
}

}  // namespace
}  // namespace win::testing

namespace win::testing {
namespace {

using MessageOrObjectWaitTest = WinUnitTest;

// The result tells what ended the wait: kWaitObject0 plus the object's index, or plus the number
// of objects for a message. With two objects, 0 and 1 are events and 2 is a message.
TEST_F(MessageOrObjectWaitTest, EndsOnAMessageOnAnObjectAndOnItsTimeOutAndSaysWhich) {
  const Hwnd window = MakeWindow(u"Poll");
  kernel::UniqueHandle a(kernel::CreateEvent(u"", kernel::ResetMode::Auto, false));
  kernel::UniqueHandle b(kernel::CreateEvent(u"", kernel::ResetMode::Auto, false));
  const kernel::Handle objects[] = {a.get(), b.get()};
  EXPECT_EQ(WaitForMessageOrObjects(objects, 0), kernel::kWaitTimeout);

  // An object set from another thread ends a wait without limit; the auto-reset event is taken.
  std::thread setter([&] { kernel::SetEvent(b.get()); });
  EXPECT_EQ(WaitForMessageOrObjects(objects, kernel::kInfinite), kernel::kWaitObject0 + 1);
  setter.join();
  // The wait consumed the auto-reset event, so a second look at it times out.
  EXPECT_EQ(kernel::WaitForObject(b.get(), 0), kernel::kWaitTimeout);

  // A message posted from another thread: it is left in the queue.
  std::thread poster([&] { PostMessageTo(window, WM_USER, 3, 0); });
  EXPECT_EQ(WaitForMessageOrObjects(objects, kernel::kInfinite), kernel::kWaitObject0 + 2);
  poster.join();
  // Objects come before a message that waits too.
  kernel::SetEvent(a.get());
  // The message posted before is still queued, so both reasons hold at once and the object wins.
  EXPECT_EQ(WaitForMessageOrObjects(objects, kernel::kInfinite), kernel::kWaitObject0);
  Message message;
  // Finding the message here proves that neither wait took it out of the queue.
  ASSERT_TRUE(PeekQueue(&message, kNoWindow, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.wParam, 3u);

  // A short time-out with nothing there.
  EXPECT_EQ(WaitForMessageOrObjects(objects, 20), kernel::kWaitTimeout);

  const kernel::Handle eight[8] = {};
  // Eight zero-initialised handles give kWaitFailed, not a time-out, even with a limit of 0.
  EXPECT_EQ(WaitForMessageOrObjects(eight, 0), kernel::kWaitFailed);
}

}  // namespace
}  // namespace win::testing
