#pragma once
// The mirror box's inputs from outside BlueTooth, for its fuzz targets and the test that replays
// their inputs: any bytes as what the module sends (box messages among the replies, upload frames
// that fill and end a transfer, written to the unit's file), and any bytes as the stored
// "BT_HIDAreaData.dat", read and then used as a connection and a calibration use it. Each input
// starts from a fresh program state; the module port is closed, so what the program would write
// goes nowhere.
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>

#include "bluetooth/bt_state.h"
#include "bluetooth/mirror/hid_area_table.h"
#include "bluetooth/module/parse_module_data.h"
#include "bluetooth/module/recv_ring.h"
#include "platform/fs/fuzz/input_file.h"

namespace bluetooth::fuzz {

// The module's bytes in chunks as the receive thread hands them over (at most a ring's worth).
inline void ReadModuleBytes(std::span<const std::uint8_t> bytes) {
  ResetBtState();
  // On BlueTooth's own screen a confirmed file tells the microcontroller nothing (and waits not).
  Bt().CurrentModeCode = 0x50;
  if (!ProgramRecvRing()) AllocateRecvRing();
  ModuleReplyFramer() = ReplyFramer();
  constexpr std::size_t kChunk = 700;
  for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
    const std::size_t n = std::min(kChunk, bytes.size() - at);
    ParseModuleData(0, bytes.data() + at, static_cast<std::uint32_t>(n));
  }
}

// The bytes as the stored file, read at start-up, then a phone's area looked up and stored.
inline void ReadHidAreaFile(std::span<const std::uint8_t> bytes) {
  ResetBtState();
  fs::fuzz::PutInputAsUnitFile(HID_AREA_FILE, bytes);
  LoadHidAreas();
  const std::size_t take = std::min<std::size_t>(bytes.size(), ADDRESS_CHARS);
  std::memcpy(Bt().Links.ConnectedAddress, bytes.data(), take);
  SelectHidArea();
  StoreHidArea();
}

}  // namespace bluetooth::fuzz
