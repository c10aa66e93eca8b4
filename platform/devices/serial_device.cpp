/*
 * Drives one open host terminal: termios carries the line settings, while non-blocking reads and
 * writes leave the waiting to poll. Open locks the device and builds the object; after that,
 * threads may read, write and wait for events at the same time. stateLock_ guards the recorded
 * settings, time-outs, mask and event flags, and writeLock_ orders the writers. A mask change, a
 * write whose event is selected, and Closing signal the eventfd, so that a thread asleep in poll
 * looks at the shared state again.
 */
#include "platform/devices/serial_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>

#include "platform/fs/registry.h"
#include "platform/fs/utf.h"
#include "platform/kernel/debug_log.h"
#include "platform/kernel/error.h"

namespace devices {
namespace {

void SerialLine(const std::string& text) { kernel::DebugPrint("COM3: " + text + "\r\n"); }

bool Fail(std::uint32_t error) {
  kernel::SetLastError(error);
  return false;
}

struct BaudSpeed {
  std::uint32_t baud;
  speed_t speed;
};
// SpeedOf and BaudOf read this table in opposite directions, so a rate added here works for both.
constexpr BaudSpeed kBauds[] = {
    {1200, B1200},     {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},
    {38400, B38400},   {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800},
    {921600, B921600},
};

// Only an exact match counts: 9600 gives B9600, while 14400 gives nothing and makes SetSettings
// refuse.
std::optional<speed_t> SpeedOf(std::uint32_t baud) {
  for (const BaudSpeed& b : kBauds) {
    if (b.baud == baud) return b.speed;
  }
  return std::nullopt;
}

// A host speed outside the table reads as 0, which SetSettings refuses if it is written back
// unchanged.
std::uint32_t BaudOf(speed_t speed) {
  for (const BaudSpeed& b : kBauds) {
    if (b.speed == speed) return b.baud;
  }
  return 0;
}

std::optional<tcflag_t> SizeFlag(std::uint8_t byteSize) {
  switch (byteSize) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    case 8: return CS8;
    default: return std::nullopt;
  }
}

using Clock = std::chrono::steady_clock;

// The slave side of a Unix 98 pseudo-terminal (device majors 136 to 143).
bool IsPseudoTerminal(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode)) return false;
  const unsigned major = ::major(info.st_rdev);
  return major >= 136 && major <= 143;
}

// Held at 0 once the end has passed, because a negative time would make poll wait without limit.
// Parts of a millisecond are dropped: 0.6 ms left gives 0.
int MillisecondsUntil(Clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace

std::unique_ptr<SerialPortDevice> SerialPortDevice::Open(const std::string& hostPath) {
  // O_NONBLOCK keeps the open from waiting for a carrier and gives Read and Write the EAGAIN they
  // rely on; O_NOCTTY keeps the port from becoming the process's controlling terminal.
  const int fd = ::open(hostPath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    SerialLine("cannot open the host device " + hostPath + ": errno " + std::to_string(errno));
    kernel::SetLastError(kernel::kErrorFileNotFound);
    return nullptr;
  }
  // One open at a time, also between processes: the lock ends with this open.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    kernel::SetLastError(kernel::kErrorAccessDenied);
    return nullptr;
  }
  // Non-blocking, so that WaitEvent can empty it without getting stuck when another thread was
  // there first.
  const int wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd < 0) {
    ::close(fd);
    kernel::SetLastError(kernel::kErrorNotEnoughMemory);
    return nullptr;
  }
  auto port = std::unique_ptr<SerialPortDevice>(new SerialPortDevice(fd, wakeFd, hostPath, IsPseudoTerminal(fd)));
  // Starts the record from the terminal's present state; fields termios does not report, such as
  // DtrControl, keep their defaults.
  port->GetSettings(&port->settings_);
  return port;
}

SerialPortDevice::SerialPortDevice(int fd, int wakeFd, std::string hostPath, bool pseudoTerminal)
    : fd_(fd), wakeFd_(wakeFd), hostPath_(std::move(hostPath)), pseudoTerminal_(pseudoTerminal) {}

// The descriptors are closed here and not in Closing, since a call in another thread may still be
// using them.
SerialPortDevice::~SerialPortDevice() {
  ::close(fd_);
  ::close(wakeFd_);
}

void SerialPortDevice::Closing() {
  // Set before the wake, so that a thread released from poll finds it true and ends its call.
  closed_ = true;
  ::flock(fd_, LOCK_UN);  // a new open may come before the last call here ends
  Wake();
}

