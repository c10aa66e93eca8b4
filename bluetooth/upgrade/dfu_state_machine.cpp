// The engine's run: its start, the run loop, the transition table of the 34 states and 21 events,
// the actions of the states and the abort.
#include <cmath>

#include "bluetooth/upgrade/dfu_session.h"
#include "framework/debug_out.h"

namespace bluetooth {
namespace {

constexpr std::uint32_t kLinkWaitMs = 1500;
constexpr std::uint32_t kSwitchWaitMs = 2500;
constexpr std::uint32_t kResendMs = 1000;
constexpr std::uint32_t kSyncWaitMs = 2000;
constexpr std::uint32_t kResetBaud = 115200;

// On failure the error code is set and the original rate restored, so callers check the error code
// before they start a timer.
void SetBaudOrAbort(std::uint32_t baud, std::uint16_t error) {
  if (Dfu().Port->SetDfuBaudRate(baud)) return;
  Dfu().Session.ErrorCode = error;
  AbortDfuSession();
}

// Passing the address of the parameter works because SendPsSet copies the value into the packet
// before it returns.
void WritePs(std::uint16_t key, std::uint16_t value) { SendPsSet(key, &value, 1); }

// The state is set first: the action is chosen by it, and SendDfuRequest takes its time-out from
// it.
void Enter(std::uint16_t state) {
  Dfu().Session.State = state;
  RunDfuStateAction();
}

// Has to agree with the size computed in SendDfuRequest. The first comparison keeps the unsigned
// subtraction from wrapping; with exactly 16 bytes left the answer is false and the empty block
// follows.
bool MoreThanSuffixLeft() {
  const DfuSession& s = Dfu().Session;
  return s.ImageSize > s.BytesSent && s.ImageSize - s.BytesSent > kDfuSuffixBytes;
}

// Event 19 by state.
void OnTimeout() {
  DfuEngine& e = Dfu();
  DfuSession& s = e.Session;
  // For states 2, 11, 25 and 31 a time-out is normal progress: the link has been quiet since the
  // last handshake message. In 17 and 20 it means that the poll time has passed.
  switch (s.State) {
    case 0:
      // The first silence at the original rate leads to one more try at the high rate; silence
      // there ends the run.
      if (s.LinkPhase == 0) {
        s.LinkPhase = 2;
        SetBaudOrAbort(s.HighSpeedBaudRate, DfuErrDownloadBaud);
        if (s.ErrorCode == 0) s.Timer = kSwitchWaitMs;
      } else {
        s.ErrorCode = DfuErrNoLink;
        AbortDfuSession();
      }
      break;
    case 2: Enter(4); break;
    case 11: Enter(13); break;
    case 17: Enter(18); break;
    case 20: Enter(21); break;
    // No sync came after vendor request 7, so it is sent again.
    case 23: Enter(22); break;
    case 25: Enter(28); break;
    case 31: Enter(32); break;
    case 10:
      s.ErrorCode = DfuErrNoLinkAfterSwitch;
      AbortDfuSession();
      break;
    // The abort restores the original rate, then the action of state 29 sends one more cold reset
    // at that rate and sets the port to 115200. The error code set here survives and ends the
    // loop.
    case 29:
      s.ErrorCode = DfuErrNoLinkAfterReset;
      AbortDfuSession();
      RunDfuStateAction();
      break;
    // States 16, 9 and 22 end the run at the first time-out instead of resending.
    case 16: s.ErrorCode = DfuErrDnloadTimeout; break;
    case 9:
    case 22: s.ErrorCode = DfuErrVendor7Timeout; break;
    default:
      // No reply: the packet again with the number it had. The event stays, so a reply that
      // brings no event of its own counts as a further time-out.
      SendBcspPacket(e.TxPacket, true);
      s.Timer = kResendMs;
      return;
  }
  s.Event = kEventNone;
}

}  // namespace

// One engine serves the whole program, built on first use. Its fields have no lock; the ring's
// indices are what the two threads share.
DfuEngine& Dfu() {
  static DfuEngine engine;
  return engine;
}

// One slot stays free to tell full from empty, so the ring holds 255 bytes. The byte is stored
// before the release of the write index, so the run loop cannot see the index before the data. The
// 8-bit index wraps from 255 to 0 by itself.
bool DfuRing::Put(std::uint8_t byte) {
  const std::uint8_t w = write.load(std::memory_order_relaxed);
  if (static_cast<std::uint8_t>(w + 1) == read.load(std::memory_order_acquire)) {
    DebugOut(u"[Bluetooth] DFU receive ring full: byte dropped\r\n");
    return false;
  }
  bytes[w] = byte;
  write.store(static_cast<std::uint8_t>(w + 1), std::memory_order_release);
  return true;
}

int SelectDfuCommandSet(std::uint8_t) {
  Dfu().Commands = DfuCommandSet{};
  return 1;
}

// 115200 gives 471.86, rounded to 472.
std::uint16_t BaudKeyValue(std::uint32_t baud) {
  return static_cast<std::uint16_t>(std::lround(static_cast<double>(baud) * 4096.0 / 1000000.0));
}

// Keeps the pointers without copying, so the buffers must outlive the run. Call it before
// StartDfuSession, which carries the ring over into the new session.
void BindDfuBuffers(DfuRing* ring, std::uint8_t* frameBuffer, std::uint8_t* txPacket, std::uint8_t* ackPacket) {
  DfuEngine& e = Dfu();
  e.Session.Ring = ring;
  e.FrameBuffer = frameBuffer;
  e.TxPacket = txPacket;
  e.AckPacket = ackPacket;
}

// Needs Port to be set. It leaves state 0 with the link timer loaded; RunDfuSession must follow to
// count it down.
void StartDfuSession(std::uint32_t imageSize, std::uint32_t orgBaud, std::uint32_t highBaud, std::uint16_t txSize,
                     std::uint8_t cmdType) {
  DfuEngine& e = Dfu();
  DfuSession& s = e.Session;
  e.Port->SetDfuBaudRate(orgBaud);
  e.Port->DfuSleep(100);
  DfuRing* ring = s.Ring;
  s = DfuSession{};
  s.Ring = ring;
  s.ImageSize = imageSize;
  s.OrgBaudRate = orgBaud;
  s.HighSpeedBaudRate = highBaud;
  s.tx_size = txSize;
  s.CmdType = cmdType;
  e.PendingBccmd = 0;
  // With 7 as the last number, the module's first packet, number 0, is not taken for a repeat.
  e.LastRxSeq = 7;
  e.Tx = BcspHeader{};
  // Each command is exactly 4 bytes without its terminating zero.
  WriteRawBytes(e.Commands.StartCommand, 4);
  e.Port->DfuSleep(100);
  WriteRawBytes(e.Commands.QueryCommand, 4);
  e.Port->DfuSleep(100);
  WriteRawBytes(e.Commands.DfuModeCommand, 4);
  s.Timer = kLinkWaitMs;
}

void UpdateDfuTimer(std::uint32_t now) {
  DfuEngine& e = Dfu();
  const std::uint32_t passed = now - e.LastTimerTick;
  // The tick is not updated here, so short intervals add up instead of being lost.
  if (passed < 2) return;
  DfuSession& s = e.Session;
  // A running timer stops at 1, never at 0, which would mean stopped: 5 ms left and 4 passed gives
  // 1, while 3 passed gives 2.
  if (s.Timer > 1) s.Timer = passed >= s.Timer - 1 ? 1 : s.Timer - passed;
  e.LastTimerTick = now;
}

std::uint16_t RunDfuSession() {
  DfuEngine& e = Dfu();
  DfuSession& s = e.Session;
  DfuRing& ring = *s.Ring;
  // Discards what arrived during the text commands.
  ring.Clear();
  e.LastSeenWrite = 0;
  e.LastTimerTick = e.Port->DfuTickCount();
  while (s.ErrorCode == 0) {
    UpdateDfuTimer(e.Port->DfuTickCount());
    const std::uint8_t write = ring.write.load(std::memory_order_acquire);
    // This check precedes the timer because state 32 sleeps 2100 ms with a 1000 ms timer loaded,
    // which has therefore run out by the next pass. The casts let the look back wrap: with a write
    // index of 1 the bytes are at 255 and 0.
    if (s.State == 32 && write != e.LastSeenWrite &&
        ring.bytes[static_cast<std::uint8_t>(write - 2)] == '\r' && ring.bytes[static_cast<std::uint8_t>(write - 1)] == '\n') {
      // The module speaks its text protocol again.
      s.Event = kEventTextLine;
      StepDfuStateMachine();
      break;
    }
    e.LastSeenWrite = write;
    TakeDfuFrame();
    // Looked at after the frame, so a reply already in the ring can stop the timer first. It is
    // cleared before the step because the step may load a new one.
    if (s.ErrorCode == 0 && s.Timer == 1) {
      s.Timer = 0;
      s.Event = kEventTimeout;
      StepDfuStateMachine();
    }
    if (s.ErrorCode == 0) e.Port->DfuSleep(2);
  }
  return s.ErrorCode;
}

// Must match the cases of StepDfuStateMachine: HandleBcspPacket stops the reply timer by this
// answer. Events 4, 5, 6 and 9 are true in any state because the step does not check the state for
// them.
bool DfuEventMovesState(std::uint16_t state, std::uint16_t event) {
  switch (event) {
    case kEventSync: return state == 0 || state == 10 || state == 23 || state == 29;
    case kEventConf: return state == 1 || state == 24 || state == 30;
    case 4: case 5: case 6: case 9: case kEventTextLine: case kEventTimeout: case kEventError: return true;
    case 7: return state == 6 || state == 13;
    case 8: return state == 7 || state == 14;
    case 10: return state == 9 || state == 22;
    case 11: return state == 15 || state == 21;
    case 12: return state == 18;
    case 13: return state == 16 || state == 19;
    case 15: return state == 26;
    case 16: return state == 27;
    case 17: return state == 28;
    default: return false;
  }
}

// Consumes the event and clears it at the end, so each event acts once. Time-outs and errors
// return early because their event may have to stay.
void StepDfuStateMachine() {
  DfuEngine& e = Dfu();
  DfuSession& s = e.Session;
  const std::uint16_t event = s.Event;
  const std::uint16_t state = s.State;
  switch (event) {
    case kEventNone:
      return;
    case kEventSync:
      // Answered in every state, so a module that repeats its sync gets a reply even when the
      // state does not move.
      SendSyncResponse();
      if (state == 0) {
        s.State = 1, s.Timer = 0;
        if (s.LinkPhase == 0) s.LinkPhase = 1;
        else if (s.LinkPhase == 2) s.LinkPhase = 3;
      } else if (state == 10) {
        s.State = 11, s.Timer = 0;
      } else if (state == 23) {
        s.State = 24;
      } else if (state == 29) {
        s.State = 30, s.Timer = 0;
      }
      break;
    case kEventConf:
      SendConfResponse();
      // Each conf restarts this wait; when it runs out, OnTimeout moves on to the first request of
      // the phase.
      s.Timer = kLinkWaitMs;
      if (state == 1) s.State = 2;
      else if (state == 24) s.State = 25;
      else if (state == 30) s.State = 31;
      break;
    case 4: Enter(5); break;
    case 5: Enter(3); break;
    case 6: Enter(6); break;
    case 7:
      if (state == 6) Enter(7);
      else if (state == 13) Enter(14);
      break;
    case 8:
      if (state == 7) Enter(8);
      else if (state == 14) Enter(15);
      break;
    case 9: Enter(9); break;
    case 10:
      if (state == 9) Enter(10);
      else if (state == 22) Enter(23);
      break;
    case 11:
      if (state == 15) Enter(16);
      else if (state == 21) Enter(22);
      break;
    case 12:
      // The download circles through 16 (block), 17 (poll wait) and 18 (status) until only the
      // suffix is left; 19 then sends the empty block.
      if (state == 18) Enter(MoreThanSuffixLeft() ? 16 : 19);
      break;
    case 13:
      // The additions keep the timer from being 0, which would never expire. With a poll time of
      // 0, state 20 expires at once.
      if (state == 16) s.State = 17, s.Timer = s.PollTimeout + 2;
      else if (state == 19) s.State = 20, s.Timer = s.PollTimeout + 1;
      break;
    case 15: if (state == 26) Enter(27); break;
    case 16: if (state == 27) Enter(29); break;
    case 17: if (state == 28) Enter(26); break;
    case kEventTextLine: Enter(33); break;
    case kEventTimeout: OnTimeout(); return;
    case kEventError:
      AbortDfuSession();
      return;  // the event stays: the run's outcome tells it with its detail
    default: break;
  }
  s.Event = kEventNone;
}

// Starts the work of the state just entered; the answer arrives later through the run loop.
void RunDfuStateAction() {
  DfuEngine& e = Dfu();
  DfuSession& s = e.Session;
  switch (s.State) {
    case 3: WritePs(kPsKeyDfuMode, 1); break;
    case 4: WritePs(kPsKeyHostInterface, 0); break;
    case 5: WritePs(kPsKeyBaud, BaudKeyValue(s.HighSpeedBaudRate)); break;
    case 6: case 13: SendDfuRequest(kDfuVendor8); break;
    case 7: case 14: SendDfuRequest(kDfuVendor9); break;
    case 8: SendDfuRequest(kDfuDetach); break;
    case 9: case 22: SendDfuRequest(kDfuVendor7); break;
    case 10:
      e.Port->DfuSleep(5);
      SetBaudOrAbort(s.HighSpeedBaudRate, DfuErrDownloadBaud);
      if (s.ErrorCode == 0) s.Timer = kSyncWaitMs;
      break;
    case 15: case 18: case 21: SendDfuRequest(kDfuGetStatus); break;
    case 16: case 19: SendDfuRequest(kDfuDnload); break;
    case 23: s.Timer = kSyncWaitMs; break;
    case 26: WritePs(kPsKeyDfuMode, 0); break;
    case 27: WritePs(kPsKeyHostInterface, 1); break;
    case 28: WritePs(kPsKeyBaud, BaudKeyValue(kResetBaud)); break;
    case 29: {
      // The reset has to leave at the old rate, before the port changes to the rate that state 28
      // stored in the module.
      SendBccmdCommand(kVarIdColdReset, nullptr, 0);
      e.Port->DfuSleep(10);
      if (!e.Port->SetDfuBaudRate(kResetBaud)) {
        if (s.ErrorCode == 0) s.ErrorCode = DfuErrResetBaud;
        AbortDfuSession();
        break;
      }
      s.Timer = kSyncWaitMs;
      break;
    }
    case 32:
      SendBccmdCommand(kVarIdWarmReset, nullptr, 0);
      e.Port->DfuSleep(2000);
      WriteRawBytes(e.Commands.StartCommand, 4);
      e.Port->DfuSleep(100);
      break;
    case 33:
      s.Timer = 0;
      WriteRawBytes(e.Commands.QueryCommand, 4);
      break;
    default: break;  // 1, 2, 17, 20 and the states entered without an action
  }
}

// Restores the port's rate and nothing else; the loop ends through the error code, which callers
// must set.
void AbortDfuSession() { Dfu().Port->SetDfuBaudRate(Dfu().Session.OrgBaudRate); }

}  // namespace bluetooth
