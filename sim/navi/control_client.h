#pragma once
// Calls on the stand-in of this process's unit over its control queues: what the tests and the
// control command use. Each call is one request and its answer.
#include <cstdint>
#include <string>
#include <string_view>

namespace sim::navi {

struct ControlAnswer {
  bool ok = false;
  std::string text;  // the answer's text, or why there is none
};

// How long a call waits for its answer, in unit-clock milliseconds: only a stand-in that is gone
// or broken takes this long.
inline constexpr std::uint32_t kAnswerMs = 20000;

// Sends a request as it stands ("memory 64M", "hang", "exit 3") and waits for its answer.
ControlAnswer SendControl(std::string_view request, std::uint32_t timeoutMs = kAnswerMs);

ControlAnswer UseMemory(std::uint64_t bytes);
ControlAnswer Hang();
ControlAnswer Exit(std::uint32_t code);
ControlAnswer Ping(std::uint32_t timeoutMs = kAnswerMs);

}  // namespace sim::navi
