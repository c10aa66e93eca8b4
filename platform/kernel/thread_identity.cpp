#include "platform/kernel/thread_identity.h"

#include <pthread.h>
#include <unistd.h>

namespace kernel::detail {
namespace {

thread_local ThreadIdentity cached{0, 0};

// A forked child runs on the thread that forked, under new ids.
void ForgetInChild() { cached = {0, 0}; }

[[maybe_unused]] const int forkHook = pthread_atfork(nullptr, nullptr, ForgetInChild);

}  // namespace

ThreadIdentity CurrentThread() {
  if (cached.tid == 0) cached = {::getpid(), static_cast<std::int32_t>(::gettid())};
  return cached;
}

}  // namespace kernel::detail
