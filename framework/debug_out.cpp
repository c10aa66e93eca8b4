/*
 * Sends debug lines to a replaceable sink held in one atomic pointer.
 */
#include "framework/debug_out.h"

#include <atomic>
#include <string>

#include "platform/kernel/debug_log.h"

namespace {

std::atomic<DebugOutSink> currentSink{nullptr};

}  // namespace

void DebugOut(std::u16string_view line) {
  // Loaded once, so a reset to null between test and call does no harm.
  const DebugOutSink sink = currentSink.load();
  (sink ? sink : kernel::DebugOutput)(line);
}

void SetDebugOutSink(DebugOutSink sink) { currentSink.store(sink); }

std::u16string DebugNumber(long long value) {
  const std::string digits = std::to_string(value);
  // Digits and minus are ASCII, so each widens to one UTF-16 unit.
  return std::u16string(digits.begin(), digits.end());
}
