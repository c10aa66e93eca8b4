/*
 * Runs the simulator around one McuModel that several threads share under lock_: the endpoint
 * handlers, the one-second clock, the media ticker and the video and wheel-key senders. A command
 * goes through ReceiveCommand to the model, and its answer through Show, which makes the record
 * current and delivers it once the link has started. Until then the record waits in the model, and
 * ReceiveControl sends it when the start control comes. The mutex is not recursive, so methods
 * that lock it must not be called with it held, and Stop must join the threads without holding it.
 */
#include "sim/mcu/simulator.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/devices/device_codes.h"
#include "platform/devices/endpoint_paths.h"
#include "platform/devices/hex_bytes.h"
#include "platform/devices/mcu_link_wire.h"
#include "platform/kernel/error.h"
#include "platform/kernel/event.h"
#include "sim/mcu/control_handler.h"
#include "sim/mcu/control_protocol.h"
#include "sim/mcu/link_handler.h"
#include "sim/mcu/mode_frames.h"
#include "sim/mcu/sim_log.h"
#include "sim/mcu/sim_paths.h"
#include "sim/mcu/update_request.h"

namespace sim::mcu {
namespace {

std::string HexByte(std::uint8_t byte) { return devices::FormatHexBytes(std::span(&byte, 1)); }

std::string Describe(const Record& record) {
  // at() throws on a record too short to hold a ModeCode, so such a record fails here before Show
  // gives it to the model.
  return "ModeCode " + HexByte(record.at(1)) + " (" + std::to_string(record.size()) + " bytes)";
}

bool Fail(std::string* problem, std::string text) {
  // Logged before the text is moved into the caller's string. The text is taken by value, so a
  // caller may pass *problem itself.
  SimLine(text);
  *problem = std::move(text);
  return false;
}

}  // namespace

McuSimulator::McuSimulator() = default;
// The worker threads use this object's members, so they have to be joined before those are
// destroyed.
McuSimulator::~McuSimulator() { Stop(); }

bool McuSimulator::Start(const SimulatorOptions& options, std::string* problem) {
  if (started_) return Fail(problem, "started already");
  const std::string linkPath = devices::McuLinkEndpointPath();
  const std::string controlPath = ControlEndpointPath();
  if (linkPath.empty() || controlPath.empty()) return Fail(problem, "no unit root: no place for the endpoints");
  // The endpoints first: a simulator that finds another serving the unit touches nothing of it.
  const bool listening = server_.Listen(linkPath, devices::mculink::kMaxMessageBytes, [this](const Incoming& message) {
    HandleLinkMessage(*this, message);
  }) && server_.Listen(controlPath, kMaxRequestBytes + 1, [this](const Incoming& message) {
    HandleControlRequest(*this, message);
  });
  if (!listening) {
    // errno is read before server_.Stop(), whose own calls could overwrite it. If the link
    // endpoint fails, && skips the control endpoint, so the value belongs to the call that failed.
    const std::string reason = errno == EADDRINUSE ? "another microcontroller simulator serves this unit"
                                                   : std::string("cannot listen: ") + std::strerror(errno);
    server_.Stop();
    return Fail(problem, reason);
  }
  if (!output_.Open(problem)) {
    server_.Stop();
    return Fail(problem, *problem);
  }
  {
    std::lock_guard guard(lock_);
    // A fresh model replaces that of an earlier run before serving begins, so no handler can work
    // on the old one.
    model_ = McuModel(options.rules);
    output_.Write(BootRecord(options.bootByte0));
  }
  if (!log_.Open(CommandLogPath()))
    SimLine("cannot write " + CommandLogPath() + "; the commands are kept in memory only");
  // Devices that connected meanwhile wait in the endpoints' queues until now.
  if (!server_.Start()) {
    server_.Stop();
    return Fail(problem, "cannot start serving");
  }
  ticker_ = std::jthread([this](std::stop_token stop) { TickMedia(stop); });
  ready_.reset(kernel::CreateEvent(kReadyEventName, kernel::ResetMode::Manual, false));
  // Signalled only after server_.Start() has succeeded, so a program that waits for the event
  // finds the endpoints served. The failure returns above leave started_ false, and Start can be
  // called again.
  kernel::SetEvent(ready_.get());
  started_ = true;
  if (options.clockRuns) {
    // Stop leaves this flag true; without the reset, the clock thread of a second Start would end
    // at once.
    clockStopping_ = false;
    clock_ = std::thread([this] { RunClock(); });
  }
  SimLine("serving; the boot record's byte 0 is " + HexByte(BootRecord(options.bootByte0)[0]) +
          "; frames wait for the link's start");
  return true;
}

void McuSimulator::Stop() {
  // Both come before the started_ check because ShowVideo and HoldWheelKey do not require a
  // started simulator, and their threads must end in that case too.
  StopVideo();
  StopWheelKey();
  if (!started_) return;
  firmware_.Cancel();
  if (clock_.joinable()) {
    {
      std::lock_guard guard(lock_);
      // Changed under lock_ so that the clock thread cannot miss it between testing the flag and
      // going to sleep, which would delay the join until the next tick.
      clockStopping_ = true;
    }
    clockWake_.notify_all();
    clock_.join();
  }
  // Reset before the handle is closed: a program holding its own handle to the event would
  // otherwise still see it signalled.
  kernel::ResetEvent(ready_.get());
  ready_.reset();
  server_.Stop();
  if (ticker_.joinable()) {
    // The stop request also wakes the ticker's wait, so the join need not sit out the rest of its
    // second.
    ticker_.request_stop();
    ticker_.join();
  }
  started_ = false;
  SimLine("stopped");
}

std::optional<Delivery> McuSimulator::SendFrame(std::span<const std::uint8_t> fromModeCode) {
  auto record = RecordFromModeCodeOn(fromModeCode);
  if (!record) return std::nullopt;
  std::lock_guard guard(lock_);
  return Show(std::move(*record));
}

Delivery McuSimulator::SetMode(std::uint8_t modeCode) {
  std::lock_guard guard(lock_);
  // The frame is built and shown under one lock, so no other thread can change the model in
  // between.
  return Show(model_.FrameOf(modeCode));
}

// The model takes the record even when it cannot be sent yet, so a later record replaces one still
// waiting and only the latest goes out at the link's start. The description is made first because
// the record is then moved away.
Delivery McuSimulator::Show(Record record) {
  const std::string what = Describe(record);
  model_.Show(std::move(record));
  if (!model_.linkStarted()) {
    SimLine("holds the frame of " + what + " until the link starts");
    return Delivery::HeldUntilLinkStarts;
  }
  output_.Deliver(model_.current());
  SimLine("frame of " + what);
  return Delivery::Sent;
}

void McuSimulator::RunClock() {
  std::unique_lock guard(lock_);
  auto next = std::chrono::steady_clock::now();
  while (!clockStopping_) {
    // Counted from the previous due time, not from now, so the time a tick takes does not add up:
    // after a tick of 50 ms the wait is 950 ms.
    next += std::chrono::seconds(1);
    if (clockWake_.wait_until(guard, next, [this] { return clockStopping_; })) break;
    // TickSecond locks the same mutex, so calling it with the lock held would deadlock.
    guard.unlock();
    TickSecond();
    guard.lock();
  }
}

void McuSimulator::TickSecond() {
  std::lock_guard guard(lock_);
  // Advanced before the check below, so time runs on while the link is down or answers are held.
  model_.clock().Advance();
  if (!model_.linkStarted() || answersHeld_) return;
  Record again = model_.current();
  model_.clock().Stamp(again);
  model_.Show(again);
  output_.Deliver(model_.current());  // every second: not written to the log
}

bool McuSimulator::SetSwitch(std::string_view name, bool on) {
  std::lock_guard guard(lock_);
  // The general switches are tried first, and a name found there does not reach the radio or send
  // a frame.
  if (SetGeneralSwitch(model_.general().values(), name, on)) return true;
  if (!model_.radio().SetSwitch(name, on)) return false;
  // The radio's switch shows at once while the unit shows the radio.
  if (model_.current().size() > 1 && model_.current()[1] == kRadioMode) Show(model_.FrameOf(kRadioMode));
  return true;
}

AudioValues McuSimulator::Audio() const {
  std::lock_guard guard(lock_);
  return model_.audio().values();
}

void McuSimulator::SetAudio(const AudioValues& values) {
  std::lock_guard guard(lock_);
  model_.audio().values() = values;
}

ClockValues McuSimulator::Clock() const {
  std::lock_guard guard(lock_);
  return model_.clock().values();
}

bool McuSimulator::SetClock(const ClockValues& values) {
  std::lock_guard guard(lock_);
  return model_.clock().Set(values);
}

void McuSimulator::HoldAnswers(bool held) {
  std::lock_guard guard(lock_);
  // TickSecond, TickMedia and ReceiveCommand check this flag; SendFrame, SetMode and the video
  // frames go out regardless.
  answersHeld_ = held;
}

std::vector<CommandRecord> McuSimulator::Commands() const { return log_.All(); }

bool McuSimulator::WaitForCommands(std::size_t count, std::uint32_t timeoutMs) const {
  // Waits without lock_: ReceiveCommand needs that lock before it can add to the log, so holding
  // it here would block the very commands awaited.
  return log_.WaitForCount(count, timeoutMs);
}

void McuSimulator::StartFirmwareTransfer(FirmwareTarget target, TransferQuirk quirk) { firmware_.Start(target, quirk); }

TransferOutcome McuSimulator::FirmwareOutcome() const { return firmware_.Outcome(); }

bool McuSimulator::WaitForFirmwareEnd(std::uint32_t timeoutMs) const { return firmware_.WaitForEnd(timeoutMs); }

bool McuSimulator::LinkStarted() const {
  std::lock_guard guard(lock_);
  return model_.linkStarted();
}

void McuSimulator::TickMedia(std::stop_token stop) {
  std::unique_lock guard(lock_);
  while (!stop.stop_requested()) {
    // The player's clock: one second of the host's, ended early only by the stop.
    if (stopTicks_.wait_for(guard, stop, std::chrono::seconds(1), [] { return false; })) break;
    // The predicate is constantly false, so the wait returns false for a stop as well as for a
    // timeout; this check tells them apart.
    if (stop.stop_requested()) break;
    // The model's tick runs before the other conditions are tested, so playing goes on while
    // answers are held; only the frame is dropped.
    if (auto frame = model_.TickMedia(); frame && !answersHeld_ && model_.linkStarted()) Show(std::move(*frame));
  }
}

void McuSimulator::ReceiveCommand(CommandRecord command) {
  // The model takes the command and its answer is delivered before the command is counted: whoever
  // waited for the command (WaitForCommands) finds the model and the record as they answer it.
  if (!HandleUpdateRequest(command.bytes) && !firmware_.TakeCommand(command.bytes)) {
    std::lock_guard guard(lock_);
    // AnswerTo comes first in the condition so that a held answer still leaves the command's
    // change in the model.
    if (auto answer = model_.AnswerTo(command.bytes); answer && !answersHeld_) Show(std::move(*answer));
  }
  log_.Add(std::move(command));
}

ControlOutcome McuSimulator::ReceiveControl(const std::string& sender, std::uint32_t code,
                                            std::span<const std::uint8_t> input) {
  if (code != devices::kMcuLinkStartFrames) {
    SimLine("refused the unknown control " + devices::FormatHexWord(code) + " from " + sender);
    return {kernel::kErrorInvalidParameter, {}};
  }
  if (!input.empty()) SimLine("the link's start from " + sender + " carries input it does not use");
  std::lock_guard guard(lock_);
  // A repeated start succeeds but does not send the current record again.
  if (model_.linkStarted()) {
    SimLine("the link was started already; " + sender + " starts it again");
    return {};
  }
  // Must come before Show, which would otherwise hold the record back once more.
  model_.StartLink();
  SimLine("the link was started by " + sender);
  Show(model_.current());
  return {};
}

}  // namespace sim::mcu
