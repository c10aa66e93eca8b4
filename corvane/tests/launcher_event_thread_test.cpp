// LauncherEventThread: each of its four objects wakes it for its own handler, in list order when
// several are signalled at once, and a queue message is taken off the queue either way.
#include <condition_variable>
#include <mutex>

#include "corvane/launcher_event_thread.h"
#include "corvane/launcher_events.h"
#include "corvane/tests/unit_fixture.h"
#include "framework/bt_queue.h"
#include "platform/kernel/event.h"
#include "platform/kernel/queue.h"
#include "platform/pixbase/shared_objects.h"

namespace corvane_testing {
namespace {

// What the handlers saw, in order.
struct Wakes {
  std::mutex lock;
  std::condition_variable changed;
  std::vector<std::string> seen;

  void Add(std::string what) {
    std::lock_guard guard(lock);
    seen.push_back(std::move(what));
    changed.notify_all();
  }
  std::vector<std::string> AwaitCount(std::size_t count) {
    std::unique_lock guard(lock);
    changed.wait_for(guard, kMustHappen, [&] { return seen.size() >= count; });
    return seen;
  }
};

Wakes& TheWakes() {
  static Wakes wakes;
  return wakes;
}

const LauncherEventHandlers kRecordingHandlers = {
    .OnMcuFrame = [] { TheWakes().Add("frame"); },
    .OnSysSave = [] { TheWakes().Add("save"); },
    .OnCardRemoved = [] { TheWakes().Add("card"); },
    .OnBtQueueMessage = [](const LauncherCommand& message) { TheWakes().Add("queue " + std::to_string(message.Code)); },
};

class LauncherEventThreadTest : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    {
      std::lock_guard guard(TheWakes().lock);
      TheWakes().seen.clear();
    }
    ASSERT_EQ(MapBspArgs(), 1);
    Launcher().BtQueue = OpenBtQueue(kernel::QueueEnd::Read);
    CreateLauncherEvents();
    writer_ = OpenBtQueue(kernel::QueueEnd::Write);
    ASSERT_NE(writer_, kernel::kNoHandle);
  }
  void TearDown() override {
    SetLauncherEventHandlers({});
    UnitTest::TearDown();
  }

  void SignalAll(std::uint32_t queueCode) {
    const LauncherObjects& objects = Launcher().Objects;
    ASSERT_TRUE(kernel::SetEvent(objects.WaitObjects[WAIT_MCU_FRAME]));
    ASSERT_TRUE(kernel::SetEvent(SysSave_CreateEvent()));  // as a program gets it
    ASSERT_TRUE(kernel::SetEvent(kernel::OpenEvent(u"SDCARD_REMOVED")));
    SendQueueMessage(queueCode);
  }
  void SendQueueMessage(std::uint32_t code) {
    LauncherCommand message{};
    message.Code = code;
    ASSERT_TRUE(kernel::WriteQueue(writer_, &message, sizeof message, 0));
  }
  bool QueueEmpty() {
    LauncherCommand message{};
    std::uint32_t length = 0;
    return !kernel::ReadQueue(Launcher().BtQueue, &message, sizeof message, &length, 0);
  }

  kernel::Handle writer_ = kernel::kNoHandle;
};

TEST_F(LauncherEventThreadTest, ObjectsSignalledTogetherAreHandledInListOrder) {
  SignalAll(0x305);
  SetLauncherEventHandlers(kRecordingHandlers);
  ASSERT_EQ(StartLauncherEventThread(), 1);
  EXPECT_EQ(TheWakes().AwaitCount(4), (std::vector<std::string>{"frame", "save", "card", "queue 773"}));
  EXPECT_EQ(StartLauncherEventThread(), 0) << "one thread";
}

TEST_F(LauncherEventThreadTest, EachWakeReachesItsHandlerOnce) {
  SetLauncherEventHandlers(kRecordingHandlers);
  ASSERT_EQ(StartLauncherEventThread(), 1);
  SendQueueMessage(0x309);
  EXPECT_EQ(TheWakes().AwaitCount(1), std::vector<std::string>{"queue 777"});
  // The frame first: whether the thread sees it alone or with the message, it comes first.
  ASSERT_TRUE(kernel::SetEvent(Launcher().Objects.WaitObjects[WAIT_MCU_FRAME]));
  SendQueueMessage(0x307);
  StopLauncherEventThread();  // what was signalled before the stop is handled first
  EXPECT_EQ(TheWakes().AwaitCount(3), (std::vector<std::string>{"queue 777", "frame", "queue 775"}));
  EXPECT_TRUE(QueueEmpty());
}

TEST_F(LauncherEventThreadTest, WithoutHandlersMessagesAreStillTakenOffTheQueue) {
  for (std::uint32_t code = 0x305; code <= 0x308; ++code) SendQueueMessage(code);
  ASSERT_EQ(StartLauncherEventThread(), 1);
  // The stop comes after the queue in the thread's list, so every message is taken first; one left
  // on the queue would have kept the thread from ever seeing the stop.
  StopLauncherEventThread();
  EXPECT_TRUE(QueueEmpty());
}

TEST_F(LauncherEventThreadTest, StoppingEndsTheThreadAndItCanStartAgain) {
  SetLauncherEventHandlers(kRecordingHandlers);
  ASSERT_EQ(StartLauncherEventThread(), 1);
  StopLauncherEventThread();
  StopLauncherEventThread();  // a second stop finds none
  ASSERT_TRUE(kernel::SetEvent(Launcher().Objects.WaitObjects[WAIT_MCU_FRAME]));
  ASSERT_EQ(StartLauncherEventThread(), 1);
  EXPECT_EQ(TheWakes().AwaitCount(1), std::vector<std::string>{"frame"}) << "the frame set while none ran";
}

}  // namespace
}  // namespace corvane_testing
