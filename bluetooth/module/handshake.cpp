/*
 * Brings the module from its first answer to a configured state, one command per reply. Each
 * handler sends the next command and then calls NextStep, which records in InitStep the command
 * now waiting for its answer and restarts the one-second timer. RepeatHandshakeStep resends by
 * that number, so the numbers in the handlers and in its switch must stay in step. InitStep 0
 * means that no step is waiting.
 */
#include "bluetooth/module/handshake.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "bluetooth/bt_state.h"
#include "bluetooth/bt_timers.h"
#include "bluetooth/launcher_notices.h"
#include "framework/bt_pairing_pin.h"
#include "framework/comm_link.h"
#include "framework/debug_out.h"
#include "platform/kernel/clock.h"

namespace bluetooth {
namespace {

constexpr std::uint32_t HANDSHAKE_STEP_MS = 1000;
constexpr std::uint32_t HANDSHAKE_START_MS = 2000;
constexpr std::uint32_t MODULE_RESET_MS = 2000;
constexpr std::size_t VERSION_UNITS = 12;

// Killing and setting the timer gives the new command a full second before it is repeated.
void NextStep(std::uint32_t step) {
  KillBtTimer(TIMER_HANDSHAKE_STEP);
  SetBtTimer(TIMER_HANDSHAKE_STEP, HANDSHAKE_STEP_MS);
  Bt().InitStep = step;
}

// The option bits from the SystemConfig the launcher published.
void TakeOptionBits() {
  BtState& bt = Bt();
  // Without the shared map bt.Config keeps its contents, and the two option bits come from those.
  if (const CommMapFile* map = CommLink().CommMap) {
    std::memcpy(&bt.Config, &map->PublishedConfig, SYSTEM_CONFIG_PROGRAM_COPY_BYTES);
  }
  bt.OptionBit26 = (bt.Config.FlagWord & SYSFLAG_BT_AUTO_RECONNECT) != 0;
  bt.OptionBit27 = (bt.Config.FlagWord & SYSFLAG_BT_SS_OPTION) != 0;
}

// The length counts too: "123" and "12345" both fail.
bool AllDigits(const std::u16string& text) {
  return text.size() == 4 && std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

void SendDeviceName() { SendModuleCommand("snQLM604\r\n"); }

void SendModuleOptions() {
  // With OptionBit27 set the line is "ss1101", otherwise "ss0101".
  const std::string line = std::string("ss") + (Bt().OptionBit27 ? "1" : "0") + "101\r\n";
  SendModuleCommand(line);
}

void SendPairingPin() {
  std::u16string pin = ReadBtPairingPin();
  if (!AllDigits(pin)) {
    DebugOut(u"[BBT] the pairing PIN is not four digits: sp2947 is sent\r\n");
    pin = u"2947";
  }
  std::string line = "sp";
  // The narrowing loses nothing, since only ASCII digits get this far.
  for (const char16_t c : pin) line += static_cast<char>(c);
  SendModuleCommand(line + "\r\n");
}

void StartHandshake() {
  // The repeat timer is armed before the line goes out: the module's SO is handled on the link's
  // thread, and one that comes at once must find the timer there to kill.
  SetBtTimer(TIMER_START_HANDSHAKE, HANDSHAKE_START_MS);
  SendModuleCommand("so\r\n");
}

void OnReplySO(ReplyBytes) {
  SendDeviceName();
  // SO has arrived, so the repeated "so" ends and the step timer takes over.
  KillBtTimer(TIMER_START_HANDSHAKE);
  NextStep(1);
}

void OnReplySN(ReplyBytes) {
  SendModuleCommand("sv1\r\n");
  NextStep(2);
}

void OnReplySV(ReplyBytes) {
  SendPairingPin();
  NextStep(3);
}

void OnReplySP(ReplyBytes) {
  kernel::Sleep(20);  // the module takes its PIN before the next command
  SendModuleCommand("qf\r\n");
  NextStep(4);
}

void OnReplySF(ReplyBytes line) {
  BtState& bt = Bt();
  std::memset(bt.ModuleVersion, 0, sizeof bt.ModuleVersion);
  std::memset(bt.ModuleVersionNarrow, 0, sizeof bt.ModuleVersionNarrow);
  // Copies from behind the two reply letters up to the CR, or 12 characters at most; "SF1.2" gives
  // "1.2". Both copies were cleared first, so no tail of a longer old version remains.
  for (std::size_t i = 2, n = 0; i < line.size() && line[i] != 0x0D && n < VERSION_UNITS; ++i, ++n) {
    bt.ModuleVersion[n] = line[i];
    bt.ModuleVersionNarrow[n] = static_cast<char>(line[i]);
  }
  SendModuleVersionReport();
  SendModuleCommand("qa\r\n");
  NextStep(5);
}

void OnReplyQA(ReplyBytes line) {
  BtState& bt = Bt();
  std::memset(bt.Status.LocalAddress, 0, sizeof bt.Status.LocalAddress);
  std::memcpy(bt.Status.LocalAddress, line.data() + 2, sizeof bt.Status.LocalAddress);  // framed as 10 bytes
  PostLauncherNotice(0x09, 6, std::span<const std::uint8_t>(bt.Status.LocalAddress, 6));
  TakeOptionBits();
  SendModuleOptions();
  NextStep(6);
}

void OnReplySS(ReplyBytes) {
  KillBtTimer(TIMER_HANDSHAKE_STEP);
  // Step 0 matches no case in RepeatHandshakeStep, so a late timer message sends nothing.
  Bt().InitStep = 0;
}

std::uint32_t PayloadNumber(ReplyBytes payload) {
  std::uint64_t value = 0;
  for (const std::uint8_t c : payload) {
    if (c < '0' || c > '9') break;
    // The 64-bit value is capped after each digit, so the next multiplication by 10 cannot
    // overflow. "12" and CR give 12; a payload without a leading digit gives 0.
    value = std::min<std::uint64_t>(value * 10 + (c - '0'), std::numeric_limits<std::uint32_t>::max());
  }
  return static_cast<std::uint32_t>(value);
}

void OnReplyPFree(ReplyBytes line) {
  static constexpr std::string_view kFree = "PFree:";
  static constexpr std::string_view kDown = "PFreeD";
  const std::string_view text(reinterpret_cast<const char*>(line.data()), line.size());
  if (text.starts_with(kDown)) {
    SetBtTimer(TIMER_MODULE_RESET, MODULE_RESET_MS);
    return;
  }
  if (!text.starts_with(kFree)) return;
  const BtState& bt = Bt();
  const std::uint32_t n = PayloadNumber(line.subspan(kFree.size()));
  // "dr" goes out only at 20 or less and while the hands-free, music and HID links are all down.
  if (n <= 20 && !(bt.Status.HfState & 1) && !(bt.MusicLinkState & 1) && !bt.HidLinkUp) SendModuleCommand("dr\r\n");
}

void RepeatHandshakeStep() {
  switch (Bt().InitStep) {
    case 1: SendDeviceName(); break;
    case 2: SendModuleCommand("sv1\r\n"); break;
    case 3: SendPairingPin(); break;
    case 4: SendModuleCommand("qf\r\n"); break;
    case 5: SendModuleCommand("qa\r\n"); break;
    case 6:
      // The bits are read again on each repeat, so a configuration published in the meantime is
      // used.
      TakeOptionBits();
      SendModuleOptions();
      break;
    default: break;
  }
}

void OnModuleResetTimer() {
  KillBtTimer(TIMER_MODULE_RESET);
  StartHandshake();
  BtState& bt = Bt();
  // The handshake restarts on every module reset, but the launcher hears of the lost HID link only
  // while this flag is clear.
  if (bt.HidDownReported) return;
  bt.HidDownReported = 1;
  bt.HidLinkUp = 0;
  PostLauncherNotice(0x05, 0);
}

}  // namespace bluetooth
