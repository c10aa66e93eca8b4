/*
 * Answers from the library on each call unless a test has stored an override; the atomic lets that
 * override be set from another thread.
 */
#include "movix/touch/ipod_control.h"

#include <atomic>

#include "platform/sorbel/sorbel.h"

namespace movix {
namespace {

constexpr int kAskTheLibrary = -1;

std::atomic<int>& Forced() {
  static std::atomic<int> status{kAskTheLibrary};
  return status;
}

}  // namespace

int IpodControlStatus() {
  const int forced = Forced().load();
  return forced == kAskTheLibrary ? GetIPODControlStatus() : forced;
}

void SetIpodControlStatusForTest(int status) { Forced().store(status); }

}  // namespace movix
