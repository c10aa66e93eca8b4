/*
 * Plays the module's side of a serial line and lets a person or test steer it while the program
 * talks to it. Bytes from the program pass from Serve to TakeBytes, which cuts them into lines for
 * the phone and mirror box models, or to the upgrade model while an upgrade runs; what goes back
 * to the program ends in WriteOut. A second thread serves the control endpoint and a third sends
 * what falls due by the unit clock. The threads and the public calls share the models and settings
 * under lock_. Where serving_ is needed too, it is taken before lock_.
 */
#include "sim/btmodule/simulator.h"

#include "sim/btmodule/control_client.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <algorithm>
#include <cstring>
#include <fstream>

#include "platform/devices/endpoint.h"
#include "platform/devices/hex_bytes.h"
#include "platform/fs/unit_layout.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/event.h"
#include "platform/kernel/wait.h"
#include "platform/fs/utf.h"

namespace sim::btmodule {
namespace {

// The baud a module listens at until the program sets the line: not the link's, so a program that
// never sets its port hears nothing.
constexpr speed_t kStartSpeed = B9600;

// Gives 0 for a speed outside the list. Such a line differs from every nonzero baud the module may
// listen at, so Serve logs its bytes as noise.
std::uint32_t BaudOf(speed_t speed) {
  switch (speed) {
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    case B230400: return 230400;
    case B460800: return 460800;
    case B921600: return 921600;
    default: return 0;
  }
}

void Answer(int connection, const std::string& message);

// Adds 1 to an eventfd's counter, which makes it readable and so ends a poll on it. The result can
// be ignored: the write would block only with the counter near its maximum, and the descriptor is
// readable then anyway.
void Poke(int fd) {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = ::write(fd, &one, sizeof one);
}

}  // namespace

std::string ControlEndpointPath() { return fs::RunFilePath("bt-control.sock"); }
std::string PortPathFile() { return fs::RunFilePath("bt-module-port"); }

// On false no thread has been started, so a later Stop returns at once. The terminal, the eventfds
// and the log path are made before the serving threads that use them.
bool BtModuleSimulator::Start(const SimulatorOptions& options, std::string* problem) {
  listenBaud_ = options.listenBaud;
  phone_ = PhoneModel(options.phone);
  upgradeOptions_.startBaud = listenBaud_;
  upgrade_ = DfuModuleModel(upgradeOptions_);
  // O_NONBLOCK matters to WriteOut, which counts on EAGAIN when the terminal is full. O_NOCTTY
  // keeps the terminal from becoming this process's controlling terminal.
  master_ = fs::UniqueFd(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
  // The slave can be opened only after grantpt and unlockpt, so both come before the open below.
  if (!master_ || ::grantpt(master_.get()) != 0 || ::unlockpt(master_.get()) != 0) {
    *problem = std::string("cannot make a pseudo-terminal: ") + std::strerror(errno);
    return false;
  }
  // ptsname may return a static buffer that its next call overwrites; the string keeps a copy.
  portPath_ = ::ptsname(master_.get());
  // Held open until the simulator goes. On Linux a master whose last slave was closed reports a
  // hangup, and the endless poll in Serve would then return again and again without data.
  ownSlave_ = fs::UniqueFd(::open(portPath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
  termios tio{};
  if (!ownSlave_ || ::tcgetattr(ownSlave_.get(), &tio) != 0) {
    *problem = "cannot open " + portPath_ + ": " + std::strerror(errno);
    return false;
  }
  // Raw both ways: no echo, no line editing, no CR or LF rewriting.
  ::cfmakeraw(&tio);
  ::cfsetispeed(&tio, kStartSpeed);
  ::cfsetospeed(&tio, kStartSpeed);
  ::tcsetattr(ownSlave_.get(), TCSANOW, &tio);
  wake_ = fs::UniqueFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  controlWake_ = fs::UniqueFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  logPath_ = fs::RunFilePath("bt-module.log");
  if (options.controlEndpoint) {
    control_ = devices::ListenEndpoint(ControlEndpointPath());
    if (!control_) {
      *problem = "cannot listen at " + ControlEndpointPath() + ": " + std::strerror(errno);
      return false;
    }
    controlThread_ = std::jthread([this](std::stop_token stop) { ServeControl(stop); });
  }
  thread_ = std::jthread([this](std::stop_token stop) { Serve(stop); });
  // Auto-reset: each set ends one wait and the event is clear again for the next. Without the
  // event the answer thread is not started, which is why every SetEvent on it is guarded.
  answerWake_ = kernel::UniqueHandle(kernel::CreateEvent(u"", kernel::ResetMode::Auto, false));
  if (answerWake_) answerThread_ = std::jthread([this](std::stop_token stop) { ServeCallAnswer(stop); });
  return true;
}

// May be called more than once: after the joins no thread is joinable and the first line returns.
// Call it without lock_ held, because the threads need that lock to finish their round and reach
// their stop check.
void BtModuleSimulator::Stop() {
  if (!thread_.joinable() && !controlThread_.joinable()) return;
  // Stops are requested before any wake. A thread woken first could find no stop requested and go
  // back to a wait that nothing ends.
  thread_.request_stop();
  controlThread_.request_stop();
  answerThread_.request_stop();
  if (answerWake_) kernel::SetEvent(answerWake_.get());
  if (answerThread_.joinable()) answerThread_.join();
  if (wake_) Poke(wake_.get());
  if (controlWake_) Poke(controlWake_.get());
  if (thread_.joinable()) thread_.join();
  if (controlThread_.joinable()) controlThread_.join();
  // The socket's file is removed only after the control thread, its one user here, has ended.
  if (control_) ::unlink(ControlEndpointPath().c_str());
}

// Asks the master, which on Linux gives the settings the program made on the slave, as both ends
// share them. Only the output speed is looked at; 0 if the settings cannot be read.
std::uint32_t BtModuleSimulator::LineBaud() const {
  termios tio{};
  if (::tcgetattr(master_.get(), &tio) != 0) return 0;
  return BaudOf(::cfgetospeed(&tio));
}

// Each round waits without a time limit, then reads one chunk of at most 1024 bytes, judges it by
// the baud the line has at that moment and hands it to the upgrade model or to TakeBytes. A longer
// burst takes several rounds.
void BtModuleSimulator::Serve(std::stop_token stop) {
  while (!stop.stop_requested()) {
    pollfd fds[2] = {{master_.get(), POLLIN, 0}, {wake_.get(), POLLIN, 0}};
    ::poll(fds, 2, -1);
    if (fds[1].revents & POLLIN) {
      std::uint64_t count;
      // Reading sets the eventfd's counter back to 0; left unread it would make every later poll
      // return at once.
      [[maybe_unused]] const ssize_t n = ::read(wake_.get(), &count, sizeof count);
    }
    if (!(fds[0].revents & POLLIN)) continue;
    // Taken before the read and kept to the end of the round, so that InputPending cannot look
    // between the moment the bytes leave the terminal and the moment they are handled.
    std::lock_guard serving(serving_);
    char chunk[1024];
    const ssize_t n = ::read(master_.get(), chunk, sizeof chunk);
    if (n <= 0) continue;
    const std::uint32_t baud = LineBaud();
    std::lock_guard guard(lock_);
    const std::string bytes(chunk, static_cast<std::size_t>(n));
    const bool upgrading = upgrade_.InUpgrade();
    // During an upgrade the module listens at the upgrade model's baud, otherwise at listenBaud_.
    // A chunk at another baud is logged and goes no further; it does not reach pending_.
    if (baud != (upgrading ? upgrade_.Baud() : listenBaud_)) {
      Log("noise at " + std::to_string(baud) + " baud", bytes);
    } else if (upgrading) {
      Log("recv bcsp", bytes);
      // Noted before Take so that a change of the due time can be seen afterwards, even when Take
      // leaves nothing to send and FlushUpgrade therefore wakes nobody.
      const std::optional<std::uint64_t> due = upgrade_.NextDue();
      upgrade_.Take(bytes, kernel::UnitMilliseconds());
      FlushUpgrade();
      // A reset moves the module's next words without a word now: the timing thread, which may
      // wait for no time at all, looks again.
      if (upgrade_.NextDue() != due && answerWake_) kernel::SetEvent(answerWake_.get());
      if (upgrade_.BackToText()) {
        // After the warm reset: the text protocol again, at the baud the module came back at.
        listenBaud_ = upgrade_.Baud();
        pending_.clear();
        Log("upgrade ended", "");
      }
    } else {
      TakeBytes(bytes);
    }
    // Noise counts as well. The count rises after the chunk was handled and still under lock_, so
    // whoever returns from WaitBytesTaken finds the lines already in received_.
    bytesTaken_ += static_cast<std::uint64_t>(n);
    taken_.notify_all();
  }
}

// Needs lock_ held. Lines may be cut anywhere between chunks, even between CR and LF: with "AB"
// pending, the chunk "C\r\nD" gives the line "ABC" and leaves "D" for the next call.
void BtModuleSimulator::TakeBytes(const std::string& bytes) {
  pending_ += bytes;
  for (std::size_t end; (end = pending_.find("\r\n")) != std::string::npos;) {
    const std::string line = pending_.substr(0, end);
    pending_.erase(0, end + 2);
    received_.push_back(line);
    Log("recv", line);
    // A silent module still records and logs the line, but no model sees it, so it cannot start an
    // upgrade either. Phone events and SendBytes do not look at this flag and go out all the same.
    if (silent_) continue;
    // Asked before the phone and the box: a line that starts the upgrade gets no text reply. What
    // follows it in pending_ is dropped, since the text protocol has ended.
    if (upgrade_.NoteTextLine(line, kernel::UnitMilliseconds())) {
      Log("upgrade mode", "");
      pending_.clear();
      FlushUpgrade();
      return;
    }
    // Phone and box both see every line that reaches this point, and the phone's replies go out
    // first.
    SendPhoneReplies(phone_.Answer(line, identity_));
    for (const std::string& reply : box_.Answer(line)) Reply(reply);
  }
}

// Only one far-end answer can be due: a new one replaces the old time. With a delay of 3000 and
// the unit clock at 10000, it is due at 13000. The wake is needed because the answer thread may be
// waiting for a later time or for none.
void BtModuleSimulator::SendPhoneReplies(const PhoneReplies& replies) {
  for (const std::string& reply : replies.lines) Reply(reply);
  if (!replies.answerLater) return;
  answerDue_ = kernel::UnitMilliseconds() + phone_.CallDelay();
  if (answerWake_) kernel::SetEvent(answerWake_.get());
}

// Serves two timers with one wait, the far end's answer and the upgrade model's next step. With
// the answer due at 13000 and a step at 10250 it waits until 10250, ticks the model and goes round
// again. lock_ is free during the wait, so commands and events are still served.
void BtModuleSimulator::ServeCallAnswer(std::stop_token stop) {
  while (!stop.stop_requested()) {
    std::optional<std::uint64_t> due;
    {
      std::lock_guard guard(lock_);
      due = answerDue_;
      if (const std::optional<std::uint64_t> next = upgrade_.NextDue(); next && (!due || *next < *due)) due = next;
    }
    const kernel::Handle wake = answerWake_.get();
    kernel::WaitForAnyUntil({&wake, 1}, due);
    std::lock_guard guard(lock_);
    upgrade_.Tick(kernel::UnitMilliseconds());
    FlushUpgrade();
    // Looked up anew under lock_, because the wait may have ended early by a wake and an event may
    // have cleared the answer meanwhile.
    if (!answerDue_ || kernel::UnitMilliseconds() < *answerDue_) continue;
    answerDue_.reset();
    // Sent past Reply, so this answer neither uses up the DropReply count nor can be dropped by
    // it. An answer made through AnswerCall is counted.
    for (const std::string& reply : phone_.AnswerCall().lines) WriteOut(reply);
  }
}

void BtModuleSimulator::FlushUpgrade() {
  const std::string out = upgrade_.TakeOutput();
  if (out.empty()) return;
  // The module's repeats wait on the timing thread: a change of its due times wakes it.
  if (answerWake_) kernel::SetEvent(answerWake_.get());
  // Output made while the line is at another baud is logged as lost and not kept for later. It
  // does not count in BytesSent.
  if (LineBaud() != upgrade_.Baud()) {
    Log("lost at " + std::to_string(LineBaud()) + " baud", out);
    return;
  }
  WriteOut(out);
}

// Builds the upgrade model anew, so an upgrade under way and the results of the last one are gone
// afterwards. The start baud given in `options` is overwritten with the baud the module listens
// at.
void BtModuleSimulator::SetUpgradeOptions(const DfuModelOptions& options) {
  std::lock_guard guard(lock_);
  upgradeOptions_ = options;
  upgradeOptions_.startBaud = listenBaud_;
  upgrade_ = DfuModuleModel(upgradeOptions_);
}

// This and the next two return copies made under lock_, which stay as they are while the serving
// thread goes on changing the model.
std::string BtModuleSimulator::UpgradeImage() {
  std::lock_guard guard(lock_);
  return upgrade_.Image();
}

std::vector<PsWrite> BtModuleSimulator::UpgradePsWrites() {
  std::lock_guard guard(lock_);
  return upgrade_.PsWrites();
}

std::vector<std::string> BtModuleSimulator::UpgradeRequests() {
  std::lock_guard guard(lock_);
  return upgrade_.Requests();
}

bool BtModuleSimulator::InUpgrade() {
  std::lock_guard guard(lock_);
  return upgrade_.InUpgrade();
}

void BtModuleSimulator::Ring(const std::string& number, const std::u16string& name) {
  std::lock_guard guard(lock_);
  // Clears the answer still due for an earlier outgoing call; it would otherwise answer this
  // incoming one when its time came.
  answerDue_.reset();
  SendPhoneReplies(phone_.Ring(number, name));
}

void BtModuleSimulator::StartCall(const std::string& number) {
  std::lock_guard guard(lock_);
  SendPhoneReplies(phone_.StartCall(number));
}

void BtModuleSimulator::AnswerCall() {
  std::lock_guard guard(lock_);
  // The call is answered now, so the timed answer must not follow as a second one.
  answerDue_.reset();
  SendPhoneReplies(phone_.AnswerCall());
}

void BtModuleSimulator::EndCall() {
  std::lock_guard guard(lock_);
  // Without this the far end would answer after the call has ended.
  answerDue_.reset();
  SendPhoneReplies(phone_.EndCall());
}

void BtModuleSimulator::MoveAudio() {
  std::lock_guard guard(lock_);
  SendPhoneReplies(phone_.MoveAudio());
}

void BtModuleSimulator::SetLink(bool handsFree, bool up) {
  std::lock_guard guard(lock_);
  SendPhoneReplies(phone_.SetLink(handsFree, up));
}

void BtModuleSimulator::ChangeTrack(int step) {
  std::lock_guard guard(lock_);
  SendPhoneReplies(phone_.ChangeTrack(step));
}

void BtModuleSimulator::SetPlayState(int state) {
  std::lock_guard guard(lock_);
  SendPhoneReplies(phone_.SetPlayState(state));
}

void BtModuleSimulator::SetPhonebookEntries(std::uint32_t entries) {
  std::lock_guard guard(lock_);
  phone_.SetPhonebookEntries(entries);
}

void BtModuleSimulator::SetCallDelay(std::uint32_t ms) {
  std::lock_guard guard(lock_);
  phone_.SetCallDelay(ms);
}

void BtModuleSimulator::SetPairingSucceeds(bool succeeds) {
  std::lock_guard guard(lock_);
  phone_.SetPairingSucceeds(succeeds);
}

// Needs lock_ held. dropIn_ counts down to the reply to lose: after DropReply(2) the first reply
// lowers it to 1 and is sent, the second lowers it to 0 and is dropped. At 0 the count is off, so
// later replies go out.
void BtModuleSimulator::Reply(const std::string& reply) {
  if (dropIn_ != 0 && --dropIn_ == 0) {
    // The log line leaves out the last two bytes, the reply's CR LF.
    Log("drop", reply.substr(0, reply.size() - 2));
    return;
  }
  WriteOut(reply);
}

// Needs lock_ held, which keeps the pieces of one message together. With a split of 4, ten bytes
// go out as 4, 4 and 2.
void BtModuleSimulator::WriteOut(const std::string& bytes) {
  Log("send", bytes);
  const std::size_t piece = split_ == 0 ? bytes.size() : split_;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    const std::string part = bytes.substr(at, piece);
    // Counted before the write, so a program that already has the bytes never finds BytesSent
    // behind them.
    bytesSent_ += part.size();
    std::size_t done = 0;
    while (done < part.size()) {
      // A write may take only part of the piece; `done` keeps the place for the rest.
      const ssize_t n = ::write(master_.get(), part.data() + done, part.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else if (n < 0 && errno == EAGAIN) {
        // EAGAIN means the terminal's buffer is full because the program has not read. Wait for
        // room, at most a second at a time, then try the rest again.
        pollfd out{master_.get(), POLLOUT, 0};
        ::poll(&out, 1, 1000);
      } else {
        // Any other failure gives up the whole message, not just this piece.
        return;
      }
    }
  }
}

// Opens and closes the file on each call, so a record has left the stream's buffer when Log
// returns and can be read while the simulator runs. Callers hold lock_, which keeps records whole
// and in order.
void BtModuleSimulator::Log(const std::string& what, const std::string& bytes) {
  std::ofstream log(logPath_, std::ios::app);
  log << kernel::UnitMilliseconds() << " " << what << " " << EscapeLine(bytes) << "\n";
}

std::vector<std::string> BtModuleSimulator::ReceivedLines() {
  std::lock_guard guard(lock_);
  return received_;
}

void BtModuleSimulator::SendBytes(const std::string& bytes) {
  std::lock_guard guard(lock_);
  WriteOut(bytes);
}

// Waits for a chunk in progress, then asks how many bytes are still unread. Do not call it with
// lock_ held: Serve takes lock_ while it holds serving_, and the two would wait for each other.
bool BtModuleSimulator::InputPending() {
  std::lock_guard serving(serving_);
  int waiting = 0;
  return ::ioctl(master_.get(), FIONREAD, &waiting) == 0 && waiting > 0;
}

bool BtModuleSimulator::UpgradeStepDue() {
  std::lock_guard guard(lock_);
  const std::optional<std::uint64_t> due = upgrade_.NextDue();
  if (!due || *due > kernel::UnitMilliseconds()) return false;
  // The timing thread may still wait for an earlier due time: it looks again.
  if (answerWake_) kernel::SetEvent(answerWake_.get());
  return true;
}

// `total` counts from the start, not from this call: with 20 bytes taken so far, waiting for 5
// more means passing 25. The timeout runs on real time, not on the unit clock.
bool BtModuleSimulator::WaitBytesTaken(std::uint64_t total, std::uint32_t timeoutMs) {
  std::unique_lock guard(lock_);
  return taken_.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return bytesTaken_ >= total; });
}

void BtModuleSimulator::SetSilent(bool silent) {
  std::lock_guard guard(lock_);
  silent_ = silent;
}

void BtModuleSimulator::SetSplit(std::size_t bytes) {
  std::lock_guard guard(lock_);
  split_ = bytes;
}

// Replaces a countdown still running rather than adding to it.
void BtModuleSimulator::DropReply(std::uint32_t nth) {
  std::lock_guard guard(lock_);
  dropIn_ = nth;
}

void BtModuleSimulator::SetIdentity(const ModuleIdentity& identity) {
  std::lock_guard guard(lock_);
  identity_ = identity;
}

// Also builds the upgrade model anew at the new baud, which discards its captured image, writes
// and requests.
void BtModuleSimulator::SetListenBaud(std::uint32_t baud) {
  std::lock_guard guard(lock_);
  listenBaud_ = baud;
  upgradeOptions_.startBaud = baud;
  upgrade_ = DfuModuleModel(upgradeOptions_);
}

// Splits the request at its first space: "track next" gives the verb "track" and the rest "next".
// Takes no lock itself, as the methods it calls take lock_, which is not recursive. A known verb
// with an argument that does not fit falls through to the usage text at the end.
ControlResult BtModuleSimulator::HandleControl(const std::string& request) {
  const std::size_t space = request.find(' ');
  const std::string verb = request.substr(0, space);
  const std::string rest = space == std::string::npos ? "" : request.substr(space + 1);
  const auto number = devices::ParseNumber(rest, 10);
  if (verb == "lines" && rest.empty()) {
    ControlResult result{true, {}, std::to_string(ReceivedLines().size()) + " lines"};
    for (const std::string& line : ReceivedLines()) result.lines.push_back(EscapeLine(line));
    return result;
  }
  if (verb == "send") {
    bool good = false;
    const std::string bytes = UnescapeText(rest, &good);
    if (good && !bytes.empty()) {
      SendBytes(bytes);
      return {true, {}, "sent " + std::to_string(bytes.size()) + " bytes"};
    }
  } else if (verb == "sendhex") {
    const auto bytes = devices::ParseHexBytes(rest);
    if (bytes && !bytes->empty()) {
      SendBytes(std::string(bytes->begin(), bytes->end()));
      return {true, {}, "sent " + std::to_string(bytes->size()) + " bytes"};
    }
  } else if (verb == "silent" && (rest == "on" || rest == "off")) {
    SetSilent(rest == "on");
    return {true, {}, "silent " + rest};
  } else if (verb == "split" && number) {
    SetSplit(*number);
    return {true, {}, "split " + rest};
  } else if (verb == "drop" && number) {
    DropReply(*number);
    return {true, {}, "drop " + rest};
  } else if (verb == "baud" && number) {
    SetListenBaud(*number);
    return {true, {}, "baud " + rest};
  } else if (verb == "ring") {
    // ring [NUMBER [NAME...]]: the name UTF-16LE, as the phone sends it.
    const std::size_t gap = rest.find(' ');
    // Only the first space after the number separates: "ring 555 Ann Lee" gives the number 555 and
    // the name "Ann Lee". A bare "ring" gives an empty number and an empty name.
    Ring(rest.substr(0, gap), gap == std::string::npos ? u"" : fs::ToUtf16(rest.substr(gap + 1)));
    return {true, {}, "ringing"};
  } else if (verb == "call" && !rest.empty()) {
    StartCall(rest);
    return {true, {}, "calling " + rest};
  } else if (verb == "answer" && rest.empty()) {
    AnswerCall();
    return {true, {}, "answered"};
  } else if (verb == "end" && rest.empty()) {
    EndCall();
    return {true, {}, "ended"};
  } else if (verb == "audio" && rest.empty()) {
    MoveAudio();
    return {true, {}, "audio moved"};
  } else if ((verb == "linkdown" || verb == "linkup") && (rest == "hf" || rest == "music")) {
    // "linkdown music" becomes SetLink(false, false), "linkup hf" SetLink(true, true).
    SetLink(rest == "hf", verb == "linkup");
    return {true, {}, verb + " " + rest};
  } else if (verb == "track" && (rest == "next" || rest == "prev")) {
    ChangeTrack(rest == "next" ? 1 : -1);
    return {true, {}, "track " + rest};
  } else if (verb == "play" && (rest == "stop" || rest == "play" || rest == "pause")) {
    SetPlayState(rest == "stop" ? 0 : rest == "play" ? 1 : 2);
    return {true, {}, "play " + rest};
  } else if (verb == "phonebook" && number) {
    SetPhonebookEntries(*number);
    return {true, {}, "phonebook " + rest};
  } else if (verb == "calldelay" && number) {
    SetCallDelay(*number);
    return {true, {}, "calldelay " + rest};
  } else if (verb == "box") {
    return HandleBoxControl(rest);
  } else if (verb == "upgrade") {
    return UpgradeControl(rest);
  } else if (verb == "pairing" && (rest == "ok" || rest == "fail")) {
    SetPairingSucceeds(rest == "ok");
    return {true, {}, "pairing " + rest};
  }
  return {false, {}, std::string(kControlUsage)};
}

// Without words it reports what the last upgrade left. Otherwise it changes one setting in a copy
// of the present options and sets them all again, so the others stay: "crc on" after "block 512"
// keeps the block size 512.
ControlResult BtModuleSimulator::UpgradeControl(const std::string& rest) {
  static constexpr std::pair<const char*, DfuFault> kFaults[] = {
      {"none", DfuFault::None},
      {"silent", DfuFault::Silent},
      {"nosync", DfuFault::NoSync},
      {"bccmd-type", DfuFault::BccmdType},
      {"bccmd-status", DfuFault::BccmdStatus},
      {"bccmd-key", DfuFault::BccmdKey},
      {"dfu-status", DfuFault::DfuStatusWord},
      {"getstatus-status", DfuFault::GetStatusStatus},
      {"getstatus-state", DfuFault::GetStatusState},
      {"dnload-word", DfuFault::DnloadSecondWord},
      {"blocksize-zero", DfuFault::BlockSizeZero},
      {"corrupt-check", DfuFault::CorruptCheck},
  };
  std::vector<std::string> words;
  for (std::size_t at = 0; at < rest.size();) {
    const std::size_t gap = rest.find(' ', at);
    // At the last word `gap` is npos, and the huge length then means the rest of the text. Two
    // spaces in a row give an empty word.
    words.push_back(rest.substr(at, gap - at));
    at = gap == std::string::npos ? rest.size() : gap + 1;
  }
  DfuModelOptions options;
  {
    // A scope of its own, so that lock_ is free again when SetUpgradeOptions takes it below.
    std::lock_guard guard(lock_);
    options = upgradeOptions_;
  }
  if (words.empty()) {
    std::lock_guard guard(lock_);
    ControlResult result{true, {}, std::to_string(upgrade_.Image().size()) + " bytes captured"};
    for (const std::string& request : upgrade_.Requests()) result.lines.push_back(request);
    return result;
  }
  const auto number = words.size() >= 2 ? devices::ParseNumber(words[1], 10) : std::nullopt;
  if (words[0] == "block" && number && words.size() == 2) {
    // Held in 16 bits, so only values up to 65535 are kept as given.
    options.blockSize = static_cast<std::uint16_t>(*number);
  } else if (words[0] == "crc" && words.size() == 2 && (words[1] == "on" || words[1] == "off")) {
    options.crcFrames = words[1] == "on";
  } else if (words[0] == "fault" && words.size() >= 2) {
    const auto* kind = std::find_if(std::begin(kFaults), std::end(kFaults), [&](const auto& f) { return words[1] == f.first; });
    // Every fault but "none" needs a third word.
    if (kind == std::end(kFaults) || (kind->second != DfuFault::None && words.size() < 3)) {
      return {false, {}, std::string(kControlUsage)};
    }
    // "fault silent X 3 2" sets the kind Silent with the word "X", value 3 and times 2. The last
    // two are optional and become 0 when left out or not a number.
    options.fault = {kind->second, words.size() >= 3 ? words[2] : "", 0, 0};
    if (words.size() >= 4) options.fault.value = devices::ParseNumber(words[3], 10).value_or(0);
    if (words.size() >= 5) options.fault.times = devices::ParseNumber(words[4], 10).value_or(0);
  } else {
    return {false, {}, std::string(kControlUsage)};
  }
  SetUpgradeOptions(options);
  return {true, {}, "upgrade " + rest};
}

namespace {
void Answer(int connection, const std::string& message) {
  devices::SendMessage(connection, std::span(reinterpret_cast<const std::uint8_t*>(message.data()), message.size()));
}
}  // namespace

// The connections belong to this thread alone and need no lock; the requests lock for themselves
// in the methods HandleControl calls.
void BtModuleSimulator::ServeControl(std::stop_token stop) {
  std::vector<fs::UniqueFd> connections;
  std::vector<std::uint8_t> buffer(4096);
  while (!stop.stop_requested()) {
    // Built anew each round: the wake first, the listening socket second, then the connections, so
    // connections[i] is at fds[i + 2]. The wake is never read here, as it is poked only once a
    // stop was requested and the loop ends.
    std::vector<pollfd> fds = {{controlWake_.get(), POLLIN, 0}, {control_.get(), POLLIN, 0}};
    for (const fs::UniqueFd& c : connections) fds.push_back({c.get(), POLLIN, 0});
    ::poll(fds.data(), fds.size(), -1);
    // The connections polled, from the last, so that ending one keeps the others' places.
    for (std::size_t i = fds.size() - 2; i-- > 0;) {
      if (!(fds[i + 2].revents & (POLLIN | POLLHUP))) continue;
      const devices::Received got = devices::ReceiveMessage(connections[i].get(), buffer, false);
      // Nothing to read yet is no end: the connection stays for the next round. Any other receipt
      // that is not a message drops it.
      if (got.receipt == devices::Receipt::NothingYet) continue;
      if (got.receipt != devices::Receipt::Message) {
        connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      const ControlResult result =
          HandleControl(std::string(reinterpret_cast<const char*>(buffer.data()), got.length));
      // The "line" messages come first and one "ok" or "error" message closes the answer, so a
      // client knows when it has everything.
      for (const std::string& line : result.lines) Answer(connections[i].get(), "line " + line);
      Answer(connections[i].get(), (result.ok ? "ok " : "error ") + result.text);
    }
    // New connections are added only after the loop above, which relies on fds and connections
    // matching; they are polled from the next round on.
    if (fds[1].revents & POLLIN) {
      if (fs::UniqueFd c = devices::AcceptEndpoint(control_.get())) connections.push_back(std::move(c));
    }
  }
}

}  // namespace sim::btmodule
