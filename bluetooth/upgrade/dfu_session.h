#pragma once
// The module firmware upgrade engine: one run of a state machine that puts the module into its
// upgrade mode with three text commands and then talks to it over BCSP on three channels: link
// establishment (1), BCCMD (2: persistent-store writes and resets) and USB DFU 1.0 requests
// tunnelled on channel 12 (detach, download, status). The engine runs on the upgrade thread and
// reaches the port through the five operations of DfuPortOps; the bytes the module sends arrive in
// a 256-byte ring that the port's receive thread fills.
#include <atomic>
#include <cstdint>

namespace bluetooth {

// The port layer the engine uses (the upgrade port, or a test's stand-in).
struct DfuPortOps {
  virtual ~DfuPortOps() = default;
  virtual void DfuPutByte(std::uint8_t byte) = 0;
  virtual bool SetDfuBaudRate(std::uint32_t baud) = 0;
  virtual void DfuSleep(std::uint32_t ms) = 0;
  virtual std::uint32_t DfuTickCount() = 0;
  virtual void ReadImageChunk(std::uint8_t* destination, std::uint32_t count) = 0;
};

// The receive ring: the receive thread owns the write index, the run loop the read index. Full
// when the write index is one behind the read index; a byte that finds it full is dropped.
struct DfuRing {
  std::uint8_t bytes[256] = {};
  std::atomic<std::uint8_t> write{0};
  std::atomic<std::uint8_t> read{0};
  // Stores one byte for the run loop; false (and a debug line) when the ring is full.
  bool Put(std::uint8_t byte);
  void Clear() { write = 0, read = 0; }
};

inline constexpr std::uint32_t kDfuTxSize = 1080;
inline constexpr std::uint32_t kDfuSuffixBytes = 16;
inline constexpr std::uint32_t kDfuFrameBufferBytes = 64;
inline constexpr std::uint32_t kDfuTxPayloadBytes = 8 + 1092;  // setup packet and the largest block
inline constexpr std::uint32_t kBcspHeaderBytes = 4;
// An opened frame that has not closed within this many bytes is dropped: only a frame can fill
// the ring then, and a frame of the engine's 64-byte buffer is at most this long escaped.
inline constexpr std::uint32_t kDfuOpenFrameLimit = 130;

// BCSP channels.
inline constexpr std::uint8_t kChannelAck = 0, kChannelLink = 1, kChannelBccmd = 2, kChannelDfu = 12;

// USB DFU request types as the engine records them.
inline constexpr std::uint8_t kDfuDetach = 0, kDfuDnload = 1, kDfuGetStatus = 3, kDfuVendor7 = 7, kDfuVendor8 = 8,
                              kDfuVendor9 = 9;

// Events of the state machine.
inline constexpr std::uint16_t kEventNone = 0, kEventSync = 2, kEventConf = 3, kEventTimeout = 19, kEventError = 20,
                               kEventTextLine = 18;

// BCCMD
inline constexpr std::uint16_t kBccmdGetResp = 1, kBccmdSetReq = 2;
inline constexpr std::uint16_t kVarIdColdReset = 0x4002, kVarIdWarmReset = 0x4001, kVarIdPsSet = 0x7003;
inline constexpr std::uint16_t kPsKeyHostInterface = 0x03CD, kPsKeyDfuMode = 0x025D, kPsKeyBaud = 0x01BE;

// Error codes of a run (the session's error code; 0 success).
enum DfuErrorCode : std::uint16_t {
  DfuErrPsState = 1,
  DfuErrNoLink = 5,
  DfuErrNoLinkAfterSwitch = 6,
  DfuErrNoLinkAfterReset = 7,
  DfuErrDownloadBaud = 8,
  DfuErrResetBaud = 9,
  DfuErrBccmdStatus = 512,  // + status
  DfuErrBccmdType = 522,
  DfuErrPsTooLong = 523,
  DfuErrPsKey = 527,
  DfuErrBccmdPending = 528,
  DfuErrDnloadTimeout = 1092,
  DfuErrVendor7Timeout = 1365,
  DfuErrRequestType = 3074,
  DfuErrBlockSize = 3075,
  DfuErrStatus = 3104,  // + status word or GETSTATUS status
  DfuErrDeviceState = 3136,  // + device state
};

// The BCSP header as fields.
struct BcspHeader {
  std::uint8_t seq = 0;
  std::uint8_t ack = 0;
  bool crc = false;
  bool reliable = false;
  std::uint8_t channel = 0;
  std::uint16_t length = 0;
  std::uint8_t check = 0;
};

struct DfuSession {
  std::uint32_t ImageSize = 0;  // with the 16-byte suffix
  std::uint32_t BytesSent = 0;
  std::uint32_t PollTimeout = 0;
  std::uint32_t Timer = 0;  // 0 stopped, 1 expired, larger values the ms left
  std::uint32_t OrgBaudRate = 0;
  std::uint32_t HighSpeedBaudRate = 0;
  std::uint16_t BlockSize = 0;
  std::uint16_t BlockNumber = 0;
  std::uint16_t State = 0;
  std::uint16_t Event = 0;
  std::uint16_t ErrorCode = 0;
  std::uint16_t AdvErrCode = 0;
  std::uint16_t tx_size = 0;
  std::uint8_t RequestType = 0;
  std::uint8_t LinkPhase = 0;
  std::uint8_t CmdType = 0;
  DfuRing* Ring = nullptr;
};

// The three text commands of a command set, written as plain bytes outside BCSP.
struct DfuCommandSet {
  const char* StartCommand = "so\r\n";
  const char* QueryCommand = "qf\r\n";
  const char* DfuModeCommand = "du\r\n";
};

// Everything else the engine keeps for a run.
struct DfuEngine {
  DfuSession Session;
  DfuCommandSet Commands;
  DfuPortOps* Port = nullptr;
  std::uint16_t PendingBccmd = 0;  // 2 while a SETREQ waits for its reply
  std::uint8_t LastRxSeq = 7;      // the module's last accepted reliable sequence number
  std::uint32_t LastTimerTick = 0;
  std::uint8_t LastSeenWrite = 0;  // the ring's write index at the previous pass (the text-line check)
  BcspHeader Tx;
  BcspHeader Rx;
  std::uint8_t* TxPacket = nullptr;     // 4 + kDfuTxPayloadBytes
  std::uint8_t* AckPacket = nullptr;    // 4
  std::uint8_t* FrameBuffer = nullptr;  // kDfuFrameBufferBytes
  std::uint32_t FrameLength = 0;        // decoded bytes in FrameBuffer
};

DfuEngine& Dfu();

// The command sets by CmdType; only 0 exists. 1.
int SelectDfuCommandSet(std::uint8_t cmdType);

void BindDfuBuffers(DfuRing* ring, std::uint8_t* frameBuffer, std::uint8_t* txPacket, std::uint8_t* ackPacket);
void StartDfuSession(std::uint32_t imageSize, std::uint32_t orgBaud, std::uint32_t highBaud, std::uint16_t txSize,
                     std::uint8_t cmdType);
// Drives the run to its end; the session's error code (0 success).
std::uint16_t RunDfuSession();
void StepDfuStateMachine();
void RunDfuStateAction();
void AbortDfuSession();

// BCSP and BCCMD senders.
void SendBcspPacket(std::uint8_t* packet, bool resend);
void BuildBcspHeader(std::uint8_t* packet);
void SlipWritePacket(const std::uint8_t* packet);
void SendBcspAck(std::uint8_t ack);
void SendSyncResponse();
void SendConfResponse();
void FillBccmdHeader(std::uint16_t type, std::uint16_t words, std::uint16_t varid);
void SendReliableBccmd(std::uint16_t bytes, std::uint32_t replyTimeout);
void SendBccmdCommand(std::uint16_t varid, const std::uint16_t* words, std::uint16_t count);
void SendPsSet(std::uint16_t key, const std::uint16_t* words, std::uint16_t count);
void SendDfuRequest(std::uint8_t requestType);
void WriteRawBytes(const void* bytes, std::uint32_t count);

// Reply handlers. DecodeBcspFrame decodes the frame between the opening 0xC0 at `start` and the
// closing one at `end` (ring positions) into the frame buffer: true when it is accepted.
bool DecodeBcspFrame(const DfuRing& ring, std::uint8_t start, std::uint8_t end);
void HandleBcspPacket();
void HandleBccmdResponse(const std::uint8_t* payload, std::uint32_t length);
void HandlePsResponse(std::uint16_t key);
void HandleDfuResponse(const std::uint8_t* payload, std::uint32_t length);
void UpdateDfuTimer(std::uint32_t now);

// Takes at most one frame from the ring (bytes before the first 0xC0 are consumed at once, an
// opened frame that has not closed within kDfuOpenFrameLimit bytes dropped); true when a whole
// frame was taken, accepted or not.
bool TakeDfuFrame();

// True when the state machine takes `event` in `state` (it moves the state or acts).
bool DfuEventMovesState(std::uint16_t state, std::uint16_t event);

// The value persistent-store key 0x01BE takes for a baud rate.
std::uint16_t BaudKeyValue(std::uint32_t baud);

}  // namespace bluetooth
