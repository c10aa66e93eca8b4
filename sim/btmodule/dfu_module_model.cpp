/*
 * Plays the module's side of an upgrade. Text lines are watched until one sequence switches to
 * BCSP; from then on Take accepts bytes, Tick sends what is due by the caller's clock, and
 * TakeOutput hands over the collected replies. Received frames are unstuffed, checked and used for
 * the link handshake or passed on as requests, which are filtered for resends before a BCCMD or
 * DFU answer is built. Resets restart the link or return to text, and a configured fault can
 * strike at a named step.
 */
#include "sim/btmodule/dfu_module_model.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace sim::btmodule {
namespace {

constexpr std::uint64_t kLinkRepeatMs = 250;
constexpr std::uint64_t kResendMs = 250;
constexpr std::uint64_t kRestartMs = 20;  // from a reset to the first SYNC
const std::string kSync = "\xDA\xDC\xED\xED", kSyncResp = "\xAC\xAF\xEF\xEE";
const std::string kConf = "\xAD\xEF\xAC\xED", kConfResp = "\xDE\xAD\xD0\xD0";
constexpr std::uint8_t kEnd = 0xC0, kEsc = 0xDB;

// Low byte first: 03 70 reads as 0x7003. A word beyond the end reads as 0, so short messages need
// no length check by the caller.
std::uint16_t Word(const std::string& s, std::size_t at) {
  if (at + 1 >= s.size()) return 0;
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(s[at]) | static_cast<std::uint8_t>(s[at + 1]) << 8);
}

void PutWord(std::string& s, std::size_t at, std::uint16_t v) {
  if (s.size() < at + 2) s.resize(at + 2, '\0');
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}

std::string Hex4(std::uint16_t v) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", v);
  return text;
}

}  // namespace

std::uint16_t BcspCrc(const std::string& bytes) {
  std::uint16_t crc = 0xFFFF;
  for (const char c : bytes) {
    crc ^= static_cast<std::uint8_t>(c);
    // The subtraction gives all ones when the low bit is set and zero otherwise, so the polynomial
    // is applied without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = static_cast<std::uint16_t>((crc >> 1) ^ (0x8408 & (0u - (crc & 1))));
  }
  std::uint16_t reversed = 0;
  for (int bit = 0; bit < 16; ++bit) reversed = static_cast<std::uint16_t>(reversed | ((crc >> bit) & 1) << (15 - bit));
  // The register shifts right, so its bits are mirrored here to let Encode send the high byte
  // first.
  return reversed;
}

std::uint32_t BaudOfKeyValue(std::uint16_t value) {
  for (const std::uint32_t baud : {9600u, 19200u, 38400u, 57600u, 115200u, 230400u, 460800u, 921600u}) {
    // The key holds the baud times 4096 / 1000000, rounded: 115200 gives 471.86, hence 472. A
    // value matching none of the listed rates gives 0.
    if (std::lround(baud * 4096.0 / 1000000.0) == value) return baud;
  }
  return 0;
}

DfuModuleModel::DfuModuleModel(DfuModelOptions options) : options_(std::move(options)), baud_(options_.startBaud) {}

// Asking has a side effect: each true answer uses up one of the configured times, so call it only
// where the fault is really applied. A times of 0 means no limit.
bool DfuModuleModel::Strikes(DfuFault fault, const std::string& step) {
  const DfuFaultSwitch& f = options_.fault;
  if (f.fault != fault || f.step != step) return false;
  if (f.times != 0 && faultStruck_ >= f.times) return false;
  ++faultStruck_;
  return true;
}

