// BCCMD on channel 2 as the engine uses it: SETREQ messages (persistent-store writes, the cold and
// warm reset) and their GETRESP replies. A message is 16-bit little-endian words: type, length in
// words, sequence number, varid, status, payload.
#include "bluetooth/upgrade/dfu_session.h"
#include "framework/debug_out.h"

namespace bluetooth {
namespace {

constexpr std::uint32_t kReplyTimeoutMs = 1000;
// A reset without payload has 5 header words, so SendBccmdCommand fills it with zeros to 9 words,
// 18 bytes.
constexpr std::uint16_t kMinimumWords = 9;
constexpr std::uint16_t kMostPsWords = 50;

std::uint8_t* Payload() { return Dfu().TxPacket + kBcspHeaderBytes; }

void PutWord(std::uint32_t word, std::uint16_t value) {
  Payload()[2 * word] = static_cast<std::uint8_t>(value);
  Payload()[2 * word + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t Word(const std::uint8_t* payload, std::uint32_t word) {
  return static_cast<std::uint16_t>(payload[2 * word] | payload[2 * word + 1] << 8);
}

// Records the event without acting on it; HandleBcspPacket steps the state machine once the reply
// handler has returned.
void PsEvent(std::uint16_t event, std::uint16_t adv, std::uint16_t error) {
  DfuSession& s = Dfu().Session;
  s.Event = event;
  if (event == kEventError) s.AdvErrCode = adv, s.ErrorCode = error;
}

}  // namespace

// Must run before the packet is sent, because SendBcspPacket advances Tx.seq. A resend steps the
// number back, so the copy in word 2 still matches.
void FillBccmdHeader(std::uint16_t type, std::uint16_t words, std::uint16_t varid) {
  PutWord(0, type);
  PutWord(1, words);
  PutWord(2, Dfu().Tx.seq);  // the sequence number of the packet that carries it
  PutWord(3, varid);
  PutWord(4, 0);
}

// Expects the payload already in TxPacket. The acknowledgement names the next number expected from
// the module: after 7 it is 0. The timer starts after the bytes are written, and a time-out of 0
// leaves it stopped.
void SendReliableBccmd(std::uint16_t bytes, std::uint32_t replyTimeout) {
  DfuEngine& e = Dfu();
  e.PendingBccmd = kBccmdSetReq;
  e.Tx.reliable = true;
  e.Tx.channel = kChannelBccmd;
  e.Tx.length = bytes;
  e.Tx.ack = static_cast<std::uint8_t>((e.LastRxSeq + 1) & 7);
  SendBcspPacket(e.TxPacket, false);
  e.Session.Timer = replyTimeout;
}

void SendBccmdCommand(std::uint16_t varid, const std::uint16_t* words, std::uint16_t count) {
  const std::uint16_t length = count + 5 < kMinimumWords ? kMinimumWords : static_cast<std::uint16_t>(count + 5);
  FillBccmdHeader(kBccmdSetReq, length, varid);
  for (std::uint16_t i = 0; i < length - 5; ++i) PutWord(5u + i, i < count ? words[i] : 0);
  // The cold reset waits for no reply; state 29 starts its own wait for the link after changing
  // the baud rate.
  SendReliableBccmd(static_cast<std::uint16_t>(2 * length), varid == kVarIdColdReset ? 0 : kReplyTimeoutMs);
}

// The value count goes into the message beside the total length: one value gives 9 words with a
// count of 1. With too many values nothing is sent, and the error code ends the run.
void SendPsSet(std::uint16_t key, const std::uint16_t* words, std::uint16_t count) {
  if (count > kMostPsWords) {
    Dfu().Session.ErrorCode = DfuErrPsTooLong;
    return;
  }
  const std::uint16_t length = static_cast<std::uint16_t>(count + 8);
  FillBccmdHeader(kBccmdSetReq, length, kVarIdPsSet);
  PutWord(5, key);
  PutWord(6, count);
  PutWord(7, 0);  // the store: the default
  for (std::uint16_t i = 0; i < count; ++i) PutWord(8u + i, words[i]);
  SendReliableBccmd(static_cast<std::uint16_t>(2 * length), kReplyTimeoutMs);
}

// Errors here go straight into the error code without an event; HandleBcspPacket notices the
// changed code and stops the timer. A dropped reply leaves the timer running.
void HandleBccmdResponse(const std::uint8_t* payload, std::uint32_t length) {
  DfuSession& s = Dfu().Session;
  if (length < 10) {
    DebugOut(u"[Bluetooth] BCCMD reply dropped: shorter than its header\r\n");
    return;
  }
  if (Word(payload, 0) != kBccmdGetResp) {
    s.ErrorCode = DfuErrBccmdType;
    return;
  }
  if (const std::uint16_t status = Word(payload, 4); status != 0) {
    // Status 3 is reported as 515.
    s.ErrorCode = static_cast<std::uint16_t>(DfuErrBccmdStatus + status);
    return;
  }
  if (Word(payload, 3) != kVarIdPsSet) return;
  if (length < 12) {
    DebugOut(u"[Bluetooth] BCCMD reply dropped: no persistent-store key\r\n");
    return;
  }
  HandlePsResponse(Word(payload, 5));
}

// Each key is written twice, on the way into upgrade mode (states 4, 3, 5) and on the way out (28,
// 26, 27), so the state decides which event a reply raises. A key that does not fit the state is
// an error.
void HandlePsResponse(std::uint16_t key) {
  const DfuEngine& e = Dfu();
  const std::uint16_t state = e.Session.State;
  if (e.PendingBccmd != kBccmdSetReq) {
    if (e.PendingBccmd != 0) PsEvent(kEventError, 4, DfuErrBccmdPending);
    return;
  }
  switch (key) {
    case kPsKeyHostInterface:
      if (state == 4) PsEvent(5, 0, 0);
      else if (state == 27) PsEvent(16, 0, 0);
      else PsEvent(kEventError, 1, DfuErrPsState);
      break;
    case kPsKeyBaud:
      if (state == 5) PsEvent(6, 0, 0);
      else if (state == 28) PsEvent(17, 0, 0);
      else PsEvent(kEventError, 2, DfuErrPsState);
      break;
    case kPsKeyDfuMode:
      if (state == 3) PsEvent(4, 0, 0);
      else if (state == 26) PsEvent(15, 0, 0);
      else PsEvent(kEventError, 9, DfuErrPsState);
      break;
    default:
      PsEvent(kEventError, 3, DfuErrPsKey);
      break;
  }
}

}  // namespace bluetooth
