// The display library's named objects are one for the whole unit, whichever process asks.
#include "platform/pixbase/shared_objects.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/fs/unit_root.h"
#include "platform/kernel/event.h"
#include "platform/kernel/mutex.h"
#include "platform/kernel/wait.h"
#include "platform/pixbase/launcher_channel.h"
#include "platform/pixbase/tests/unit_fixture.h"

namespace pixbase_test {
namespace {

using kernel::kWaitObject0;
using kernel::kWaitTimeout;
using kernel::WaitForObject;

using SharedObjectsTest = UnitTest;

TEST_F(SharedObjectsTest, DrawingMutexIsOneForTheUnit) {
  const uint32_t mutex = G2D_CreateMutex();
  ASSERT_NE(mutex, 0u);
  ASSERT_EQ(WaitForObject(mutex, kernel::kInfinite), kWaitObject0);

  auto takeAtOnce = [](uint32_t expected) {
    return [expected]() -> std::string {
      const uint32_t theirs = G2D_CreateMutex();
      if (theirs == 0) return "no mutex";
      if (WaitForObject(theirs, 0) != expected) return "the wait gave another result";
      if (expected == kWaitObject0 && !kernel::ReleaseMutex(theirs)) return "not released";
      return "";
    };
  };
  EXPECT_EQ(InOtherProcess(takeAtOnce(kWaitTimeout)), "") << "this process holds it";
  ASSERT_TRUE(kernel::ReleaseMutex(mutex));
  EXPECT_EQ(InOtherProcess(takeAtOnce(kWaitObject0)), "") << "released, the other process takes it";
  EXPECT_NE(G2D_CreateMutex(), mutex) << "every call gives a handle of its own on the one mutex";
}

// A program sets the event from its own handle; the launcher's wait takes it, once.
TEST_F(SharedObjectsTest, EventsAreOneForTheUnitAndResetByTheWaitThatTakesThem) {
  struct Case {
    const char* name;
    uint32_t (*get)();
  };
  for (const Case& c : {Case{"SyncEvent", DD_CreateSynEvent}, Case{"SysSaveEvent", SysSave_CreateEvent}}) {
    SCOPED_TRACE(c.name);
    const uint32_t launcher = c.get();
    ASSERT_NE(launcher, 0u);
    EXPECT_EQ(WaitForObject(launcher, 0), kWaitTimeout) << "not set when created";
    auto get = c.get;
    EXPECT_EQ(InOtherProcess([get] { return kernel::SetEvent(get()) ? "" : "not set"; }), "");
    EXPECT_EQ(WaitForObject(launcher, 0), kWaitObject0);
    EXPECT_EQ(WaitForObject(launcher, 0), kWaitTimeout) << "auto-reset";
  }
}

// What the launcher's event thread does on a wake of the SysSaveEvent: a program handed a command
// over and set the event; the notice says a command waits.
TEST_F(SharedObjectsTest, CommandAndSysSaveEventWakeTheLauncher) {
  const uint32_t sysSave = SysSave_CreateEvent();
  EXPECT_EQ(InOtherProcess([] {
              uint8_t command[pixbase::kLauncherCommandBytes] = {0x07, 0x01};  // 0x107: calibration starts
              DD_AppSendToCRV(command);
              return kernel::SetEvent(SysSave_CreateEvent()) ? "" : "not set";
            }),
            "");
  ASSERT_EQ(WaitForObject(sysSave, kMustHappenMs), kWaitObject0);
  uint32_t magic = 0;
  std::memcpy(&magic, pixbase::CommMap() + pixbase::kNoticeMagicOffset, sizeof magic);
  EXPECT_EQ(magic, pixbase::kNoticeCommandWaits);
  EXPECT_EQ(pixbase::CommMap()[pixbase::kLauncherCommandOffset], 0x07);
}

TEST(SharedObjectsWithoutUnit, AreNoHandles) {
  if (!fs::UnitRoot().empty()) GTEST_SKIP() << "this process has a unit";
  EXPECT_EQ(G2D_CreateMutex(), 0u);
  EXPECT_EQ(DD_CreateSynEvent(), 0u);
  EXPECT_EQ(SysSave_CreateEvent(), 0u);
}

}  // namespace
}  // namespace pixbase_test
