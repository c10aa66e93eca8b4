#pragma once
// BlueTooth's inputs from outside it, read from any bytes as a run of pieces, each led by a byte:
//   0x00-0x7F  the module's bytes: a piece of (lead & 3) x 256 + the next byte bytes (0..1023, the
//              most the receive thread reads at once), through ParseModuleData (the receive ring,
//              the reply framing and the reply handlers);
//   0x80-0xBF  a frame (a length byte and that many bytes of the McuStateRecord from byte 0) taken
//              as the receive thread takes it, then the window's frame poll and one paint;
//   0xC0-0xFF  the window timer (lead & 0x3F) firing, as the replies and frames arm them.
// The same module bytes also go through a framer of their own whose every reply is checked against
// what the framing promises (an abort otherwise): a line ends with CR LF, an "AR" frame is its
// stated length N > 0 plus 6, an "H#" message its stated length plus 6 ending with CR LF, a "QA"
// reply 10 bytes, none longer than the reply buffer. BlueTooth runs with the sample skin on a unit
// of the caller's, with no module attached and the caller's jumping program_fuzz::MovedClock, since
// its sleeps (the handshake's, the fades', the upgrade run's card search) wait for no other thread.
// Shared by the fuzz target and the test that replays its inputs.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "bluetooth/bluetooth_shell.h"
#include "bluetooth/bt_state.h"
#include "bluetooth/bt_timers.h"
#include "bluetooth/init_app.h"
#include "bluetooth/module/parse_module_data.h"
#include "bluetooth/module/recv_ring.h"
#include "bluetooth/module/reply_framing.h"
#include "bluetooth/program_frame.h"
#include "bluetooth/upgrade/dfu_thread.h"
#include "framework/comm_link.h"
#include "framework/fuzz/program_inputs.h"
#include "framework/placeholder_screen.h"
#include "framework/receive_frame_thread.h"
#include "platform/pixbase/surfaces.h"

namespace bluetooth_fuzz {

// Aborts unless `reply` is framed as the module's framing promises.
inline void CheckReply(std::span<const std::uint8_t> reply, void*) {
  const std::size_t size = reply.size();
  if (size < 2 || size > bluetooth::REPLY_LINE_BYTES) std::abort();
  const bool endsWithCrLf = reply[size - 2] == 0x0D && reply[size - 1] == 0x0A;
  if (reply[0] == 'A' && reply[1] == 'R') {
    if (size < 4) std::abort();
    const std::size_t stated = std::size_t{reply[2]} << 8 | reply[3];
    if (stated == 0 || size != stated + 6) std::abort();
    return;
  }
  if (reply[0] == 'H' && reply[1] == '#') {
    if (size < 6 || size != std::size_t{reply[3]} + 6) std::abort();
  } else if (reply[0] == 'Q' && reply[1] == 'A') {
    if (size != 10) std::abort();
  }
  if (!endsWithCrLf) std::abort();
}

// BlueTooth as its start-up leaves it, with the sample skin's files (in `skinFolder`) linked into
// the unit's skin folder, "CommMapFile" mapped and the display started.
inline void SetUpBluetooth(const std::string& skinFolder) {
  program_fuzz::UseSampleSkin(skinFolder);
  program_fuzz::MapImageMap();
  CommLink().CommMap = reinterpret_cast<CommMapFile*>(pixbase::CommMap());
  UseProgramShell(bluetooth::BLUETOOTH_SHELL);
  bluetooth::ResetBtState();
  bluetooth::AllocateRecvRing();
  bluetooth::InitApp();
  DD_Init(0);
}

// A frame as the launcher hands it over: in "CommMapFile", with BlueTooth registered in front for
// its ModeCode, and as the receive thread's last frame.
inline void TakeFrame(const McuStateRecord& frame) {
  program_fuzz::PutFrameInFront(frame, bluetooth::BLUETOOTH_SHELL.Index);
  Received().Frame = frame;
  bluetooth::OnFrame(frame);
  bluetooth::FramePoll();
  bluetooth::PaintCurrentScreen();
}

inline void ReadBluetoothInputs(std::span<const std::uint8_t> bytes) {
  bluetooth::ResetBtState();
  ResetPlaceholder();
  bluetooth::InitRecvRing(*bluetooth::ProgramRecvRing());
  bluetooth::ModuleReplyFramer() = bluetooth::ReplyFramer{};
  bluetooth::ReplyFramer checked;
  bluetooth::OnShow(SystemConfig{});
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::uint8_t lead = bytes[at++];
    if (lead < 0x80) {
      if (at >= bytes.size()) break;
      const std::size_t stated = std::size_t{lead & 3u} << 8 | bytes[at++];
      const std::size_t length = std::min(stated, bytes.size() - at);
      const std::span<const std::uint8_t> piece = bytes.subspan(at, length);
      at += length;
      // The receive thread's copy of what it read.
      const std::vector<std::uint8_t> read(piece.begin(), piece.end());
      bluetooth::ParseModuleData(0, read.data(), static_cast<std::uint32_t>(read.size()));
      for (const std::uint8_t byte : piece) {
        checked.Take(byte, CheckReply, nullptr);
        if (checked.Length() >= bluetooth::REPLY_LINE_BYTES) std::abort();
      }
      if (bluetooth::ModuleReplyFramer().Length() >= bluetooth::REPLY_LINE_BYTES) std::abort();
    } else if (lead < 0xC0) {
      if (at >= bytes.size()) break;
      const std::size_t frameBytes = std::min<std::size_t>(std::size_t{bytes[at]} + 1, bytes.size() - at);
      program_fuzz::ForEachFrame(bytes.subspan(at, frameBytes), 0, 1, TakeFrame);
      at += frameBytes;
    } else {
      bluetooth::OnTimerMessage(lead & 0x3Fu);
      bluetooth::PaintCurrentScreen();
    }
  }
  // An upgrade run that the inputs started (the upgrade screen's first paint, the retry timer) reads
  // the state the next input resets: it ends with its input. With no image on the unit it ends after
  // its card search.
  bluetooth::JoinDfuThread();
}

}  // namespace bluetooth_fuzz
