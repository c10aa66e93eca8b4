#pragma once
// The thread that waits on the launcher's two named events, "EVT_VRN_NAVI_PREPARE_SET_FOREGROUND"
// and "EVT_VRN_NAVI_PREPARE_SET_BACKGROUND", and notes each one set.
#include "platform/kernel/thread.h"
#include "platform/kernel/unique_handle.h"
#include "sim/navi/standin_record.h"

namespace sim::navi {

class NoticeEventWatcher {
 public:
  NoticeEventWatcher() = default;
  NoticeEventWatcher(const NoticeEventWatcher&) = delete;
  NoticeEventWatcher& operator=(const NoticeEventWatcher&) = delete;

  // Opens the events (making them when the launcher has not yet) and starts waiting on them until
  // `quit` is set. False when an event cannot be had.
  bool Start(RecordView& record, kernel::Handle quit);
  void Join() { thread_.Join(); }

 private:
  kernel::UniqueHandle foreground_;
  kernel::UniqueHandle background_;
  kernel::Thread thread_;
};

}  // namespace sim::navi