// Adds 1 to the eventfd's counter, which stays readable until it is read; a wake sent just before
// a poll begins is therefore not lost.
void SerialPortDevice::Wake() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);
}

std::uint32_t SerialPortDevice::WaitingBytes() const {
  int waiting = 0;
  if (::ioctl(fd_, FIONREAD, &waiting) != 0 || waiting < 0) return 0;
  return static_cast<std::uint32_t>(waiting);
}

// Sends the buffer piece by piece without a time limit: if 6 of 10 bytes are taken, the next write
// starts at byte 6 with 4 left. An empty buffer sends nothing but still counts as a taken write
// for kEventTxEmpty.
bool SerialPortDevice::Write(std::span<const std::uint8_t> bytes) {
  if (closed_) return Fail(kernel::kErrorInvalidHandle);
  std::lock_guard guard(writeLock_);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      // The host's output buffer is full; sleep until it has room instead of spinning on EAGAIN.
      pollfd out{fd_, POLLOUT, 0};
      ::poll(&out, 1, -1);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return Fail(kernel::kErrorBrokenPipe);
    }
  }
  {
    std::lock_guard state(stateLock_);
    // Kept even when the mask does not select the event, so a later wait that selects it reports
    // this write at once.
    txTaken_ = true;
    if (!(mask_ & kEventTxEmpty)) return true;
  }
  Wake();
  return true;
}

// Collects bytes until the buffer is full or a time-out, hang-up or close ends the read; all of
// these return true with the count so far, which may be 0. The time-outs are copied at the start,
// so SetTimeouts affects the next read, not one in progress.
bool SerialPortDevice::Read(std::span<std::uint8_t> buffer, std::uint32_t* read) {
  *read = 0;
  if (closed_) return Fail(kernel::kErrorInvalidHandle);
  PortTimeouts t;
  GetTimeouts(&t);
  const bool atOnce = t.ReadInterval == kMaxTimeout && t.ReadTotalMultiplier == 0 && t.ReadTotalConstant == 0;
  const bool hasTotal = t.ReadTotalMultiplier != 0 || t.ReadTotalConstant != 0;
  const auto start = Clock::now();
  // Widened to 64 bits before multiplying. A multiplier of 10, a constant of 100 and a 20-byte
  // buffer give 300 ms for the whole read.
  const auto totalEnd =
      start + std::chrono::milliseconds(std::uint64_t{t.ReadTotalMultiplier} * buffer.size() + t.ReadTotalConstant);
  std::optional<Clock::time_point> gapEnd;
  std::size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t n = ::read(fd_, buffer.data() + done, buffer.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      // The gap runs only from a received byte and starts again with each arrival, so the interval
      // never limits the wait for the first byte.
      if (t.ReadInterval != 0 && t.ReadInterval != kMaxTimeout) {
        gapEnd = Clock::now() + std::chrono::milliseconds(t.ReadInterval);
      }
      continue;
    }
    // A raw terminal with nothing waiting reads 0 bytes; one whose far end hung up fails with EIO.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EIO) break;
    if (n < 0 && errno != EAGAIN) return Fail(kernel::kErrorBrokenPipe);
    if (atOnce) break;
    // Wait for more within the time-outs.
    int waitMs = -1;
    if (hasTotal) waitMs = MillisecondsUntil(totalEnd);
    // The nearer end counts: 300 ms of total and 50 ms of gap wait 50 ms. With neither, -1 lets
    // poll wait until something happens.
    if (gapEnd) waitMs = waitMs < 0 ? MillisecondsUntil(*gapEnd) : std::min(waitMs, MillisecondsUntil(*gapEnd));
    // Reached only after a read found nothing, so bytes already waiting are delivered even when
    // the time is up.
    if (waitMs == 0) break;
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    ::poll(fds, 2, waitMs);
    if (closed_) break;
    // While POLLIN is set, bytes sent before the hang-up are still unread, and the loop fetches
    // them first.
    if (fds[0].revents & (POLLHUP | POLLERR) && !(fds[0].revents & POLLIN)) break;
  }
  *read = static_cast<std::uint32_t>(done);
  return true;
}

bool SerialPortDevice::Control(std::uint32_t, std::span<const std::uint8_t>, std::span<std::uint8_t>,
                               std::uint32_t*) {
  return Fail(kernel::kErrorInvalidParameter);
}

