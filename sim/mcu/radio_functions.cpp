/*
 * Holds the drawer's marks as two bytes that AnswerTo changes and Fill copies into a frame.
 * Setting and clearing the option can be repeated without effect, while the other two codes flip
 * their bit each time.
 */
#include "sim/mcu/radio_functions.h"

namespace sim::mcu {
namespace {

constexpr std::uint8_t kLongerList = 0x02, kOption = 0x10, kLastMark = 0x01;

}  // namespace

bool RadioFunctions::AnswerTo(std::uint8_t code) {
  switch (code) {
    case 0x21: indicators_ |= kOption; return true;
    case 0x20: indicators_ &= static_cast<std::uint8_t>(~kOption); return true;
    case 0x23: indicators_ ^= kLongerList; return true;
    case 0x3D: option_ ^= kLastMark; return true;
    default: return false;
  }
}

void RadioFunctions::SetLongerList(bool on) {
  indicators_ = static_cast<std::uint8_t>(on ? indicators_ | kLongerList : indicators_ & ~kLongerList);
}

// Replaces both bytes whole, and leaves out one that lies beyond the record's end.
void RadioFunctions::Fill(std::span<std::uint8_t> record) const {
  if (record.size() > kIndicatorByte) record[kIndicatorByte] = indicators_;
  if (record.size() > kRadioOptionByte) record[kRadioOptionByte] = option_;
}

}  // namespace sim::mcu
