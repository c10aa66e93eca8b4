/*
 * Answers the microcontroller's requests for the two firmware images on the card, at most one
 * reply per call. Both senders take the same path: check the current ModeCode, open the image,
 * bound its length, hold it against the TransferRecord, then build and write the reply. They take
 * no arguments, so the frame intake must have stored the ModeCode and the requested block or chunk
 * before it calls them. FirmwareTotal is set after the write, so a refused request leaves the
 * earlier total on the progress screen.
 */
#include "tuner/firmware_requests.h"

#include <array>
#include <optional>
#include <vector>

#include "framework/comm_link.h"
#include "framework/debug_out.h"
#include "platform/fs/upgrade_images.h"
#include "tuner/status_block.h"
#include "tuner/tuner_screens.h"

namespace tuner {
namespace {

constexpr std::uint8_t MODE_MCU_COUNT = 0xA0;
constexpr std::uint8_t MODE_MCU_BLOCK = 0xA1;
constexpr std::uint8_t MODE_BT_LENGTH = 0xA4;
constexpr std::uint8_t MODE_BT_CHUNK = 0xA5;
constexpr std::size_t BT_CHUNK_HEADER_BYTES = 8;

// Returns void so that a sender can log and leave in one statement, `return Refuse(...)`.
void Refuse(std::u16string_view routine, std::u16string_view why) {
  DebugOut(u"[Tuner] " + std::u16string(routine) + u": " + std::u16string(why) + u"; no reply\r\n");
}

std::u16string Number(std::uint64_t value) { return DebugNumber(static_cast<long long>(value)); }

// A request that starts a transfer records the file; one within a transfer must find the same file.
bool SameImage(TransferRecord& record, bool starts, const fs::FoundUpgradeImage& image, std::uint64_t length,
               std::u16string_view routine) {
  // A starting request replaces an existing record too. With mcu.bin of 1000 bytes recorded and
  // one of 1200 now on the card, 0xA1 is refused until a 0xA0 records 1200.
  if (starts || !record.Recorded) {
    record = {true, image.Name, length};
    return true;
  }
  if (record.Name == image.Name && record.Length == length) return true;
  Refuse(routine, u"the card's image is now " + image.Name + u" of " + Number(length) + u" bytes, not " +
                      record.Name + u" of " + Number(record.Length) + u" bytes as the transfer began");
  return false;
}

// Reads `count` bytes at `offset`: false when fewer came than the file holds there.
bool ReadExactly(fs::ReadOnlyFile& file, std::uint64_t offset, std::uint8_t* into, std::size_t count) {
  // Without a seek, so a chunk that lies wholly past the file's end succeeds and its zeros are
  // sent.
  if (count == 0) return true;
  // Compared as signed numbers, so a negative result fails just as a short count does.
  return file.SeekFromStart(offset) && file.Read(into, count) == static_cast<std::ptrdiff_t>(count);
}

}  // namespace

// The records must outlive a single request, because a transfer is spread over many calls of the
// senders.
FirmwareState& Firmware() {
  static FirmwareState state;
  return state;
}

void SendMcuFirmwareBlock() {
  constexpr std::u16string_view ROUTINE = u"SendMcuFirmwareBlock";
  const std::uint8_t mode = Screens().CurrentModeCode;
  if (mode != MODE_MCU_COUNT && mode != MODE_MCU_BLOCK) return;
  fs::ReadOnlyFile file;
  const std::optional<fs::FoundUpgradeImage> image = fs::OpenUpgradeImage(fs::UpgradeImage::Mcu, file);
  if (!image) return Refuse(ROUTINE, u"no image in \\Storage Card\\604@@MCU");
  const std::uint64_t length = file.Length();
  // Checked before SameImage, so an image that is too long is never recorded. One byte above the
  // limit would need 65536 blocks, whose low 16 bits read as 0.
  if (length > MCU_IMAGE_MAX_BYTES) {
    return Refuse(ROUTINE, image->Name + u" of " + Number(length) + u" bytes has more blocks than 65535");
  }
  if (!SameImage(Firmware().McuImage, mode == MODE_MCU_COUNT, *image, length, ROUTINE)) return;
  // 1000 bytes give (1000 + 127) / 128 = 8 blocks. An empty file gives 0, which 0xA0 reports and
  // which makes 0xA1 refuse every block number.
  const auto blocks = static_cast<std::uint32_t>((length + MCU_BLOCK_BYTES - 1) / MCU_BLOCK_BYTES);
  if (mode == MODE_MCU_COUNT) {
    const std::uint8_t reply[] = {MODE_MCU_COUNT, static_cast<std::uint8_t>(blocks >> 8),
                                  static_cast<std::uint8_t>(blocks)};
    WriteMcuCommand(reply);
    Firmware().FirmwareTotal = blocks;
    return;
  }
  const std::uint32_t block = Status().McuBlockRequest;
  // Keeps `block - 1` from wrapping and the offset below the length, on which the subtraction for
  // `count` relies.
  if (block == 0 || block > blocks) {
    return Refuse(ROUTINE, u"block " + Number(block) + u" of " + Number(blocks));
  }
  // Zeroed and of fixed size: a short last block is still sent as 131 bytes, padded without
  // further work.
  std::array<std::uint8_t, 3 + MCU_BLOCK_BYTES> reply{};
  reply[0] = MODE_MCU_BLOCK;
  reply[1] = static_cast<std::uint8_t>(block >> 8);
  reply[2] = static_cast<std::uint8_t>(block);
  const std::uint64_t offset = std::uint64_t{block - 1} * MCU_BLOCK_BYTES;
  // Block 8 of a 1000-byte image starts at 896, so 104 bytes are read and 24 zeros follow.
  const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(MCU_BLOCK_BYTES, length - offset));
  if (!ReadExactly(file, offset, reply.data() + 3, count)) {
    return Refuse(ROUTINE, u"block " + Number(block) + u" of " + image->Name + u" could not be read whole");
  }
  WriteMcuCommand(reply);
  Firmware().FirmwareTotal = blocks;
}

