#pragma once
// The Bluetooth module on a pseudo-terminal: the program's "COM3:" is the slave end, the simulator
// holds the master. It keeps a slave descriptor of its own open, so the program closing and
// reopening the port never ends the master. It hears and answers only while the line is set to
// the baud it listens at (as a module on a wire at another baud hears noise), splits its replies
// over several writes when asked, can keep silent or drop the n-th reply, and logs every line
// received and sent with the unit time in <root>/run/bt-module.log. Its control endpoint takes the
// requests of control_client.h.
#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/fs/unique_fd.h"
#include "platform/kernel/unique_handle.h"
#include "sim/btmodule/dfu_module_model.h"
#include "sim/btmodule/mirror_box_model.h"
#include "sim/btmodule/module_model.h"
#include "sim/btmodule/phone_model.h"

namespace sim::btmodule {

struct SimulatorOptions {
  std::uint32_t listenBaud = 115200;
  bool controlEndpoint = true;  // serve <root>/run/bt-control.sock
  PhoneOptions phone;
};

// The answer to a control request: its lines ("lines"), then its final word.
struct ControlResult {
  bool ok = false;
  std::vector<std::string> lines;
  std::string text;
};

class BtModuleSimulator {
 public:
  BtModuleSimulator() = default;
  ~BtModuleSimulator() { Stop(); }
  BtModuleSimulator(const BtModuleSimulator&) = delete;
  BtModuleSimulator& operator=(const BtModuleSimulator&) = delete;

  // Makes the pseudo-terminal and starts serving; false with `problem` told.
  bool Start(const SimulatorOptions& options, std::string* problem);
  void Stop();

  // The slave's path: the host device "COM3:" opens.
  const std::string& PortPath() const { return portPath_; }

  // Every command line received, without its CR LF, in order.
  std::vector<std::string> ReceivedLines();
  // Bytes to the program now, as one write (or split as set).
  void SendBytes(const std::string& bytes);
  void SetSilent(bool silent);
  // Replies go out in pieces of `bytes` each, one write per piece; 0: whole.
  void SetSplit(std::size_t bytes);
  // The n-th reply from now (1 the next) is not sent; 0: none.
  void DropReply(std::uint32_t nth);
  void SetListenBaud(std::uint32_t baud);
  // The version and address the module reports.
  void SetIdentity(const ModuleIdentity& identity);
  // Waits until the simulator has taken `total` bytes from the program since its start, heard or
  // not (a test's way to know a line arrived before it changes a mode); false after timeoutMs.
  bool WaitBytesTaken(std::uint64_t total, std::uint32_t timeoutMs);
  // True while bytes the program wrote wait to be read; a chunk being read counts until it was taken
  // (a test moving the unit clock lets each line be taken at the time it was sent).
  bool InputPending();
  // True while the upgrade side has a time-driven step (a link packet, a resend) due at or before
  // the unit clock's now that its thread has not served yet.
  bool UpgradeStepDue();
  // Bytes written to the program since the start (counted before each write).
  std::uint64_t BytesSent() const { return bytesSent_.load(); }
  // The baud the program's side is set to now.
  std::uint32_t LineBaud() const;

  // The upgrade side: its options for the next upgrade (a fault, the block size, CRCs), and what
  // the last upgrade left: the image captured (the download's data by block number), the
  // persistent-store writes and the requests in order. An upgrade ends with the warm reset; the
  // module then speaks its text protocol at the baud its key named.
  void SetUpgradeOptions(const DfuModelOptions& options);
  std::string UpgradeImage();
  std::vector<PsWrite> UpgradePsWrites();
  std::vector<std::string> UpgradeRequests();
  bool InUpgrade();

  // The phone's events, as a user or the far end makes them: their replies go out at once.
  void Ring(const std::string& number, const std::u16string& name);
  void StartCall(const std::string& number);
  void AnswerCall();
  void EndCall();
  void MoveAudio();
  void SetLink(bool handsFree, bool up);
  void ChangeTrack(int step);
  void SetPlayState(int state);
  void SetPhonebookEntries(std::uint32_t entries);
  void SetCallDelay(std::uint32_t ms);
  void SetPairingSucceeds(bool succeeds);

  // The mirror box's events (mirror_box_model.h): their messages go out at once.
  void SendBoxMessage(const std::string& text, std::uint8_t tag);
  void Calibrate(std::uint32_t width, std::uint32_t height, std::uint32_t markX, std::uint32_t markY);
  void Upload(std::vector<std::uint8_t> file, const UploadFaults& faults);

  // A control request (control_client.h) and its answer.
  ControlResult HandleControl(const std::string& request);

 private:
  ControlResult UpgradeControl(const std::string& rest);
  void Serve(std::stop_token stop);
  void ServeControl(std::stop_token stop);
  // Sends the far end's answer of an outgoing call once the call delay of the unit clock is over.
  void ServeCallAnswer(std::stop_token stop);
  // With lock_ held: the replies of an event, and the far end's answer to come.
  void SendPhoneReplies(const PhoneReplies& replies);
  // The "box ..." requests (mirror_box_control.cpp).
  ControlResult HandleBoxControl(const std::string& request);
  void TakeBytes(const std::string& bytes);
  // With lock_ held: the upgrade side's bytes out, while the line is at its baud.
  void FlushUpgrade();
  void Reply(const std::string& reply);
  void WriteOut(const std::string& bytes);
  void Log(const std::string& what, const std::string& bytes);

  fs::UniqueFd master_;
  fs::UniqueFd ownSlave_;
  fs::UniqueFd wake_;         // ends the serving thread's wait
  fs::UniqueFd controlWake_;  // ends the control thread's wait
  fs::UniqueFd control_;
  std::string portPath_;
  std::string logPath_;
  std::mutex lock_;
  std::mutex serving_;  // held by the serving thread from its read until the bytes are taken
  ModuleIdentity identity_;
  PhoneModel phone_;
  MirrorBoxModel box_;
  std::optional<std::uint64_t> answerDue_;  // unit time of the far end's answer
  kernel::UniqueHandle answerWake_;         // ends the answer thread's wait
  DfuModelOptions upgradeOptions_;
  DfuModuleModel upgrade_;
  std::vector<std::string> received_;
  std::string pending_;  // bytes of a line not yet ended by CR LF
  bool silent_ = false;
  std::size_t split_ = 0;
  std::uint32_t dropIn_ = 0;
  std::uint32_t listenBaud_ = 115200;
  std::uint64_t bytesTaken_ = 0;
  std::atomic<std::uint64_t> bytesSent_ = 0;
  std::condition_variable taken_;
  std::jthread thread_;
  std::jthread controlThread_;
  std::jthread answerThread_;
};

// <root>/run/bt-control.sock and <root>/run/bt-module-port (the slave's path, written once the
// pseudo-terminal exists).
std::string ControlEndpointPath();
std::string PortPathFile();

// A manual-reset event of the unit, set while a simulator serves it.
inline constexpr std::u16string_view kReadyEventName = u"BtModuleSimulatorReady";

}  // namespace sim::btmodule