bool DfuModuleModel::NoteTextLine(const std::string& line, std::uint64_t now) {
  if (phase_ == Phase::Bcsp) return false;
  textLines_.push_back(line);
  const std::size_t n = textLines_.size();
  // The three lines must be the latest ones and in this order; another line in between breaks the
  // sequence.
  if (line == "du" && n >= 3 && textLines_[n - 3] == "so" && textLines_[n - 2] == "qf") {
    if (phase_ == Phase::TextAgain) {
      // Another upgrade: a new session at the baud the module speaks now.
      DfuModelOptions options = options_;
      // The assignment below replaces the whole object, records of the earlier session included,
      // so the current baud has to be carried over in the options.
      options.startBaud = baud_;
      *this = DfuModuleModel(options);
    }
    phase_ = Phase::Bcsp;
    StartLink("start", now);
    // The first SYNC is due at once, so it goes out now unless a NoSync fault holds it back.
    Tick(now);
    return true;
  }
  return false;
}

// Both sequence directions start afresh. Dropping unacked_ stops a reply from before the restart
// being resent on the new link, while output_ is kept so bytes already queued still go out.
void DfuModuleModel::StartLink(const char* step, std::uint64_t now) {
  link_ = Link::Sync;
  linkStep_ = step;
  linkDue_ = now;
  txSeq_ = 0;
  lastRxSeq_.reset();
  unacked_.reset();
  frame_.clear();
  inFrame_ = false;
}

void DfuModuleModel::Reset(const char* step, std::uint64_t now) {
  // The reply before the reset still goes out at the old baud; the module comes back at the new one.
  if (const std::uint32_t named = BaudOfKeyValue(baudKey_); named != 0) restartBaud_ = named;
  // A reset at 1000 makes the first SYNC due at 1020; the Tick that finds it due also switches to
  // restartBaud_.
  StartLink(step, now + kRestartMs);
}

std::optional<std::uint64_t> DfuModuleModel::NextDue() const {
  if (phase_ != Phase::Bcsp) return std::nullopt;
  std::optional<std::uint64_t> due;
  // Repeats the NoSync condition of Tick: a SYNC that will not be sent must not give the caller a
  // time to wake for.
  if (link_ != Link::Up && !(link_ == Link::Sync && options_.fault.fault == DfuFault::NoSync &&
                             options_.fault.step == linkStep_)) {
    due = linkDue_;
  }
  if (unacked_ && (!due || resendDue_ < *due)) due = resendDue_;
  return due;
}

void DfuModuleModel::Tick(std::uint64_t now) {
  if (phase_ != Phase::Bcsp) return;
  if (link_ != Link::Up && now >= linkDue_) {
    // Comes before the send, so the SYNC already belongs to the new baud; 0 means no change is
    // pending.
    if (restartBaud_ != 0) baud_ = std::exchange(restartBaud_, 0);
    linkDue_ = now + kLinkRepeatMs;
    if (link_ == Link::Conf) {
      SendLinkPacket(kConf);
    } else if (!(options_.fault.fault == DfuFault::NoSync && options_.fault.step == linkStep_)) {
      SendLinkPacket(kSync);
    }
  }
  // The reply is repeated at each interval without a limit, until it is acknowledged or the link
  // restarts.
  if (unacked_ && now >= resendDue_) {
    output_ += *unacked_;
    resendDue_ = now + kResendMs;
  }
}

std::string DfuModuleModel::TakeOutput() { return std::exchange(output_, {}); }

std::string DfuModuleModel::Encode(std::uint8_t b0, std::uint8_t channel, const std::string& payload, bool corrupt) const {
  const std::size_t length = payload.size();
  // Set before the header sum is taken, so the checksum covers this flag as well.
  if (options_.crcFrames) b0 |= 0x40;
  std::string packet(4, '\0');
  packet[0] = static_cast<char>(b0);
  // The length is split, its low four bits sharing a byte with the channel: 0x25 bytes on channel
  // 12 give 0x5C, then 0x02.
  packet[1] = static_cast<char>(channel | (length & 0xF) << 4);
  packet[2] = static_cast<char>(length >> 4);
  const int sum = static_cast<std::uint8_t>(packet[0]) + static_cast<std::uint8_t>(packet[1]) + static_cast<std::uint8_t>(packet[2]);
  // An intact header's four bytes add up to 0xFF modulo 256; corruption shifts only this check
  // byte and leaves the payload as it was.
  packet[3] = static_cast<char>(0xFF - (sum & 0xFF) + (corrupt ? 0x11 : 0));
  packet += payload;
  if (options_.crcFrames) {
    const std::uint16_t crc = BcspCrc(packet);
    packet += static_cast<char>(crc >> 8);
    packet += static_cast<char>(crc & 0xFF);
  }
  std::string wire(1, static_cast<char>(kEnd));
  for (const char c : packet) {
    const auto b = static_cast<std::uint8_t>(c);
    // C0 and DB inside the packet, CRC included, become two bytes each, so a bare C0 on the wire
    // can only be a frame boundary.
    if (b == kEnd) wire += "\xDB\xDC";
    else if (b == kEsc) wire += "\xDB\xDD";
    else wire += c;
  }
  wire += static_cast<char>(kEnd);
  return wire;
}

