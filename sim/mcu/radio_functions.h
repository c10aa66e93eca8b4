#pragma once
// The radio's functions behind Tuner's FunctionDrawer, as this simulator models them: the marks of
// the drawer follow the commands that set them. [02 21] and [02 20] set and clear frame byte 11
// bit 4 (the two options beside item 3), [02 23] flips byte 11 bit 1 (the longer list), [02 3D]
// flips byte 117 bit 0 (the last item's mark). The drawer's other commands change nothing here.
#include <cstddef>
#include <cstdint>
#include <span>

namespace sim::mcu {

inline constexpr std::size_t kIndicatorByte = 11;
inline constexpr std::size_t kRadioOptionByte = 117;

class RadioFunctions {
 public:
  // Whether the command is one of these (the radio then answers with its frame).
  bool AnswerTo(std::uint8_t code);
  // Writes the bits into a radio frame.
  void Fill(std::span<std::uint8_t> record) const;

  // Sets or clears byte 11 bit 1, which also lets Tuner's PTY key count (the `set pty-key` switch).
  void SetLongerList(bool on);

  std::uint8_t indicators() const { return indicators_; }
  std::uint8_t option() const { return option_; }

 private:
  std::uint8_t indicators_ = 0;  // frame byte 11: bit 1 the longer list, bit 4 the option
  std::uint8_t option_ = 0;      // frame byte 117: bit 0
};

}  // namespace sim::mcu