// Copies the recorded settings, then overwrites the fields termios can tell with the terminal's
// real state. The rest, such as DtrControl and RtsControl, stay as last recorded.
bool SerialPortDevice::GetSettings(PortSettings* settings) {
  termios tio{};
  std::lock_guard guard(stateLock_);
  *settings = settings_;
  if (::tcgetattr(fd_, &tio) != 0) return true;  // not a terminal: the recorded values
  settings->BaudRate = BaudOf(cfgetospeed(&tio));
  switch (tio.c_cflag & CSIZE) {
    case CS5: settings->ByteSize = 5; break;
    case CS6: settings->ByteSize = 6; break;
    case CS7: settings->ByteSize = 7; break;
    default: settings->ByteSize = 8; break;
  }
  // PARODD has a meaning only with PARENB, so parity off is tested first.
  settings->Parity = !(tio.c_cflag & PARENB) ? kNoParity : (tio.c_cflag & PARODD) ? kOddParity : kEvenParity;
  settings->StopBits = (tio.c_cflag & CSTOPB) ? kTwoStopBits : kOneStopBit;
  settings->OutxCtsFlow = (tio.c_cflag & CRTSCTS) != 0;
  settings->OutX = (tio.c_iflag & IXON) != 0;
  settings->InX = (tio.c_iflag & IXOFF) != 0;
  settings->ParityCheck = (tio.c_iflag & INPCK) != 0;
  return true;
}

// Checks the values before touching the terminal, so refused settings change nothing, and records
// them only after tcsetattr succeeded.
bool SerialPortDevice::SetSettings(const PortSettings& settings) {
  const std::optional<speed_t> speed = SpeedOf(settings.BaudRate);
  const std::optional<tcflag_t> size = SizeFlag(settings.ByteSize);
  // Parity runs from 0 to 2, so one comparison covers it; stop bits may be 0 or 2, and 1 is
  // refused.
  if (!speed || !size || settings.Parity > kEvenParity ||
      (settings.StopBits != kOneStopBit && settings.StopBits != kTwoStopBits)) {
    SerialLine("refused the settings: " + std::to_string(settings.BaudRate) + " baud, " +
               std::to_string(settings.ByteSize) + " bits, parity " + std::to_string(settings.Parity) +
               ", stop bits " + std::to_string(settings.StopBits));
    return Fail(kernel::kErrorInvalidParameter);
  }
  termios tio{};
  if (::tcgetattr(fd_, &tio) != 0) return Fail(kernel::kErrorInvalidHandle);
  ::cfmakeraw(&tio);
  // The old bits must go before the new ones are set: CSIZE spans several bits, and CS7 set on top
  // of CS8 would still read as CS8.
  tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  // CLOCAL ignores the carrier line and CREAD turns the receiver on.
  tio.c_cflag |= *size | CLOCAL | CREAD;
  if (settings.Parity != kNoParity) tio.c_cflag |= PARENB | (settings.Parity == kOddParity ? PARODD : 0);
  if (settings.StopBits == kTwoStopBits) tio.c_cflag |= CSTOPB;
  if (settings.OutxCtsFlow) tio.c_cflag |= CRTSCTS;
  tio.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
  if (settings.OutX) tio.c_iflag |= IXON;
  if (settings.InX) tio.c_iflag |= IXOFF;
  if (settings.TxContinueOnXoff) tio.c_iflag |= IXANY;
  if (settings.ParityCheck) tio.c_iflag |= INPCK;
  // With both at 0 a read returns at once with what is waiting; Read does its own waiting with
  // poll.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  cfsetispeed(&tio, *speed);
  cfsetospeed(&tio, *speed);
  if (::tcsetattr(fd_, TCSANOW, &tio) != 0) return Fail(kernel::kErrorInvalidParameter);
  // The modem lines as asked; a pseudo-terminal has none, which is no failure.
  int lines = TIOCM_DTR | TIOCM_RTS;
  // Only kLineActive raises a line; with another value it stays lowered by the TIOCMBIC that comes
  // first.
  const int dtrRts = (settings.DtrControl == kLineActive ? TIOCM_DTR : 0) |
                     (settings.RtsControl == kLineActive ? TIOCM_RTS : 0);
  ::ioctl(fd_, TIOCMBIC, &lines);
  if (dtrRts) ::ioctl(fd_, TIOCMBIS, &dtrRts);
  std::lock_guard guard(stateLock_);
  settings_ = settings;
  return true;
}

void SerialPortDevice::SetQueues(std::uint32_t inBytes, std::uint32_t outBytes) {
  std::lock_guard guard(stateLock_);
  inQueue_ = inBytes;
  outQueue_ = outBytes;
}

void SerialPortDevice::GetQueues(std::uint32_t* inBytes, std::uint32_t* outBytes) {
  std::lock_guard guard(stateLock_);
  *inBytes = inQueue_;
  *outBytes = outQueue_;
}