void DfuModuleModel::SendLinkPacket(const std::string& payload) { output_ += Encode(0, 1, payload, false); }

void DfuModuleModel::SendReliable(std::uint8_t channel, const std::string& payload, std::uint64_t now, bool corrupt) {
  // The acknowledgement names the next sequence number expected: after 7 comes 0, and before any
  // request it is 0.
  const std::uint8_t ack = lastRxSeq_ ? static_cast<std::uint8_t>((*lastRxSeq_ + 1) & 7) : 0;
  const auto b0 = static_cast<std::uint8_t>(0x80 | ack << 3 | txSeq_);
  // The intact encoding is what gets stored, so a corrupted reply is damaged only in its first
  // transmission and the resend gets through.
  lastReply_ = Encode(b0, channel, payload, false);
  output_ += corrupt ? Encode(b0, channel, payload, true) : lastReply_;
  unacked_ = lastReply_;
  unackedSeq_ = txSeq_;
  resendDue_ = now + kResendMs;
  txSeq_ = static_cast<std::uint8_t>((txSeq_ + 1) & 7);
}

void DfuModuleModel::Take(const std::string& bytes, std::uint64_t now) {
  if (phase_ != Phase::Bcsp) return;
  for (const char c : bytes) {
    if (phase_ != Phase::Bcsp) return;  // a reset into the text protocol: the rest is not BCSP
    const auto b = static_cast<std::uint8_t>(c);
    if (b != kEnd) {
      if (inFrame_) frame_ += c;
      continue;
    }
    // A C0 closes a frame that has gathered bytes and otherwise opens one. The closing C0 does not
    // open the next frame, which needs its own; bytes outside a frame are ignored.
    if (inFrame_ && !frame_.empty()) {
      std::string decoded;
      for (std::size_t i = 0; i < frame_.size(); ++i) {
        if (static_cast<std::uint8_t>(frame_[i]) == kEsc && i + 1 < frame_.size()) {
          // DC after the escape stands for C0; any other byte is taken as DB.
          decoded += frame_[++i] == '\xDC' ? '\xC0' : '\xDB';
        } else {
          decoded += frame_[i];
        }
      }
      // The frame state is cleared before the handler runs, because a request may restart the link
      // from inside it; decoded is a separate copy.
      frame_.clear();
      inFrame_ = false;
      OnFrame(decoded, now);
      continue;
    }
    inFrame_ = true;
    frame_.clear();
  }
}

