// The viewer's frame watch: every frame shown after the watch was made is reported.
#include <sched.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "platform/kernel/scoped_test_unit.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/surfaces.h"
#include "tools/viewer/frame_watch.h"

namespace {

constexpr auto kMustHappen = std::chrono::seconds(20);  // only a fault takes this long

// Counts the watch's reports; a test waits for a count.
struct Reports {
  std::mutex mutex;
  std::condition_variable changed;
  int count = 0;

  static void Note(void* context) {
    auto* self = static_cast<Reports*>(context);
    std::lock_guard lock(self->mutex);
    ++self->count;
    self->changed.notify_all();
  }
  // False, with the count seen in `seen`, when the count was not reached in time.
  bool AwaitCount(int wanted, int* seen) {
    std::unique_lock lock(mutex);
    const bool reached = changed.wait_for(lock, kMustHappen, [&] { return count >= wanted; });
    *seen = count;
    return reached;
  }
};

// The calling thread, and the threads it starts, on one processor while it lives: a new thread
// then mostly waits until its maker gives the processor up.
class OneProcessor {
 public:
  OneProcessor() {
    ok_ = sched_getaffinity(0, sizeof before_, &before_) == 0;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    ok_ = ok_ && sched_setaffinity(0, sizeof one, &one) == 0;
  }
  ~OneProcessor() { sched_setaffinity(0, sizeof before_, &before_); }
  bool ok() const { return ok_; }

 private:
  cpu_set_t before_{};
  bool ok_ = false;
};

void ShowFrame() {
  DD_GetBufferAddr();
  DD_ReleaseBuffer();
  DD_Show();
}

TEST(FrameWatch, AFrameShownAsTheWatchIsMadeIsReportedThoughItsThreadStartsLater) {
  kernel::ScopedTestUnit unit;
  ASSERT_TRUE(unit.ok());
  Reports reports;
  const std::uint32_t before = pixbase::ScreenFrameNumber();
  std::optional<viewer::FrameWatch> watch;
  {
    // A frame noted at once, as a writer notes it under the screen's lock, before the watch's
    // thread (on the same processor) has looked at the screen.
    OneProcessor one;
    ASSERT_TRUE(one.ok());
    pixbase::ScreenLock lock;
    watch.emplace(&Reports::Note, &reports);
    pixbase::NoteFrameShown();
  }
  int seen = 0;
  EXPECT_TRUE(reports.AwaitCount(1, &seen))
      << "the frame shown right after the watch was made was never reported; frame " << before << " before, "
      << pixbase::ScreenFrameNumber() << " now";
  ShowFrame();
  EXPECT_TRUE(reports.AwaitCount(2, &seen)) << "a later frame was never reported; " << seen << " reports";
}

}  // namespace
