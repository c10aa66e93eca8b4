#pragma once
// Process file descriptors through their system calls (the C library's header for them lacks
// C++ linkage).
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kernel::detail {

inline int PidfdOpen(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0u)); }

inline bool PidfdKill(int pidfd) { return ::syscall(SYS_pidfd_send_signal, pidfd, SIGKILL, nullptr, 0u) == 0; }

}  // namespace kernel::detail
