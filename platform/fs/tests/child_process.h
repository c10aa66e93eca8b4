#pragma once
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace fs::testing {

// Starts `body` in a child process of the same unit; the child ends with its result and dies with
// its parent.
template <typename Body>
pid_t StartChild(Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::_exit(body());
  }
  return pid;
}

// The exit code of a child, -1 when it did not exit by itself.
inline int WaitForChild(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs `body` in a child process of the same unit and gives its exit code.
template <typename Body>
int InChildProcess(Body body) {
  return WaitForChild(StartChild(body));
}

}  // namespace fs::testing
