// USB DFU 1.0 requests tunnelled on channel 12: the setup packets the engine sends (DETACH,
// DNLOAD, GETSTATUS and the vendor requests 7, 8 and 9) and the replies it reads.
#include <cstring>

#include "bluetooth/upgrade/dfu_session.h"
#include "framework/debug_out.h"

namespace bluetooth {
namespace {

constexpr std::uint32_t kDnloadTimeoutMs = 2000;
constexpr std::uint32_t kRequestTimeoutMs = 750;
constexpr std::uint32_t kLongestPollMs = 15000;
// Replaces a poll time above the limit: 15000 ms is kept, 15001 ms becomes 300 ms.
constexpr std::uint32_t kPollInsteadMs = 300;
constexpr std::uint32_t kSetupBytes = 8;

struct Setup {
  std::uint8_t type;
  std::uint8_t bytes[kSetupBytes];
};

// Templates with multi-byte fields low byte first. The last two bytes are the data length, which
// SendDfuRequest overwrites for DNLOAD together with the block number in bytes 2 and 3.
constexpr Setup kSetups[] = {
    {kDfuDetach, {0x21, 0x00, 0x88, 0x13, 0x00, 0x00, 0x00, 0x00}},  // detach time-out 5000 ms
    {kDfuDnload, {0x21, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {kDfuGetStatus, {0xA1, 0x03, 0x00, 0x00, 0x00, 0x00, 0x06, 0x00}},
    {kDfuVendor7, {0x41, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {kDfuVendor8, {0xC1, 0x08, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x00}},
    {kDfuVendor9, {0xC1, 0x09, 0x00, 0x00, 0x00, 0x00, 0x06, 0x00}},
};

// The position is a byte offset here, not a word index.
std::uint16_t Word(const std::uint8_t* payload, std::uint32_t at) {
  return static_cast<std::uint16_t>(payload[at] | payload[at + 1] << 8);
}

void Fail(std::uint16_t adv, std::uint32_t error) {
  DfuSession& s = Dfu().Session;
  s.Event = kEventError;
  s.AdvErrCode = adv;
  s.ErrorCode = static_cast<std::uint16_t>(error);
}

// A short reply raises no event and leaves the timer alone, so the state's time-out rule decides
// what follows.
bool LongEnough(std::uint32_t length, std::uint32_t needed) {
  if (length >= needed) return true;
  DebugOut(u"[Bluetooth] DFU reply dropped: shorter than its fields\r\n");
  return false;
}

}  // namespace

// Builds the request in TxPacket, which must stay untouched until the reply because a time-out may
// resend it. An unknown type sends nothing and starts no timer.
void SendDfuRequest(std::uint8_t requestType) {
  DfuEngine& e = Dfu();
  DfuSession& s = e.Session;
  const Setup* setup = nullptr;
  for (const Setup& candidate : kSetups) {
    if (candidate.type == requestType) setup = &candidate;
  }
  if (setup == nullptr) return;
  std::uint8_t* payload = e.TxPacket + kBcspHeaderBytes;
  std::memcpy(payload, setup->bytes, kSetupBytes);
  std::uint32_t data = 0;
  if (requestType == kDfuDnload) {
    // The data stop before the 16-byte suffix; when no more than the suffix is left the block is
    // empty: the end of the download.
    const std::uint32_t left = s.ImageSize > s.BytesSent + kDfuSuffixBytes ? s.ImageSize - s.BytesSent - kDfuSuffixBytes : 0;
    // With a block size of 1080, an image of 2064 bytes has 2048 to send: blocks of 1080 and 968
    // bytes, then an empty one.
    data = s.BlockSize < left ? s.BlockSize : left;
    if (data > kDfuTxPayloadBytes - kSetupBytes) data = kDfuTxPayloadBytes - kSetupBytes;
    payload[2] = static_cast<std::uint8_t>(s.BlockNumber);
    payload[3] = static_cast<std::uint8_t>(s.BlockNumber >> 8);
    // The call passes no offset, so the chunks have to be requested in image order, once each.
    if (data > 0) e.Port->ReadImageChunk(payload + kSetupBytes, data);
    payload[6] = static_cast<std::uint8_t>(data);
    payload[7] = static_cast<std::uint8_t>(data >> 8);
    s.BytesSent += data;
    ++s.BlockNumber;
  }
  // Keeps the poll time of an earlier status from being used if this reply brings none.
  if (requestType == kDfuGetStatus) s.PollTimeout = 0;
  // HandleDfuResponse reads the reply by this type, so one request at a time can be outstanding.
  s.RequestType = requestType;
  e.Tx.reliable = true;
  e.Tx.channel = kChannelDfu;
  e.Tx.length = static_cast<std::uint16_t>(kSetupBytes + data);
  e.Tx.ack = static_cast<std::uint8_t>((e.LastRxSeq + 1) & 7);
  SendBcspPacket(e.TxPacket, false);
  // From state 20 on, status and vendor requests get the 2000 ms of a download as well; before
  // that they get 750 ms.
  s.Timer = requestType == kDfuDnload || s.State >= 20 ? kDnloadTimeoutMs : kRequestTimeoutMs;
}

// Turns a reply into the event that moves the state; HandleBcspPacket then runs the step. The
// first word is a result that must be 0, and returned data start at byte 4.
void HandleDfuResponse(const std::uint8_t* payload, std::uint32_t length) {
  DfuSession& s = Dfu().Session;
  if (!LongEnough(length, 2)) return;
  if (const std::uint16_t result = Word(payload, 0); result != 0) return Fail(5, DfuErrStatus + result);
  switch (s.RequestType) {
    case kDfuDetach: s.Event = 9; break;
    case kDfuVendor7: s.Event = 10; break;
    case kDfuVendor8: s.Event = 7; break;
    case kDfuVendor9: {
      if (!LongEnough(length, 10)) return;
      const std::uint16_t offered = Word(payload, 8);
      // A block size of 0 would send empty blocks for ever.
      if (offered == 0) return Fail(10, DfuErrBlockSize);
      // An offer of 2048 with a tx_size of 1080 gives blocks of 1080 bytes.
      s.BlockSize = static_cast<std::uint16_t>(offered < s.tx_size ? offered : s.tx_size);
      s.Event = 8;
      break;
    }
    case kDfuDnload:
      if (!LongEnough(length, 4)) return;
      if (Word(payload, 2) == 0) s.Event = 13;  // otherwise the state's time-out ends the run
      break;
    case kDfuGetStatus: {
      if (!LongEnough(length, 9)) return;
      // The poll time is a 24-bit number, low byte first: E8 03 00 is 1000 ms.
      const std::uint32_t poll = payload[5] | payload[6] << 8 | payload[7] << 16;
      s.PollTimeout = poll > kLongestPollMs ? kPollInsteadMs : poll;
      if (payload[4] != 0) return Fail(6, DfuErrStatus + payload[4]);
      // In USB DFU, 2 is dfuIDLE, ready for a first block, and 5 is dfuDNLOAD-IDLE, ready for the
      // next one.
      if (payload[8] == 2) s.Event = 11;
      else if (payload[8] == 5) s.Event = 12;
      else Fail(7, DfuErrDeviceState + payload[8]);
      break;
    }
    default: Fail(8, DfuErrRequestType); break;
  }
}

}  // namespace bluetooth
