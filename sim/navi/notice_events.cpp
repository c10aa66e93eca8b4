/*
 * Counts and logs the launcher's two notices on a thread of its own. Start gets both events before
 * the thread begins, and the thread works on copies of their handles, so the watcher must stay
 * alive until Join has returned.
 */
#include "sim/navi/notice_events.h"

#include <array>

#include "platform/kernel/event.h"
#include "platform/kernel/wait.h"
#include "sim/navi/navi_log.h"
#include "sim/navi/standin_names.h"

namespace sim::navi {

bool NoticeEventWatcher::Start(RecordView& record, kernel::Handle quit) {
  // Auto-reset, as the launcher makes them: each set is one notice.
  foreground_.reset(kernel::CreateEvent(kForegroundEventName, kernel::ResetMode::Auto, false));
  background_.reset(kernel::CreateEvent(kBackgroundEventName, kernel::ResetMode::Auto, false));
  if (!foreground_ || !background_) return false;
  // The order matches the cases below: 0 foreground, 1 background; quit, at 2, falls to the
  // default.
  const std::array<kernel::Handle, 3> objects = {foreground_.get(), background_.get(), quit};
  // The record is held by reference and must outlive the thread.
  return thread_.Start([objects, &record](std::stop_token) -> std::uint32_t {
    for (;;) {
      switch (kernel::WaitForAny(objects, kernel::kInfinite)) {
        case kernel::kWaitObject0:
          NaviLine("foreground event");
          record.Add(Count::ForegroundEvent);
          break;
        case kernel::kWaitObject0 + 1:
          NaviLine("background event");
          record.Add(Count::BackgroundEvent);
          break;
        default:  // told to end, or the wait cannot be made
          return 0;
      }
    }
  });
}

}  // namespace sim::navi
