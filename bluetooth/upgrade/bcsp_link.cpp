// BCSP as the engine uses it: SLIP framing, the 4-byte header, pure acknowledgements, the link
// establishment answers, and the frame search and decoding of what the module sends.
#include <cstring>

#include "bluetooth/upgrade/dfu_session.h"
#include "framework/debug_out.h"

namespace bluetooth {
namespace {

constexpr std::uint8_t kSlipEnd = 0xC0, kSlipEsc = 0xDB, kSlipEscEnd = 0xDC, kSlipEscEsc = 0xDD;
constexpr std::uint8_t kSync[4] = {0xDA, 0xDC, 0xED, 0xED};
constexpr std::uint8_t kSyncResp[4] = {0xAC, 0xAF, 0xEF, 0xEE};
constexpr std::uint8_t kConf[4] = {0xAD, 0xEF, 0xAC, 0xED};
constexpr std::uint8_t kConfResp[4] = {0xDE, 0xAD, 0xD0, 0xD0};

void DropFrame(const char16_t* why) { DebugOut(std::u16string(u"[Bluetooth] BCSP frame dropped: ") + why + u"\r\n"); }

std::uint8_t HeaderCheck(const std::uint8_t* header) {
  return static_cast<std::uint8_t>(0xFF - ((header[0] + header[1] + header[2]) & 0xFF));
}

void PutHeader(std::uint8_t* packet, const BcspHeader& h) {
  packet[0] = static_cast<std::uint8_t>((h.seq & 7) | (h.ack & 7) << 3 | (h.crc ? 0x40 : 0) | (h.reliable ? 0x80 : 0));
  packet[1] = static_cast<std::uint8_t>((h.channel & 0xF) | (h.length & 0xF) << 4);
  packet[2] = static_cast<std::uint8_t>(h.length >> 4);
  packet[3] = HeaderCheck(packet);
}

// An unreliable link packet (sequence and acknowledgement 0) with a 4-byte payload. It has a
// buffer of its own, so the transmit packet keeps the last reliable packet for a resend.
void SendLinkPacket(const std::uint8_t (&payload)[4]) {
  std::uint8_t packet[kBcspHeaderBytes + 4];
  BcspHeader h;
  h.channel = kChannelLink;
  h.length = 4;
  PutHeader(packet, h);
  std::memcpy(packet + kBcspHeaderBytes, payload, 4);
  SlipWritePacket(packet);
}

bool PayloadIs(const std::uint8_t (&expected)[4]) {
  const DfuEngine& e = Dfu();
  return e.Rx.length == 4 && std::memcmp(e.FrameBuffer + kBcspHeaderBytes, expected, 4) == 0;
}

}  // namespace

void BuildBcspHeader(std::uint8_t* packet) { PutHeader(packet, Dfu().Tx); }

void SendBcspPacket(std::uint8_t* packet, bool resend) {
  DfuEngine& e = Dfu();
  if (resend) e.Tx.seq = static_cast<std::uint8_t>((e.Tx.seq + 7) & 7);
  BuildBcspHeader(packet);
  e.Tx.seq = static_cast<std::uint8_t>((e.Tx.seq + 1) & 7);
  SlipWritePacket(packet);
}

void SlipWritePacket(const std::uint8_t* packet) {
  DfuPortOps* port = Dfu().Port;
  const std::uint32_t length = static_cast<std::uint32_t>(packet[1] >> 4 | packet[2] << 4);
  port->DfuPutByte(kSlipEnd);
  for (std::uint32_t i = 0; i < kBcspHeaderBytes + length; ++i) {
    const std::uint8_t b = packet[i];
    if (b == kSlipEnd) {
      port->DfuPutByte(kSlipEsc), port->DfuPutByte(kSlipEscEnd);
    } else if (b == kSlipEsc) {
      port->DfuPutByte(kSlipEsc), port->DfuPutByte(kSlipEscEsc);
    } else {
      port->DfuPutByte(b);
    }
  }
  port->DfuPutByte(kSlipEnd);
}

void SendBcspAck(std::uint8_t ack) {
  DfuEngine& e = Dfu();
  BcspHeader h;
  h.ack = ack;
  h.channel = kChannelAck;
  PutHeader(e.AckPacket, h);
  SlipWritePacket(e.AckPacket);
}

void SendSyncResponse() { SendLinkPacket(kSyncResp); }
void SendConfResponse() { SendLinkPacket(kConfResp); }

void WriteRawBytes(const void* bytes, std::uint32_t count) {
  const auto* b = static_cast<const std::uint8_t*>(bytes);
  for (std::uint32_t i = 0; i < count; ++i) Dfu().Port->DfuPutByte(b[i]);
}

bool DecodeBcspFrame(const DfuRing& ring, std::uint8_t start, std::uint8_t end) {
  DfuEngine& e = Dfu();
  std::uint32_t n = 0;
  bool escaped = false;
  for (std::uint8_t i = static_cast<std::uint8_t>(start + 1); i != end; ++i) {
    const std::uint8_t b = ring.bytes[i];
    if (escaped) {
      escaped = false;
      if (b == kSlipEscEnd || b == kSlipEscEsc) {
        if (n == kDfuFrameBufferBytes) return DropFrame(u"longer than 64 bytes"), false;
        e.FrameBuffer[n++] = b == kSlipEscEnd ? kSlipEnd : kSlipEsc;
      }
      continue;  // DB followed by anything else: both bytes dropped
    }
    if (b == kSlipEsc) {
      escaped = true;
      continue;
    }
    if (n == kDfuFrameBufferBytes) return DropFrame(u"longer than 64 bytes"), false;
    e.FrameBuffer[n++] = b;
  }
  e.FrameLength = n;
  if (n < kBcspHeaderBytes) return n == 0 ? false : (DropFrame(u"shorter than its header"), false);
  const std::uint8_t* f = e.FrameBuffer;
  BcspHeader& h = e.Rx;
  h.seq = f[0] & 7;
  h.ack = (f[0] >> 3) & 7;
  h.crc = (f[0] & 0x40) != 0;
  h.reliable = (f[0] & 0x80) != 0;
  h.channel = f[1] & 0xF;
  h.length = static_cast<std::uint16_t>(f[1] >> 4 | f[2] << 4);
  h.check = f[3];
  // A wrong check byte means a corrupted header (length, channel, acknowledgement): the module's
  // retransmission brings the frame again. The CRC of a frame with the CRC flag is not checked.
  if (h.check != HeaderCheck(f)) return DropFrame(u"header check byte wrong"), false;
  if (n != kBcspHeaderBytes + h.length + (h.crc ? 2u : 0u)) return DropFrame(u"length differs from its header"), false;
  return true;
}

bool TakeDfuFrame() {
  DfuEngine& e = Dfu();
  DfuRing& ring = *e.Session.Ring;
  const std::uint8_t write = ring.write.load(std::memory_order_acquire);
  std::uint8_t r = ring.read.load(std::memory_order_relaxed);
  while (r != write && ring.bytes[r] != kSlipEnd) ++r;  // bytes outside a frame
  ring.read.store(r, std::memory_order_release);
  if (r == write) return false;
  std::uint8_t open = r;
  std::uint8_t i = static_cast<std::uint8_t>(open + 1);
  while (i != write && ring.bytes[i] == kSlipEnd) open = i++;  // an empty frame opens it again
  ring.read.store(open, std::memory_order_release);
  while (i != write && ring.bytes[i] != kSlipEnd) ++i;
  if (i == write) {
    if (static_cast<std::uint8_t>(write - open) > kDfuOpenFrameLimit) {
      DropFrame(u"not closed within 130 bytes");
      ring.read.store(write, std::memory_order_release);
    }
    return false;
  }
  const bool accepted = DecodeBcspFrame(ring, open, i);
  ring.read.store(static_cast<std::uint8_t>(i + 1), std::memory_order_release);
  if (accepted) HandleBcspPacket();
  return true;
}

void HandleBcspPacket() {
  DfuEngine& e = Dfu();
  DfuSession& s = e.Session;
  const BcspHeader& h = e.Rx;
  if (h.reliable) {
    SendBcspAck(static_cast<std::uint8_t>((h.seq + 1) & 7));
    if (h.seq == e.LastRxSeq) return;  // a repeat
    e.LastRxSeq = h.seq;
  }
  if (h.channel != kChannelLink && h.ack != e.Tx.seq) return;  // does not acknowledge the last packet
  const std::uint8_t* payload = e.FrameBuffer + kBcspHeaderBytes;
  switch (h.channel) {
    case kChannelAck:
      break;  // a pure acknowledgement: the reply or poll timer keeps running
    case kChannelLink:
      if (PayloadIs(kSync)) {
        s.Event = kEventSync;
      } else if (PayloadIs(kConf)) {
        s.Event = kEventConf;
        e.LastRxSeq = 7;
      }
      break;
    case kChannelBccmd:
    case kChannelDfu: {
      const std::uint16_t before = s.ErrorCode;
      if (h.channel == kChannelBccmd) {
        HandleBccmdResponse(payload, h.length);
      } else {
        HandleDfuResponse(payload, h.length);
      }
      // The reply timer stops only when the reply moves the state or ends the run; otherwise the
      // state's time-out rule applies. In the poll waits (17, 20) the poll time-out runs on.
      const bool ends = s.ErrorCode != before || s.Event == kEventError;
      const bool pollWait = h.channel == kChannelDfu && (s.State == 17 || s.State == 20);
      if ((ends || (s.Event != kEventTimeout && DfuEventMovesState(s.State, s.Event))) && !pollWait) s.Timer = 0;
      break;
    }
    default:
      return;
  }
  StepDfuStateMachine();
}

}  // namespace bluetooth