void DfuModuleModel::OnFrame(const std::string& raw, std::uint64_t now) {
  if (raw.size() < 4) return;
  const auto h0 = static_cast<std::uint8_t>(raw[0]), h1 = static_cast<std::uint8_t>(raw[1]),
             h2 = static_cast<std::uint8_t>(raw[2]), h3 = static_cast<std::uint8_t>(raw[3]);
  // A bad header sum or a wrong length drops the frame without an answer, leaving the sender to
  // repeat it.
  if (static_cast<std::uint8_t>(0xFF - ((h0 + h1 + h2) & 0xFF)) != h3) return;
  const std::size_t length = static_cast<std::size_t>(h1 >> 4 | h2 << 4);
  if (raw.size() != 4 + length) return;  // the program never sends a CRC
  Frame f{static_cast<std::uint8_t>(h0 & 7), static_cast<std::uint8_t>((h0 >> 3) & 7), static_cast<std::uint8_t>(h1 & 0xF),
          (h0 & 0x80) != 0, raw.substr(4)};
  // Checked ahead of the channel, so any well-formed frame can acknowledge: with reply 2
  // outstanding, an ack of 3 clears it.
  if (unacked_ && f.ack == ((unackedSeq_ + 1) & 7)) unacked_.reset();
  if (f.channel == 1) {
    if (link_ == Link::Sync && f.payload == kSyncResp) {
      link_ = Link::Conf;
      // Makes the CONF due immediately instead of at the next SYNC repeat.
      linkDue_ = now;
      Tick(now);
    } else if (link_ == Link::Conf && f.payload == kConfResp) {
      link_ = Link::Up;
      ++links_;
    }
    return;
  }
  if (!f.reliable || link_ != Link::Up) return;
  OnRequest(f, now);
}

void DfuModuleModel::Record(const std::string& request) {
  requests_.push_back(request);
  requestTimes_.push_back(now_);
}

void DfuModuleModel::OnRequest(const Frame& f, std::uint64_t now) {
  now_ = now;
  // Only the latest sequence number is compared. The stored reply goes out again byte for byte,
  // and nothing is recorded a second time.
  if (lastRxSeq_ && *lastRxSeq_ == f.seq) {
    // A resend of a packet already taken: answer again, apply nothing twice.
    if (!lastReply_.empty()) output_ += lastReply_;
    return;
  }
  bool reset = false, cold = false;
  Answer(f, now, &reset, &cold);
  if (reset) {
    if (cold) {
      // Names the step of the new link for the NoSync fault: a plain cold reset gives "reset",
      // vendor7 before the download ended "switch", and after it "leave".
      Reset(vendor7s_ == 0 ? "reset" : vendor7s_ == 1 ? "switch" : "leave", now);
    } else {
      phase_ = Phase::TextAgain;  // the warm reset: the module starts in its text protocol
      // Another upgrade then needs all three text lines again.
      textLines_.clear();
    }
  }
}

// Names the request's step, which the faults and the records go by, then replies and reports any
// reset to the caller. An unknown variable on channel 2 keeps an empty step and is still answered,
// while other channels and short DFU payloads are ignored before their sequence number is taken.
std::string DfuModuleModel::Answer(const Frame& f, std::uint64_t now, bool* reset, bool* cold) {
  std::string step;
  if (f.channel == 2) {
    const std::uint16_t varid = Word(f.payload, 6);
    // A write to key 0x01BE becomes "ps-01BE".
    if (varid == 0x7003) step = "ps-" + Hex4(Word(f.payload, 10));
    else if (varid == 0x4001) step = "warm-reset";
    else if (varid == 0x4002) step = "cold-reset";
  } else if (f.channel == 12 && f.payload.size() >= 8) {
    switch (static_cast<std::uint8_t>(f.payload[1])) {
      case 0: step = "detach"; break;
      case 1: step = "dnload"; break;
      case 3: step = "getstatus"; break;
      case 7: step = "vendor7"; break;
      case 8: step = "vendor8"; break;
      case 9: step = "vendor9"; break;
      default: step = "dfu-other"; break;
    }
  } else {
    return {};
  }
  if (Strikes(DfuFault::Silent, step)) return {};  // as if never heard: a resend is taken afresh
  // Must be set before SendReliable, which derives the acknowledgement from it. Clearing
  // lastReply_ keeps a resent request without a reply from being answered with an older one.
  lastRxSeq_ = f.seq;
  lastReply_.clear();
  if (step == "cold-reset" || step == "warm-reset") {
    Record(step);
    *reset = true;
    *cold = step == "cold-reset";
    // Resets get no reply. Zeroing the mark here is what makes OnRequest choose "reset" for the
    // restart.
    if (*cold) vendor7s_ = 0;
    return {};
  }
  const std::string reply = f.channel == 2 ? BccmdAnswer(f.payload, step) : DfuAnswer(f.payload, step);
  if (!reply.empty()) SendReliable(f.channel, reply, now, Strikes(DfuFault::CorruptCheck, step));
  if (step == "vendor7") {
    // Into or out of the upgrade mode: the module restarts at the baud its key names.
    *reset = true;
    *cold = true;
  }
  return reply;
}

