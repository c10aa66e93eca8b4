// The unit's frame counter: every handle sees every step, across processes, beside the frame event.
#include <memory>
#include <string>

#include "platform/kernel/bsp_args.h"
#include "platform/kernel/counter.h"
#include "platform/kernel/frame_counter.h"
#include "platform/kernel/tests/other_process.h"
#include "platform/kernel/tests/unit_fixture.h"

namespace kernel::testing {
namespace {

using CounterTest = UnitTest;

// In another process: opens the frame counter, tells `opened`, then waits for one step.
std::string WaitForOneStep(const std::u16string& opened) {
  // The handle is opened before `told` is set because a new handle counts from the value at
  // opening. A step made after that signal is therefore news to this handle, even if it comes
  // before the wait below begins. With the order reversed, the step could fall before the opening
  // and the wait would run out.
  UniqueHandle counter(OpenFrameCounter());
  UniqueHandle told(CreateEvent(opened, ResetMode::Manual, false));
  if (!counter || !told) return "no counter or event";
  SetEvent(told.get());
  if (WaitForObject(counter.get(), kMustHappenMs) != kWaitObject0) return "the step did not wake it";
  // A time-out of 0 only looks. The wait above caught the handle up with the counter, so the same
  // step must not end a second wait.
  if (WaitForObject(counter.get(), 0) != kWaitTimeout) return "one step woke it twice";
  return "";
}

// Each child gets a ready event of its own, since one shared event would be set by whichever child
// came first. The single step is made only when both hold their counter handles, so both have to
// wake for it.
TEST_F(CounterTest, TwoProcessesWakeForOneStep) {
  UniqueHandle first = NewEvent(u"FirstOpened");
  UniqueHandle second = NewEvent(u"SecondOpened");
  kernel_testing::OtherProcess a([] { return WaitForOneStep(u"FirstOpened"); });
  kernel_testing::OtherProcess b([] { return WaitForOneStep(u"SecondOpened"); });
  ASSERT_EQ(WaitForObject(first.get(), kMustHappenMs), kWaitObject0);
  ASSERT_EQ(WaitForObject(second.get(), kMustHappenMs), kWaitObject0);
  ASSERT_TRUE(StepFrameCounter());
  // An empty answer means that all the child's checks held; otherwise the text tells which one
  // failed.
  EXPECT_EQ(a.Answer(), "");
  EXPECT_EQ(b.Answer(), "");
}

TEST_F(CounterTest, AStepBetweenAReadAndAWaitIsNotLostAndSeveralStepsEndOneWait) {
  UniqueHandle counter(OpenFrameCounter());
  ASSERT_TRUE(counter);
  // Starts at a value the counter does not have here, so the check for 0 also proves that
  // ReadCounter wrote it.
  std::uint64_t value = 99;
  ASSERT_TRUE(ReadCounter(counter.get(), &value));
  EXPECT_EQ(value, 0u);
  EXPECT_EQ(WaitForObject(counter.get(), 0), kWaitTimeout);
  ASSERT_TRUE(StepFrameCounter());  // after the read, before the wait
  EXPECT_EQ(WaitForObject(counter.get(), 0), kWaitObject0);
  EXPECT_EQ(WaitForObject(counter.get(), 0), kWaitTimeout);
  // The counter goes from 1 to 3 and one wait catches the handle up with both steps. A waiter that
  // needs to know how many steps it missed has to read the value.
  ASSERT_TRUE(StepFrameCounter());
  ASSERT_TRUE(StepFrameCounter());
  EXPECT_EQ(WaitForObject(counter.get(), 0), kWaitObject0);
  EXPECT_EQ(WaitForObject(counter.get(), 0), kWaitTimeout);
  ASSERT_TRUE(ReadCounter(counter.get(), &value));
  EXPECT_EQ(value, 3u);
}

// Both objects are ready in each round, and WaitForAny takes only the first ready one in list
// order. The first call answers for the counter at index 0, the second finds the event at index 1.
// Three rounds show that nothing is left over for the next frame.
TEST_F(CounterTest, TheFrameEventStillWakesOncePerFrameBesideTheCounter) {
  const Handle frameEvent = BspFrameEvent();
  UniqueHandle counter(OpenFrameCounter());
  for (int frame = 0; frame < 3; ++frame) {
    // A frame as the microcontroller delivers it: the event, then the step.
    ASSERT_TRUE(SetEvent(frameEvent));
    ASSERT_TRUE(StepFrameCounter());
    const Handle both[] = {counter.get(), frameEvent};
    EXPECT_EQ(WaitForAny(both, 0), kWaitObject0) << "the counter comes first in the list";
    EXPECT_EQ(WaitForAny(both, 0), kWaitObject0 + 1) << "the event was left for the launcher";
    EXPECT_EQ(WaitForObject(frameEvent, 0), kWaitTimeout) << "auto-reset: once per frame";
  }
}

// In another process: tells `opened`, then takes the frame event once.
std::string TakeOneFrameEvent(const std::u16string& opened) {
  // Unlike WaitForOneStep, nothing has to be opened before the signal: the event stays set until a
  // wait takes it, so a delivery made before the wait below begins is not lost.
  UniqueHandle told(CreateEvent(opened, ResetMode::Manual, false));
  if (!told) return "no event";
  SetEvent(told.get());
  if (WaitForObject(BspFrameEvent(), kMustHappenMs) != kWaitObject0) return "the frame event did not wake it";
  return "";
}

// One process waits for the event and another for the counter, and a single SignalFrame call has
// to wake both. Both report ready first, so neither can miss the delivery.
TEST_F(CounterTest, ADeliverySetsTheEventAndStepsTheCounterInOneChange) {
  UniqueHandle eventOpened = NewEvent(u"EventWaiterReady");
  UniqueHandle counterOpened = NewEvent(u"CounterWaiterReady");
  kernel_testing::OtherProcess launcher([] { return TakeOneFrameEvent(u"EventWaiterReady"); });
  kernel_testing::OtherProcess poll([] { return WaitForOneStep(u"CounterWaiterReady"); });
  ASSERT_EQ(WaitForObject(eventOpened.get(), kMustHappenMs), kWaitObject0);
  ASSERT_EQ(WaitForObject(counterOpened.get(), kMustHappenMs), kWaitObject0);
  ASSERT_TRUE(SignalFrame(BspFrameEvent()));
  EXPECT_EQ(launcher.Answer(), "");
  EXPECT_EQ(poll.Answer(), "");
  EXPECT_EQ(WaitForObject(BspFrameEvent(), 0), kWaitTimeout) << "auto-reset: the launcher took it";
  // The value belongs to the counter and not to a handle, so a handle opened after the delivery
  // still reads 1.
  UniqueHandle counter(OpenFrameCounter());
  std::uint64_t value = 0;
  ASSERT_TRUE(ReadCounter(counter.get(), &value));
  EXPECT_EQ(value, 1u);

  // A handle that is no event changes neither.
  EXPECT_FALSE(SignalFrame(counter.get()));
  EXPECT_FALSE(SignalFrame(kNoHandle));
  // This handle was opened at value 1. Had one of the refused calls stepped the counter to 2, the
  // wait would end instead of timing out.
  EXPECT_EQ(WaitForObject(counter.get(), 0), kWaitTimeout);
  EXPECT_EQ(WaitForObject(BspFrameEvent(), 0), kWaitTimeout);
}

// The test holds no counter handle during the two steps, yet a later one reads 2. That handle
// starts level with the value, so the earlier steps do not end its first wait.
TEST_F(CounterTest, ThePermanentCounterOutlivesItsHandlesAndANewHandleStartsAtTheValueNow) {
  ASSERT_TRUE(StepFrameCounter());
  ASSERT_TRUE(StepFrameCounter());
  UniqueHandle later(OpenFrameCounter());
  EXPECT_EQ(WaitForObject(later.get(), 0), kWaitTimeout);
  std::uint64_t value = 0;
  ASSERT_TRUE(ReadCounter(later.get(), &value));
  EXPECT_EQ(value, 2u);
  // An unnamed counter that is not permanent ends with its handle.
  UniqueHandle plain(CreateCounter(u"", false));
  EXPECT_TRUE(StepCounter(plain.get()));
  EXPECT_FALSE(StepCounter(kNoHandle));
}

}  // namespace
}  // namespace kernel::testing
