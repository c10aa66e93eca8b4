#pragma once
// The thread that serves the control requests of "NAVI_STANDIN_CONTROL" and the requests the
// command line scheduled, and holds the memory it is told to use.
#include <cstdint>
#include <vector>

#include "platform/kernel/thread.h"
#include "platform/kernel/unique_handle.h"
#include "sim/navi/control_protocol.h"
#include "sim/navi/memory_hold.h"
#include "sim/navi/standin_record.h"
#include "sim/navi/window_control.h"

namespace sim::navi {

// A request carried out by itself once `afterMs` of the unit clock passed since the start.
struct ScheduledRequest {
  std::uint32_t afterMs;
  ControlRequest request;
};

class ControlServer {
 public:
  ControlServer(RecordView& record, WindowControl& control) : record_(record), control_(control) {}
  ControlServer(const ControlServer&) = delete;
  ControlServer& operator=(const ControlServer&) = delete;

  // Carries a request out at once and tells how it went (its answer without a tag).
  ControlReply Execute(const ControlRequest& request);

  // Opens the queues and starts serving until the window control's quit event is set.
  bool Start(std::vector<ScheduledRequest> scheduled);
  void Join() { thread_.Join(); }

 private:
  std::uint32_t Serve();
  void AnswerOneRequest();

  RecordView& record_;
  WindowControl& control_;
  MemoryHold memory_;
  std::vector<ScheduledRequest> scheduled_;
  kernel::UniqueHandle requests_;
  kernel::UniqueHandle replies_;
  kernel::Thread thread_;
};

}  // namespace sim::navi
