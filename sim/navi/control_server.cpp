/*
 * Carries out control requests on one thread, whether they were scheduled or come from the queue.
 * Serve waits for the quit event and the request queue together, with the next scheduled time as
 * its deadline, and both kinds of request end in Execute. Only queued requests are answered; the
 * result of a scheduled one is dropped. Start has to finish its setup before the thread runs,
 * since Serve uses the handles and the schedule without a lock.
 */
#include "sim/navi/control_server.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/kernel/clock.h"
#include "platform/kernel/wait.h"
#include "sim/navi/control_client.h"
#include "sim/navi/navi_log.h"
#include "sim/navi/standin_names.h"

namespace sim::navi {

ControlReply ControlServer::Execute(const ControlRequest& request) {
  struct Executor {
    ControlServer& server;
    ControlReply operator()(const MemoryRequest& r) const {
      const bool held = server.memory_.Hold(r.bytes);
      // Recorded after a failure too, because Hold gives back the old memory before it asks for
      // the new: a refused request leaves 0 bytes held, not the former amount.
      server.record_.record().memoryHeld = server.memory_.held();
      server.record_.Changed();
      NaviLine("holding " + std::to_string(server.memory_.held()) + " bytes");
      if (!held) return {"", false, "cannot hold " + std::to_string(r.bytes) + " bytes"};
      return {"", true, std::to_string(server.memory_.held())};
    }
    ControlReply operator()(const HangRequest&) const {
      if (!server.control_.RequestHang(kAnswerMs)) return {"", false, "the window thread did not stop"};
      return {"", true, ""};
    }
    ControlReply operator()(const ExitRequest& r) const {
      NaviLine("exit " + std::to_string(r.code));
      // A reply is still returned after this, so AnswerOneRequest writes it before Serve waits on
      // the quit event again.
      server.control_.RequestExit(r.code);
      return {"", true, ""};
    }
    ControlReply operator()(const PingRequest&) const { return {"", true, ""}; }
  };
  return std::visit(Executor{*this}, request);
}

bool ControlServer::Start(std::vector<ScheduledRequest> scheduled) {
  requests_.reset(kernel::CreateQueue(kControlQueueName, ControlQueueOptions(kernel::QueueEnd::Read)));
  replies_.reset(kernel::CreateQueue(kReplyQueueName, ControlQueueOptions(kernel::QueueEnd::Write)));
  if (!requests_ || !replies_) return false;
  scheduled_ = std::move(scheduled);
  // Serve looks only at the next entry, so the order must follow the time. Delays of 500, 200 and
  // 200 run as 200, 200, 500, the equal ones in the order given.
  std::ranges::stable_sort(scheduled_, {}, &ScheduledRequest::afterMs);
  return thread_.Start([this](std::stop_token) { return Serve(); });
}

std::uint32_t ControlServer::Serve() {
  // The position decides the meaning of the wait's result: 0 is the quit event, 1 the request
  // queue.
  const std::array<kernel::Handle, 2> objects = {control_.QuitEvent(), requests_.get()};
  // The scheduled requests are due at unit-clock times from the start, waited for as such.
  const std::uint64_t start = kernel::UnitMilliseconds();
  std::size_t nextScheduled = 0;
  for (;;) {
    std::optional<std::uint64_t> due;
    if (nextScheduled < scheduled_.size()) due = start + scheduled_[nextScheduled].afterMs;
    // Everything already due runs before the next wait, so the queue and the quit event are looked
    // at only when nothing is overdue.
    if (due && *due <= kernel::UnitMilliseconds()) {
      Execute(scheduled_[nextScheduled++].request);
      continue;
    }
    const std::uint32_t woken = kernel::WaitForAnyUntil(objects, due);
    if (woken == kernel::kWaitObject0 + 1) {
      AnswerOneRequest();
    } else if (woken != kernel::kWaitTimeout) {
      return 0;  // told to end, or the wait cannot be made
    }
  }
}

void ControlServer::AnswerOneRequest() {
  char buffer[kControlMessageBytes];
  std::uint32_t length = 0;
  if (!kernel::ReadQueue(requests_.get(), buffer, sizeof buffer, &length, 0)) return;
  const std::string_view text(buffer, length);
  std::string problem;
  const auto request = ParseControlRequest(text, &problem);
  ControlReply reply;
  if (request) {
    reply = Execute(request->request);
    // Set after Execute, whose replies have an empty tag and would overwrite it.
    reply.tag = request->tag;
  } else {
    NaviLine("bad control request: " + problem);
    // Goes out untagged, as a failed parse returns no tag to repeat.
    reply = {"", false, problem};
  }
  const std::string answer = FormatControlReply(reply);
  // A reply nobody reads is dropped rather than holding the stand-in up.
  kernel::WriteQueue(replies_.get(), answer.data(), static_cast<std::uint32_t>(answer.size()), 0);
}

}  // namespace sim::navi