void SerialPortDevice::GetTimeouts(PortTimeouts* timeouts) {
  std::lock_guard guard(stateLock_);
  *timeouts = timeouts_;
}

void SerialPortDevice::SetTimeouts(const PortTimeouts& timeouts) {
  std::lock_guard guard(stateLock_);
  timeouts_ = timeouts;
}

// Each call counts as a change, even one that sets the same mask again. The wake follows the
// unlock, so the woken thread can take the lock.
void SerialPortDevice::SetEventMask(std::uint32_t mask) {
  {
    std::lock_guard guard(stateLock_);
    mask_ = mask;
    ++maskChanges_;
  }
  Wake();
}

std::uint32_t SerialPortDevice::EventMask() {
  std::lock_guard guard(stateLock_);
  return mask_;
}

// Alternates between checking the shared state and sleeping in poll. A pending kEventTxEmpty is
// reported ahead of received characters, and each call reports one event.
bool SerialPortDevice::WaitEvent(std::uint32_t* events) {
  *events = 0;
  std::uint64_t changesAtStart;
  {
    std::lock_guard guard(stateLock_);
    changesAtStart = maskChanges_;
  }
  for (;;) {
    if (closed_) return Fail(kernel::kErrorInvalidHandle);
    std::uint32_t mask;
    bool listen;
    {
      std::lock_guard guard(stateLock_);
      // Tested before the empty mask: a mask cleared during the wait gives true without an event,
      // while a wait begun on an empty mask fails.
      if (maskChanges_ != changesAtStart) return true;  // another thread changed the mask
      mask = mask_;
      if (mask == 0) return Fail(kernel::kErrorInvalidParameter);  // no event could end it
      if ((mask & kEventTxEmpty) && txTaken_) {
        // Reporting uses the flag up, so two writes before a wait give one event.
        txTaken_ = false;
        *events = kEventTxEmpty;
        return true;
      }
      listen = (mask & kEventRxChar) && !hungUp_;
    }
    // The bytes stay in the host's buffer, so each new wait reports them again until a read takes
    // them.
    if (listen && WaitingBytes() > 0) {
      *events = kEventRxChar;
      return true;
    }
    // The eventfd comes first, so that a count of 1 leaves the terminal out.
    pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {fd_, POLLIN, 0}};
    ::poll(fds, listen ? 2 : 1, -1);
    if (fds[0].revents & POLLIN) {
      std::uint64_t count;
      // Empties the counter, which would otherwise end the next poll at once.
      [[maybe_unused]] const ssize_t n = ::read(wakeFd_, &count, sizeof count);
    }
    if (listen && (fds[1].revents & (POLLHUP | POLLERR)) && WaitingBytes() == 0) {
      // The far end went away: no wait ends for it (its hang-up stays reported), so none spins.
      std::lock_guard guard(stateLock_);
      hungUp_ = true;
      SerialLine("the far end of " + hostPath_ + " hung up; waits go on without it");
    }
  }
}

// Either pointer may be null to skip its part. OutQueue is 0 when the host cannot tell.
bool SerialPortDevice::ClearError(std::uint32_t* errors, PortStatus* status) {
  if (closed_) return Fail(kernel::kErrorInvalidHandle);
  if (errors) *errors = 0;
  if (status) {
    status->InQueue = WaitingBytes();
    int out = 0;
    status->OutQueue = ::ioctl(fd_, TIOCOUTQ, &out) == 0 && out > 0 ? static_cast<std::uint32_t>(out) : 0;
  }
  return true;
}

bool SerialPortDevice::Purge(std::uint32_t flags) {
  if (closed_) return Fail(kernel::kErrorInvalidHandle);
  if (flags & kPurgeRxClear) ::tcflush(fd_, TCIFLUSH);
  if ((flags & kPurgeTxClear) && !pseudoTerminal_) ::tcflush(fd_, TCOFLUSH);
  return true;
}

// The setting is read at each open, so a change takes effect with the next one. A missing key, a
// missing value and an empty value all fail alike.
std::unique_ptr<DeviceInstance> OpenSerialPort() {
  std::u16string host;
  const auto key = fs::RegistryKey::Open(kSerialPortKey);
  if (!key || key->ReadString(kSerialPortHostDevice, host) != fs::RegResult::Ok || host.empty()) {
    SerialLine("the unit names no host device for the port");
    kernel::SetLastError(kernel::kErrorFileNotFound);
    return nullptr;
  }
  return SerialPortDevice::Open(fs::ToUtf8(host));
}

}  // namespace devices
