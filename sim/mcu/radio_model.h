#pragma once
// The microcontroller's radio: a station list per band (frequency, PS name, programme type), the
// band, the frequency it plays, the preset it recalled last and the six presets of each preset
// group. The radio's commands tune, step, seek, recall and store, and each answers with the radio
// frame (ModeCode 0x20) a unit sends: the frequency, the band, the preset number, the region code,
// and for a station with a PS name its name and programme type in RadioMode 6, the names of the
// presets of bands 1 and 2, and the marks of Tuner's FunctionDrawer (radio_functions.h). The
// programme-type key [02 24] opens the programme-type list (RadioMode 7); a row chosen there,
// [11 n] (rows counted from 1), makes the radio look for programme type n and show it
// (RadioMode 15) until the next tuning command.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "sim/mcu/frame_record.h"
#include "sim/mcu/radio_functions.h"

namespace sim::mcu {

inline constexpr std::uint8_t kRadioMode = 0x20;
inline constexpr std::uint8_t kRadioModeStationName = 6;
inline constexpr std::uint8_t kRadioModePtyList = 7;
inline constexpr std::uint8_t kRadioModePtySearch = 15;

struct RadioStation {
  std::uint16_t frequency;  // FM in 10 kHz, AM in kHz
  std::string_view psName;  // at most 8 characters; empty: no RDS
  std::uint8_t ptyCode;
};

// The stations on FM (bands 1..3) and AM (bands 4 and 5), lowest first.
std::span<const RadioStation> FmStations();
std::span<const RadioStation> AmStations();

class RadioModel {
 public:
  // FM1 at the first FM station, region 1 (Europe: FM in 100 kHz, AM in 9 kHz steps shown as kHz).
  RadioModel();

  // The radio frame after a command of the radio; empty for any other command.
  std::optional<Record> AnswerTo(std::span<const std::uint8_t> command);
  Record Frame() const;

  // A switch of the radio, by name: "pty-key" sets frame byte 11 bit 1 (the PTY key counts; the
  // drawer's longer list, which [02 23] flips). False for a name it does not know.
  bool SetSwitch(std::string_view name, bool on);

  std::uint16_t frequency() const { return frequency_; }
  std::uint8_t band() const { return band_; }

 private:
  bool Fm() const { return band_ < 4; }
  std::span<const RadioStation> Stations() const { return Fm() ? FmStations() : AmStations(); }
  const RadioStation* StationAt(std::uint16_t frequency) const;
  std::uint16_t Clamped(int frequency) const;
  std::array<std::uint16_t, 6>& PresetsOfBand();
  void Seek(int direction);

  std::uint8_t band_ = 1;
  std::uint8_t region_ = 1;
  std::uint16_t frequency_;
  std::uint8_t preset_ = 0;
  std::uint8_t listMode_ = 0;  // 0, or the PTY list's or the search's RadioMode
  std::uint8_t searchedPty_ = 0;
  std::array<std::array<std::uint16_t, 6>, 3> presets_{};  // groups: bands 1 and 4, 2 and 5, 3
  RadioFunctions functions_;  // the drawer's marks
};

}  // namespace sim::mcu
