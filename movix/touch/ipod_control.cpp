#include "movix/touch/ipod_control.h"

#include <atomic>

namespace movix {
namespace {

// Stands in for the media-board library's GetIPODControlStatus until that library answers it: the
// unit does not control the iPod.
std::atomic<int>& Status() {
  static std::atomic<int> status{0};
  return status;
}

}  // namespace

int IpodControlStatus() { return Status().load(); }

void SetIpodControlStatusForTest(int status) { Status().store(status); }

}  // namespace movix
