/*
 * Counts and logs each start of the library, then tries to map the receive area, returning 1 even
 * if that fails.
 */
#include <atomic>

#include "platform/kernel/debug_log.h"
#include "platform/sorbel/sorbel.h"
#include "platform/sorbel/sorbel_state.h"

namespace {

std::atomic<int> initCalls{0};

}  // namespace

int SorbelInit() {
  initCalls.fetch_add(1);
  kernel::DebugPrint("[Sorbel] SorbelInit");
  sorbel::MapArea();
  return 1;
}

namespace sorbel {

int InitCallCount() { return initCalls.load(); }

}  // namespace sorbel