void SendBtFirmwareChunk() {
  constexpr std::u16string_view ROUTINE = u"SendBtFirmwareChunk";
  const std::uint8_t mode = Screens().CurrentModeCode;
  if (mode != MODE_BT_LENGTH && mode != MODE_BT_CHUNK) return;
  fs::ReadOnlyFile file;
  const std::optional<fs::FoundUpgradeImage> image = fs::OpenUpgradeImage(fs::UpgradeImage::Bluetooth, file);
  if (!image) return Refuse(ROUTINE, u"no image in \\Storage Card\\604@@BT");
  const std::uint64_t length = file.Length();
  if (length > 0xFFFFFFFFull) {
    return Refuse(ROUTINE, image->Name + u" of " + Number(length) + u" bytes is longer than 4 bytes can tell");
  }
  if (!SameImage(Firmware().BtImage, mode == MODE_BT_LENGTH, *image, length, ROUTINE)) return;
  if (mode == MODE_BT_LENGTH) {
    const auto l = static_cast<std::uint32_t>(length);
    // A length of 500 (0x1F4) goes out as A4 00 00 00 00 01 F4.
    const std::uint8_t reply[] = {MODE_BT_LENGTH,
                                  0x00,
                                  0x00,
                                  static_cast<std::uint8_t>(l >> 24),
                                  static_cast<std::uint8_t>(l >> 16),
                                  static_cast<std::uint8_t>(l >> 8),
                                  static_cast<std::uint8_t>(l)};
    WriteMcuCommand(reply);
    // 500 bytes give (500 + 219) / 220 = 3. The sum is formed in 64 bits, so a length close to the
    // 4-byte limit does not wrap.
    Firmware().FirmwareTotal = static_cast<std::uint32_t>((length + BT_CHUNK_BYTES - 1) / BT_CHUNK_BYTES);
    return;
  }
  const StatusBlock& status = Status();
  std::uint8_t positionBytes[4];
  std::uint32_t position = 0;
  // The bytes come highest first: 00 00 01 B9 is position 441. They are also kept as they came,
  // for the echo in the reply.
  for (int i = 0; i < 4; ++i) {
    positionBytes[i] = status.BtChunkRequest[i];
    position = position << 8 | positionBytes[i];
  }
  const std::uint8_t count = status.BtChunkRequest[4];
  if (count == 0) return Refuse(ROUTINE, u"a chunk of 0 bytes");
  if (position == 0) return Refuse(ROUTINE, u"position 0 (positions count from 1)");
  if (length == 0) return Refuse(ROUTINE, image->Name + u" is empty");
  // The count is one byte, so a reply has at most 8 + 255 bytes; the zero fill stands for whatever
  // the file cannot supply.
  std::vector<std::uint8_t> reply(BT_CHUNK_HEADER_BYTES + count, 0);
  reply[0] = MODE_BT_CHUNK;
  for (int i = 0; i < 4; ++i) reply[1 + i] = positionBytes[i];
  reply[5] = count;  // bytes 6 and 7 are reserved: zeros
  const std::uint64_t offset = position - 1u;
  // The first test keeps `length - offset` from wrapping. In a 500-byte image, position 441 with
  // 220 bytes has offset 440 and reads 60, leaving 160 zeros; position 501 reads nothing.
  const std::size_t inFile =
      offset >= length ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(count, length - offset));
  if (!ReadExactly(file, offset, reply.data() + BT_CHUNK_HEADER_BYTES, inFile)) {
    return Refuse(ROUTINE, u"position " + Number(position) + u" of " + image->Name + u" could not be read whole");
  }
  WriteMcuCommand(reply);
  Firmware().FirmwareTotal = static_cast<std::uint32_t>(length);
}

}  // namespace tuner
