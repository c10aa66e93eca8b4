/*
 * Turns signals and restart requests into bytes on a pipe that WaitForStopSignal reads, so
 * CatchStopSignals has to make the pipe first.
 */
#include "sim/unit/stop_signal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace unitsim {
namespace {

int stopPipe[2] = {-1, -1};

void OnStopSignal(int signal) {
  const unsigned char byte = static_cast<unsigned char>(signal);
  // A handler can interrupt code that is about to look at errno, so the value from before the
  // write is put back.
  const int saved = errno;
  [[maybe_unused]] ssize_t n = write(stopPipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

void NoteRestartRequest() { OnStopSignal(kRestartRequested); }

void CatchStopSignals() {
  if (stopPipe[0] < 0 && pipe2(stopPipe, O_CLOEXEC) != 0) return;
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int WaitForStopSignal() {
  unsigned char byte = 0;
  for (;;) {
    const ssize_t n = read(stopPipe[0], &byte, 1);
    if (n == 1) return byte;
    if (n < 0 && errno == EINTR) continue;
    return SIGTERM;
  }
}

}  // namespace unitsim
