#pragma once
// The module's firmware-upgrade side as the module shows it on its serial line, free of any
// transport: it enters upgrade mode when "du" follows "so" and "qf", starts BCSP link
// establishment (SYNC, then CONF, each repeated until answered), answers BCCMD SETREQs with
// GETRESP, plays the USB DFU state machine tunnelled on channel 12 (vendor requests 7, 8 and 9,
// DETACH, DNLOAD blocks captured by block number, GETSTATUS), resets on the cold and warm reset and
// retransmits an unacknowledged reliable packet after 250 ms. After the warm reset it speaks its
// text protocol again. The simulator (simulator.h) carries it over the pseudo-terminal; the
// engine's tests carry it in process.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace sim::btmodule {

// A fault, each for a named step. Steps: "start", "switch" and "reset" (the link establishments at
// the starting baud, after the speed change and after the cold reset) for NoSync; for the others
// the request: "ps-03CD", "ps-025D", "ps-01BE", "warm-reset", "vendor7", "vendor8", "vendor9",
// "detach", "dnload", "getstatus".
enum class DfuFault {
  None,
  Silent,            // no reply to the step's request
  NoSync,            // no SYNC at the step's link establishment
  BccmdType,         // a reply of another type than GETRESP
  BccmdStatus,       // a reply with status `value`
  BccmdKey,          // a reply for another key
  DfuStatusWord,     // a DFU reply whose first word is `value`
  GetStatusStatus,   // GETSTATUS with status `value`
  GetStatusState,    // GETSTATUS with device state `value`
  DnloadSecondWord,  // a DNLOAD reply with a non-zero second word
  BlockSizeZero,     // vendor request 9 gives block size 0
  CorruptCheck,      // the reply's header check byte corrupted (the retransmission is sound)
};

struct DfuFaultSwitch {
  DfuFault fault = DfuFault::None;
  std::string step;
  std::uint32_t value = 0;
  std::uint32_t times = 0;  // how often it strikes; 0 every time
};

struct DfuModelOptions {
  std::uint16_t blockSize = 1080;     // offered by vendor request 9
  std::uint32_t pollTimeoutMs = 10;   // in every GETSTATUS reply
  bool crcFrames = false;             // send frames with the CRC flag and a CRC
  std::uint32_t startBaud = 115200;   // the baud before the first reset
  DfuFaultSwitch fault;
};

// One persistent-store write as the module took it.
struct PsWrite {
  std::uint16_t key;
  std::uint16_t value;
  bool operator==(const PsWrite&) const = default;
};

class DfuModuleModel {
 public:
  explicit DfuModuleModel(DfuModelOptions options = {});

  // A command line of the text protocol (without CR LF); true when it put the module into upgrade
  // mode ("du" after "so" and "qf").
  bool NoteTextLine(const std::string& line, std::uint64_t now);
  bool InUpgrade() const { return phase_ == Phase::Bcsp; }
  // After the warm reset: the text protocol again.
  bool BackToText() const { return phase_ == Phase::TextAgain; }

  // Bytes the program sent while the module heard them, at `now` (ms).
  void Take(const std::string& bytes, std::uint64_t now);
  // The time passes: repeats and retransmissions due by `now`.
  void Tick(std::uint64_t now);
  // The next time Tick has something to do; none when nothing waits.
  std::optional<std::uint64_t> NextDue() const;
  // Bytes to the program, taken.
  std::string TakeOutput();

  // The baud the module listens and speaks at.
  std::uint32_t Baud() const { return baud_; }

  // What it captured: the download's data by block number, the persistent-store writes, the
  // requests in order ("vendor8", "dnload 0 1080", ...), the link establishments completed.
  const std::string& Image() const { return image_; }
  const std::vector<PsWrite>& PsWrites() const { return psWrites_; }
  const std::vector<std::string>& Requests() const { return requests_; }
  const std::vector<std::uint64_t>& RequestTimes() const { return requestTimes_; }
  std::uint32_t LinkEstablishments() const { return links_; }
  bool DownloadEnded() const { return downloadEnded_; }

 private:
  enum class Phase { Text, Bcsp, TextAgain };
  enum class Link { Sync, Conf, Up };
  struct Frame {
    std::uint8_t seq, ack, channel;
    bool reliable;
    std::string payload;
  };

  void StartLink(const char* step, std::uint64_t now);
  void Reset(const char* step, std::uint64_t now);
  void OnFrame(const std::string& raw, std::uint64_t now);
  void OnRequest(const Frame& frame, std::uint64_t now);
  // Records and answers a request; the reply sent, empty for none.
  std::string Answer(const Frame& frame, std::uint64_t now, bool* reset, bool* cold);
  std::string BccmdAnswer(const std::string& message, const std::string& step);
  std::string DfuAnswer(const std::string& payload, const std::string& step);
  void SendLinkPacket(const std::string& payload);
  void SendReliable(std::uint8_t channel, const std::string& payload, std::uint64_t now, bool corrupt);
  std::string Encode(std::uint8_t b0, std::uint8_t channel, const std::string& payload, bool corrupt) const;
  void Record(const std::string& request);
  bool Strikes(DfuFault fault, const std::string& step);

  DfuModelOptions options_;
  Phase phase_ = Phase::Text;
  std::vector<std::string> textLines_;
  Link link_ = Link::Sync;
  const char* linkStep_ = "start";
  std::uint64_t linkDue_ = 0;
  std::uint32_t baud_;
  std::uint16_t baudKey_ = 0;
  std::uint32_t restartBaud_ = 0;  // taken when the module comes back from a reset
  std::uint8_t txSeq_ = 0;                  // the module's next reliable sequence number
  std::optional<std::uint8_t> lastRxSeq_;  // the program's last reliable packet taken
  std::string lastReply_;                   // the encoded reply to it
  std::optional<std::string> unacked_;      // encoded reliable packet waiting for its ack
  std::uint8_t unackedSeq_ = 0;
  std::uint64_t resendDue_ = 0;
  std::string frame_;  // SLIP bytes of a frame being received
  bool inFrame_ = false;
  std::string output_;
  std::uint32_t faultStruck_ = 0;
  std::uint32_t vendor7s_ = 0;  // 1 after the one into the upgrade mode, 2 after the one out of it
  std::uint8_t dfuState_ = 2;  // dfuIDLE
  std::uint16_t nextBlock_ = 0;
  bool downloadEnded_ = false;
  std::string image_;
  std::vector<PsWrite> psWrites_;
  std::vector<std::string> requests_;
  std::vector<std::uint64_t> requestTimes_;
  std::uint64_t now_ = 0;
  std::uint32_t links_ = 0;
};

// The BCSP CRC-16 of a frame with the CRC flag: CCITT polynomial, bit-reversed, from 0xFFFF.
std::uint16_t BcspCrc(const std::string& bytes);

// The baud a value of persistent-store key 0x01BE names (472: 115200); 0 for none known.
std::uint32_t BaudOfKeyValue(std::uint16_t value);

}  // namespace sim::btmodule
