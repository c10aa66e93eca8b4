/*
 * Keeps the calibrated areas as one byte image in the shared state, laid out exactly like the
 * file, so that loading and saving copy it whole. The count is in byte 0, and each record is a
 * phone's address followed by four little-endian numbers. Lookup and storing go by the
 * ConnectedAddress, which must be set before either, and the file must have been loaded before a
 * stored phone can be found.
 */
#include "bluetooth/mirror/hid_area_table.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "bluetooth/bt_state.h"
#include "bluetooth/module/module_port.h"
#include "framework/debug_out.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/file_ops.h"
#include "platform/fs/file_read.h"

namespace bluetooth {
namespace {

constexpr std::size_t COUNT_AT = 0, RECORDS_AT = 4;

std::uint8_t* Table() { return Bt().Calib.HidAreaTable; }
// With 28-byte records, record 0 starts at byte 4 and record 1 at byte 32; the eighth ends at 228,
// the size of the file.
std::uint8_t* Record(std::size_t i) { return Table() + RECORDS_AT + i * HID_AREA_RECORD_BYTES; }
std::size_t Count() { return std::min<std::size_t>(Table()[COUNT_AT], HID_AREA_RECORDS); }

// Put together byte by byte, so neither alignment nor the processor's byte order matters: FE FF FF
// FF gives -2.
std::int32_t ReadLe(const std::uint8_t* at) {
  return static_cast<std::int32_t>(std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
                                   std::uint32_t{at[3]} << 24);
}

void WriteLe(std::uint8_t* at, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

HidRect RectOf(const std::uint8_t* record) {
  const std::uint8_t* at = record + ADDRESS_CHARS;
  return {ReadLe(at), ReadLe(at + 4), ReadLe(at + 8), ReadLe(at + 12)};
}

void WriteRect(std::uint8_t* record, const HidRect& area) {
  std::uint8_t* at = record + ADDRESS_CHARS;
  WriteLe(at, area.Left);
  WriteLe(at + 4, area.Top);
  WriteLe(at + 8, area.Right);
  WriteLe(at + 12, area.Bottom);
}

}  // namespace

int LoadHidAreas() {
  std::memset(Table(), 0, HID_AREA_FILE_BYTES);
  // One byte more than the file's size, so that a longer file is told from a missing one.
  const auto bytes = fs::ReadWholeFile(HID_AREA_FILE, HID_AREA_FILE_BYTES + 1);
  if (!bytes || bytes->size() != HID_AREA_FILE_BYTES) {
    if (fs::Exists(HID_AREA_FILE)) {
      DebugOut(u"[BBT] BT_HIDAreaData.dat is not 228 bytes long: deleted\r\n");
      fs::RemoveFile(HID_AREA_FILE);
    }
    return 0;
  }
  std::memcpy(Table(), bytes->data(), HID_AREA_FILE_BYTES);
  if (Table()[COUNT_AT] > HID_AREA_RECORDS) {
    DebugOut(u"[BBT] BT_HIDAreaData.dat counts more than 8 phones: the first 8 are read\r\n");
    Table()[COUNT_AT] = HID_AREA_RECORDS;
  }
  return 1;
}

void SaveHidAreas() {
  if (!fs::ReplaceFileAtomically(HID_AREA_FILE, std::span<const std::uint8_t>(Table(), HID_AREA_FILE_BYTES))) {
    DebugOut(u"[BBT] BT_HIDAreaData.dat could not be written\r\n");
  }
}

int FindHidAreaRecord() {
  const char* address = Bt().Links.ConnectedAddress;
  for (std::size_t i = 0; i < Count(); ++i) {
    if (std::memcmp(Record(i), address, ADDRESS_CHARS) == 0) return static_cast<int>(i + 1);
  }
  return 0;
}

int SelectHidArea() {
  const int found = FindHidAreaRecord();
  // Without a record the HidArea stays as it was, and the caller has to choose one, as OnReplyHC
  // does with the full screen.
  if (found != 0) Bt().Mirror.HidArea = RectOf(Record(static_cast<std::size_t>(found - 1)));
  return found;
}

void StoreHidArea() {
  const HidRect& area = Bt().Mirror.HidArea;
  // A phone that already has a record is rewritten in place and does not move to the front.
  if (const int found = FindHidAreaRecord(); found != 0) {
    WriteRect(Record(static_cast<std::size_t>(found - 1)), area);
    SaveHidAreas();
    return;
  }
  const std::size_t count = Count();
  // At most 7 records move down: with 3 stored, all 3 move and the count becomes 4; with 8, the
  // last is overwritten and the count stays 8.
  const std::size_t kept = std::min(count, HID_AREA_RECORDS - 1);
  // The old and new places overlap, which memcpy does not allow.
  std::memmove(Record(1), Record(0), kept * HID_AREA_RECORD_BYTES);
  std::memcpy(Record(0), Bt().Links.ConnectedAddress, ADDRESS_CHARS);
  WriteRect(Record(0), area);
  Table()[COUNT_AT] = static_cast<std::uint8_t>(std::min(count + 1, HID_AREA_RECORDS));
  SaveHidAreas();
}

void SendHidAreaSize() {
  const HidRect& area = Bt().Mirror.HidArea;
  // Widened before subtracting, because the difference of two 32-bit edges may not fit in 32 bits.
  const std::int64_t width = std::int64_t{area.Right} - area.Left, height = std::int64_t{area.Bottom} - area.Top;
  SendModuleCommand("hh" + std::to_string(width) + "," + std::to_string(height) + "\r\n");
}

}  // namespace bluetooth
