#pragma once
// Who the calling thread is, unit-wide: its process id and thread id, cached (and taken anew in
// a forked child).
#include <cstdint>

namespace kernel::detail {

struct ThreadIdentity {
  std::int32_t pid;
  std::int32_t tid;
};

ThreadIdentity CurrentThread();

}  // namespace kernel::detail
