#pragma once
// The microcontroller's firmware requests, handed on by the frame intake on the receive thread:
// ModeCodes 0xA0 (the number of 128-byte blocks) and 0xA1 (block B, counted from 1) ask for the
// microcontroller's image on the card, 0xA4 (the length) and 0xA5 (n bytes from position P,
// counted from 1) for the Bluetooth module's. Each request searches the image's folder, opens the
// first file, answers with one write to "IRC1:" and closes the file again:
//   0xA0 → [A0, N high, N low]                      N = L / 128 rounded up
//   0xA1 → [A1, B high, B low, 128 bytes of block B] the last block's bytes past the file are zeros
//   0xA4 → [A4, 00, 00, L as 4 bytes, highest first]
//   0xA5 → [A5, the 4 position bytes as received, n, 00, 00, n bytes from P] past the file zeros
// FirmwareTotal (what the progress screen divides by) is N after a reply to 0xA0 or 0xA1, L / 220
// rounded up after 0xA4 and L after 0xA5.
//
// Refused, each without a reply and with a debug line (the microcontroller asks again): no image,
// block 0 or above N, an image whose block count does not fit the reply's 16 bits, a chunk length
// or position of 0, a content request for an empty image, a read that delivers fewer bytes than the
// file holds there, and a file of another name or length than the one the last 0xA0 (0xA4)
// answered for: a card swapped during a transfer must not mix two images. The next 0xA0 (0xA4)
// records the file afresh; a content request with no record yet records what it finds.

#include <cstdint>
#include <string>

#include "framework/shared_word.h"

namespace tuner {

inline constexpr std::uint32_t MCU_BLOCK_BYTES = 128;
inline constexpr std::uint32_t BT_CHUNK_BYTES = 220;
inline constexpr std::uint64_t MCU_IMAGE_MAX_BYTES = 0xFFFFull * MCU_BLOCK_BYTES;  // 8,388,480

// The file a transfer answered for.
struct TransferRecord {
  bool Recorded = false;
  std::u16string Name;
  std::uint64_t Length = 0;
};

struct FirmwareState {
  SharedWord<std::uint32_t> FirmwareTotal;  // read by the progress screen on the redraw thread
  TransferRecord McuImage;                  // receive thread only
  TransferRecord BtImage;
};

FirmwareState& Firmware();

void SendMcuFirmwareBlock();
void SendBtFirmwareChunk();

}  // namespace tuner
