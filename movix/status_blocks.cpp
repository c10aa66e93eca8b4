/*
 * Takes over from a received frame the bytes that its form names, each to the same index in the
 * status block. RangesOf picks the form's table and CopyStatusBlock walks it, bounded by the
 * frame's own length. Bytes outside the table or the frame keep their earlier values in the block.
 */
#include "movix/status_blocks.h"

#include <initializer_list>
#include <span>
#include <string>

#include "framework/debug_out.h"
#include "platform/fs/utf.h"

namespace movix {
namespace {

// Both ends are included, so {0x1E, 0x1E} is one byte.
struct Range {
  std::uint8_t first;
  std::uint8_t last;
};

// Fields 1 to 20 of every form: frame bytes 2 to 0x16.
constexpr Range kHead = {0x02, 0x16};

// The ranges have to ascend, because the needed length is taken from the last one: 0x6A makes it
// 107 bytes.
constexpr Range kMedia[] = {kHead,        {0x19, 0x1C}, {0x1E, 0x1E}, {0x20, 0x20}, {0x23, 0x23},
                            {0x25, 0x25}, {0x2A, 0x2A}, {0x40, 0x63}, {0x65, 0x6A}};
// The iPod's form leaves frame byte 0x1A and the DVD language bytes.
constexpr Range kIpod[] = {kHead,        {0x19, 0x19}, {0x1B, 0x1C}, {0x1E, 0x1E}, {0x20, 0x20},
                           {0x23, 0x23}, {0x25, 0x25}, {0x2A, 0x2A}, {0x40, 0x63}};
constexpr Range kMirror[] = {kHead,        {0x19, 0x19}, {0x1B, 0x1C}, {0x1E, 0x1E},
                             {0x20, 0x20}, {0x23, 0x23}, {0x2A, 0x2A}, {0x40, 0x40}};
constexpr Range kAuxInput[] = {kHead,        {0x19, 0x19}, {0x1B, 0x1C}, {0x1E, 0x1E}, {0x20, 0x20},
                               {0x23, 0x23}, {0x25, 0x25}, {0x2A, 0x2A}};
constexpr Range kCamera[] = {kHead, {0x1E, 0x1E}};
constexpr Range kTouchVideo[] = {kHead};

// Kept out of kAuxInput, whose loop would store the byte before it could be compared with the old
// one.
constexpr std::size_t kSubInputByte = 0x40;

std::span<const Range> RangesOf(CopyForm form) {
  switch (form) {
    case CopyForm::Media:
      return kMedia;
    case CopyForm::Ipod:
      return kIpod;
    case CopyForm::Mirror:
      return kMirror;
    case CopyForm::AuxInput:
      return kAuxInput;
    case CopyForm::Camera:
      return kCamera;
    case CopyForm::TouchVideo:
      return kTouchVideo;
  }
  return {};
}

}  // namespace

void CopyStatusBlock(CopyForm form, const McuStateRecord& frame, StatusBlock& block) {
  // A LengthMinusOne of 0x16 means 23 bytes, just enough for kHead.
  const std::size_t length = std::size_t{frame.LengthMinusOne} + 1;
  std::size_t needed = 0;
  for (const Range& range : RangesOf(form)) {
    for (std::size_t n = range.first; n <= range.last; ++n) {
      if (n < length) block[n] = frame[n];
    }
    needed = range.last + std::size_t{1};
  }
  if (form == CopyForm::AuxInput) {
    // The sub-input lies beyond the table's last byte, 0x2A, so the needed length rises to 65.
    needed = kSubInputByte + 1;
    // The sub-input: a new one starts its counting over.
    if (kSubInputByte < length && frame[kSubInputByte] != block[kSubInputByte]) {
      block[kSubInputByte] = frame[kSubInputByte];
      Movix().NoSignalCount = 0;
    }
  }
  if (length < needed) {
    DebugOut(u"[Movix] a frame of ModeCode " + DebugNumber(frame.ModeCode) + u" has " + DebugNumber(length) +
             u" bytes, its fields need " + DebugNumber(needed) + u": only those inside it are taken\r\n");
  }
}

}  // namespace movix
