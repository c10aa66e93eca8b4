// Two processes of one unit meeting through its objects.
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/fs/unit_root.h"
#include "platform/kernel/bsp_args.h"
#include "platform/kernel/error.h"
#include "platform/kernel/mutex.h"
#include "platform/kernel/queue.h"
#include "platform/kernel/section.h"
#include "platform/kernel/tests/unit_fixture.h"
#include "platform/kernel/unit.h"

namespace kernel::testing {
namespace {

using TwoProcessTest = UnitTest;

TEST_F(TwoProcessTest, EventHandleWrittenIntoTheBootAreaIsWaitedOnByAnotherProcess) {
  UniqueHandle ready = NewEvent(u"Ready");
  UniqueHandle go = NewEvent(u"Go");
  const ProcessInfo child = StartChild("post-event,Ready,Go");
  ASSERT_EQ(WaitForObject(ready.get(), kMustHappenMs), kWaitObject0);

  const std::uint8_t* args = MapBspArgs();
  ASSERT_NE(args, nullptr);
  Handle posted = kNoHandle;
  std::memcpy(&posted, args + kBspFrameEventOffset, sizeof posted);
  ASSERT_NE(posted, kNoHandle);
  EXPECT_EQ(WaitForObject(posted, 0), kWaitTimeout);

  // Woken from the other process out of an infinite wait.
  ASSERT_TRUE(SetEvent(go.get()));
  EXPECT_EQ(WaitForObject(posted, kInfinite), kWaitObject0);
  EXPECT_EQ(AwaitExit(child), 0u);
}

TEST_F(TwoProcessTest, MutexOfAKilledProcessIsAbandonedToItsNextOwner) {
  UniqueHandle held = NewEvent(u"Held");
  const ProcessInfo child = StartChild("hold-mutex,DrawingMutex,Held");
  ASSERT_EQ(WaitForObject(held.get(), kMustHappenMs), kWaitObject0);
  UniqueHandle mutex(CreateMutex(u"DrawingMutex", false));
  EXPECT_EQ(LastError(), kErrorAlreadyExists);
  EXPECT_EQ(WaitForObject(mutex.get(), 0), kWaitTimeout) << "the child owns it";
  EXPECT_FALSE(ReleaseMutex(mutex.get()));

  ASSERT_TRUE(TerminateProcess(child.process, 1));
  EXPECT_EQ(WaitForObject(mutex.get(), kMustHappenMs), kWaitAbandoned0);
  // Only the first owner after the death is told; the mutex is then an ordinary one.
  EXPECT_EQ(WaitForObject(mutex.get(), 0), kWaitObject0);
  EXPECT_TRUE(ReleaseMutex(mutex.get()));
  EXPECT_TRUE(ReleaseMutex(mutex.get()));
  EXPECT_EQ(AwaitExit(child), 1u);
}

TEST_F(TwoProcessTest, FullQueueHoldsTheWriterUntilThereIsRoom) {
  constexpr std::uint32_t kCount = 16;
  constexpr std::uint32_t kSize = 132;
  QueueOptions options;
  options.maxMessages = kCount;
  options.maxMessageSize = kSize;
  options.end = QueueEnd::Read;
  UniqueHandle queue(CreateQueue(u"BLUETOOTH_QUEUE_NAME", options));
  ASSERT_TRUE(queue);
  UniqueHandle filled = NewEvent(u"Filled");
  const ProcessInfo child = StartChild("fill-queue,BLUETOOTH_QUEUE_NAME,16,132,Filled");
  ASSERT_EQ(WaitForObject(filled.get(), kMustHappenMs), kWaitObject0);

  // The 17th write waits: the writer does not end while the queue is full.
  EXPECT_EQ(WaitForObject(child.process, 300), kWaitTimeout);
  std::vector<std::uint8_t> buffer(kSize);
  std::uint32_t length = 0;
  ASSERT_TRUE(ReadQueue(queue.get(), buffer.data(), kSize, &length, 0));
  EXPECT_EQ(length, kSize);
  EXPECT_EQ(buffer[0], 1);
  EXPECT_EQ(AwaitExit(child), 0u) << "one read made room for the waiting write";

  for (std::uint32_t i = 2; i <= kCount + 1; ++i) {
    ASSERT_EQ(WaitForObject(queue.get(), 0), kWaitObject0) << "a message waits";
    ASSERT_TRUE(ReadQueue(queue.get(), buffer.data(), kSize, &length, 0));
    EXPECT_EQ(length, kSize);
    EXPECT_EQ(buffer[0], i);
    EXPECT_EQ(buffer[kSize - 1], i);
  }
  EXPECT_FALSE(ReadQueue(queue.get(), buffer.data(), kSize, &length, 0));
  EXPECT_EQ(LastError(), kErrorTimeout);
}

TEST_F(TwoProcessTest, SectionHasOneAddressInEveryProcess) {
  UniqueHandle section(CreateSection(u"VRN_IMGMAPFILE", 20u << 20));
  auto* view = static_cast<std::uint8_t*>(MapSection(section.get()));
  ASSERT_NE(view, nullptr);
  UniqueHandle ready = NewEvent(u"Ready");
  // The child maps it by name and touches every page: the parent sees the child's bytes at its
  // own address.
  const ProcessInfo child = StartChild("map-section,VRN_IMGMAPFILE,20,Ready");
  ASSERT_EQ(WaitForObject(ready.get(), kMustHappenMs), kWaitObject0);
  constexpr std::size_t kLastPage = (20u << 20) / 4096 - 1;
  EXPECT_EQ(view[4096 * 3], 3 | 1);
  EXPECT_EQ(view[kLastPage * 4096], static_cast<std::uint8_t>(kLastPage | 1));
  TerminateProcess(child.process, 0);
  AwaitExit(child);
  UnmapSection(view);
}

// A unit beside this one, in a forked process of its own: neither sees the other's objects or
// processes.
TEST_F(TwoProcessTest, UnitsSideBySideDoNotMeet) {
  UniqueHandle mine = NewEvent(u"Shared", ResetMode::Manual, true);
  const ProcessInfo child = StartChild("wait-event,Shared");
  const std::string otherRoot = root() + "/other";
  std::filesystem::create_directories(otherRoot);

  const pid_t other = ::fork();
  if (other == 0) {
    DetachUnit();
    fs::SetUnitRoot(otherRoot);
    int faults = 0;
    if (!BootUnit()) _exit(100);
    const Handle event = CreateEvent(u"Shared", ResetMode::Manual, false);
    if (LastError() != kErrorSuccess) faults |= 1;  // new in this unit
    if (WaitForObject(event, 0) != kWaitTimeout) faults |= 2;
    SetEvent(event);
    std::vector<ProcessEntry> listed;
    if (!SnapshotProcesses(&listed) || !listed.empty()) faults |= 4;
    if (OpenProcess(child.processId) != kNoHandle) faults |= 8;
    _exit(faults);
  }
  ASSERT_GT(other, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "fault bits of the other unit";

  // The other unit's set left this one's event as it was, and its name still finds it.
  UniqueHandle again(CreateEvent(u"Shared", ResetMode::Auto, false));
  EXPECT_EQ(LastError(), kErrorAlreadyExists);
  EXPECT_EQ(AwaitExit(child), 0u);
}

}  // namespace
}  // namespace kernel::testing