std::string DfuModuleModel::BccmdAnswer(const std::string& message, const std::string& step) {
  // The answer is the request echoed with its type word replaced, so key and value come back
  // unchanged unless a fault alters them.
  std::string reply = message;
  PutWord(reply, 0, Strikes(DfuFault::BccmdType, step) ? 3 : 1);
  if (Strikes(DfuFault::BccmdStatus, step)) PutWord(reply, 8, static_cast<std::uint16_t>(options_.fault.value));
  const std::uint16_t key = Word(message, 10), value = Word(message, 16);
  if (Word(message, 6) == 0x7003) {
    Record(step + " " + std::to_string(value));
    psWrites_.push_back({key, value});
    // Only noted here: the baud in use stays until a cold restart goes through Reset.
    if (key == 0x01BE) baudKey_ = value;
    if (Strikes(DfuFault::BccmdKey, step)) PutWord(reply, 10, 0x0123);
  }
  return reply;
}

std::string DfuModuleModel::DfuAnswer(const std::string& payload, const std::string& step) {
  std::string reply(4, '\0');
  const std::uint16_t block = Word(payload, 2), length = Word(payload, 6);
  if (step == "dnload") {
    Record("dnload " + std::to_string(block) + " " + std::to_string(length));
    // A repeated or skipped block is recorded and answered but adds nothing to the image, so the
    // image holds blocks in sequence only.
    if (block == nextBlock_) {
      // An empty block ends the download, which also decides what the next vendor7 means.
      if (length == 0) {
        downloadEnded_ = true;
        dfuState_ = 2;  // manifested: idle again
      } else {
        // Answer let through only payloads of at least 8 bytes, so substr cannot throw; fewer data
        // bytes than length says are taken as they are.
        image_ += payload.substr(8, length);
        dfuState_ = 5;  // dfuDNLOAD-IDLE
      }
      ++nextBlock_;
    }
    if (Strikes(DfuFault::DnloadSecondWord, step)) PutWord(reply, 2, 1);
  } else {
    Record(step);
  }
  if (step == "getstatus") {
    reply += std::string(6, '\0');
    reply[4] = static_cast<char>(Strikes(DfuFault::GetStatusStatus, step) ? options_.fault.value : 0);
    // The poll time takes three bytes, low byte first: 1000 ms gives E8 03 00.
    reply[5] = static_cast<char>(options_.pollTimeoutMs & 0xFF);
    reply[6] = static_cast<char>(options_.pollTimeoutMs >> 8 & 0xFF);
    reply[7] = static_cast<char>(options_.pollTimeoutMs >> 16 & 0xFF);
    reply[8] = static_cast<char>(Strikes(DfuFault::GetStatusState, step) ? options_.fault.value : dfuState_);
  } else if (step == "vendor8") {
    reply += std::string(12, '\0');
  } else if (step == "vendor9") {
    reply += std::string(6, '\0');
    // The block size is the last word of the ten-byte reply.
    PutWord(reply, 8, Strikes(DfuFault::BlockSizeZero, step) ? 0 : options_.blockSize);
  } else if (step == "vendor7") {
    // Holds a stage rather than a count: 1 for entering the upgrade mode, 2 for leaving it after a
    // finished download.
    vendor7s_ = downloadEnded_ ? 2 : 1;
  }
  // Applied last, so it replaces the first word whatever the branches above built.
  if (Strikes(DfuFault::DfuStatusWord, step)) PutWord(reply, 0, static_cast<std::uint16_t>(options_.fault.value));
  return reply;
}

}  // namespace sim::btmodule
