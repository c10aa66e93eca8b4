/*
 * Keeps one tuning state and turns each accepted command into a change of it, followed by a whole
 * frame built anew. AnswerTo sorts commands by length and first byte, tunes through Clamped, Seek
 * or the presets, and passes the codes left over to functions_; a refused command returns empty
 * and leaves the state as it was. Frame only reads the state, so repeated calls without a change
 * between them give equal bytes.
 */
#include "sim/mcu/radio_model.h"

#include <algorithm>
#include <vector>

namespace sim::mcu {
namespace {

// Keep both lists in ascending frequency, because Seek takes the first match from either end. The
// constructor also reads six FM entries.
constexpr RadioStation kFmStations[] = {
    {8790, "CLASSIC", 14}, {9410, "JAZZ", 24},    {9810, "RADIO 1", 10},
    {9910, "NEWS 24", 1},  {10110, "", 0},        {10530, "ROCK FM", 11},
};
constexpr RadioStation kAmStations[] = {{594, "", 0}, {999, "", 0}, {1440, "", 0}};

constexpr int kFmLow = 8750, kFmHigh = 10800, kAmLow = 522, kAmHigh = 1620;
constexpr std::size_t kRecordBytes = 221;  // up to the last byte of preset name 11, byte 220

// Bytes of the record.
constexpr std::size_t kClockHour = 7, kVolume = 9, kRegion = 21, kBanner = 22, kCodePage = 31, kRadioModeByte = 64,
                      kBandByte = 66, kFrequencyHigh = 67, kPresetByte = 69, kPtyByte = 71, kPsName = 72,
                      kPresetTable = 80, kPresetNames = 125, kNameBytes = 8;
constexpr std::uint8_t kPtyKey = 0x24, kPtyRowCommand = 0x11, kLastPtyRow = 31;  // rows 1..31: programme types 1..31

// Any band not tested here, such as 1 or 4, falls to group 0, so the index stays within the three
// groups.
std::size_t GroupOf(std::uint8_t band) { return band == 3 ? 2 : band == 2 || band == 5 ? 1 : 0; }

}  // namespace

std::span<const RadioStation> FmStations() { return kFmStations; }
std::span<const RadioStation> AmStations() { return kAmStations; }

RadioModel::RadioModel() : frequency_(kFmStations[2].frequency) {
  // Group 0 gets the FM stations in order, group 1 the same in reverse, and group 2 an even grid:
  // 8750, 8950, up to 9750.
  for (std::size_t i = 0; i < 6; ++i) {
    presets_[0][i] = kFmStations[i].frequency;
    presets_[1][i] = kFmStations[5 - i].frequency;
    presets_[2][i] = static_cast<std::uint16_t>(kFmLow + 200 * i);
  }
}

// Only an exact frequency matches: 9810 finds RADIO 1, 9820 finds nothing. A station found may
// still have an empty name.
const RadioStation* RadioModel::StationAt(std::uint16_t frequency) const {
  for (const RadioStation& station : Stations()) {
    if (station.frequency == frequency) return &station;
  }
  return nullptr;
}

// Takes an int so that a sum outside the band is limited before it is narrowed. Stepping down from
// 8750 gives 8740 and so stays at 8750.
std::uint16_t RadioModel::Clamped(int frequency) const {
  return static_cast<std::uint16_t>(Fm() ? std::clamp(frequency, kFmLow, kFmHigh) : std::clamp(frequency, kAmLow, kAmHigh));
}

std::array<std::uint16_t, 6>& RadioModel::PresetsOfBand() { return presets_[GroupOf(band_)]; }

// Moves to the nearest station strictly beyond the current frequency and wraps at the end of the
// list: up from 9810 gives 9910, up from 10530 gives 8790.
void RadioModel::Seek(int direction) {
  const std::span<const RadioStation> stations = Stations();
  if (direction > 0) {
    const auto next = std::ranges::find_if(stations, [&](const RadioStation& s) { return s.frequency > frequency_; });
    frequency_ = next != stations.end() ? next->frequency : stations.front().frequency;
  } else {
    const auto below = std::ranges::find_if(stations.rbegin(), stations.rend(),
                                            [&](const RadioStation& s) { return s.frequency < frequency_; });
    frequency_ = below != stations.rend() ? below->frequency : stations.back().frequency;
  }
}

std::optional<Record> RadioModel::AnswerTo(std::span<const std::uint8_t> command) {
  if (command.size() == 2 && command[0] == kPtyRowCommand) {
    // A row outside 1..31 is refused before the list mode changes, so an open list stays open.
    if (command[1] < 1 || command[1] > kLastPtyRow) return std::nullopt;
    listMode_ = kRadioModePtySearch;
    searchedPty_ = command[1];
    return Frame();
  }
  if (command.size() == 2 && command[0] == 0x02 && command[1] == kPtyKey) {
    // The key closes the list only when the list itself is showing; during a search it goes back
    // to the list.
    listMode_ = listMode_ == kRadioModePtyList ? 0 : kRadioModePtyList;
    return Frame();
  }
  const int step = Fm() ? 10 : (region_ == 1 || region_ == 2 ? 10 : 9);
  if (command.size() == 3 && command[0] == 0x12) {
    // The frequency comes high byte first: 0x26 0x52 is 9810.
    frequency_ = Clamped(command[1] << 8 | command[2]);
    preset_ = 0;
    return Frame();
  }
  if (command.size() != 2 || command[0] != 0x02) return std::nullopt;
  const std::uint8_t code = command[1];
  if (code == 0x01 || code == 0x02) {
    frequency_ = Clamped(frequency_ + (code == 0x02 ? step : -step));
    preset_ = 0;
  } else if (code == 0x0D || code == 0x0E) {
    Seek(code == 0x0D ? 1 : -1);
    preset_ = 0;
  } else if (code >= 0x10 && code <= 0x15) {
    // Presets count from 1 because 0 means none recalled: code 0x12 gives preset 3, which is array
    // index 2.
    preset_ = static_cast<std::uint8_t>(code - 0x0F);
    frequency_ = PresetsOfBand()[preset_ - 1];
  } else if (code >= 0x16 && code <= 0x1B) {
    preset_ = static_cast<std::uint8_t>(code - 0x15);
    PresetsOfBand()[preset_ - 1] = frequency_;
  } else if (!functions_.AnswerTo(code)) {
    return std::nullopt;
  }
  // Reached only by accepted codes: steps, seeks, presets and drawer marks all end an open list or
  // search.
  listMode_ = 0;
  return Frame();
}

bool RadioModel::SetSwitch(std::string_view name, bool on) {
  if (name != "pty-key") return false;
  functions_.SetLongerList(on);
  return true;
}

Record RadioModel::Frame() const {
  std::vector<std::uint8_t> record(kRecordBytes, 0);
  // Byte 0 holds the length without itself, 220 here, which still fits in one byte.
  record[0] = static_cast<std::uint8_t>(kRecordBytes - 1);
  record[1] = kRadioMode;
  record[kClockHour] = 0x40 | 12;
  record[kVolume] = 0x10;
  record[kRegion] = region_;
  record[kBanner] = 0xFF;  // no source banner
  record[kCodePage] = 4;   // code page 1252 for the names
  record[kBandByte] = band_;
  record[kFrequencyHigh] = static_cast<std::uint8_t>(frequency_ >> 8);
  record[kFrequencyHigh + 1] = static_cast<std::uint8_t>(frequency_ & 0xFF);
  record[kPresetByte] = preset_;
  if (const RadioStation* station = StationAt(frequency_); station && !station->psName.empty()) {
    record[kRadioModeByte] = kRadioModeStationName;
    record[kPtyByte] = station->ptyCode;
    std::copy(station->psName.begin(), station->psName.end(), record.begin() + kPsName);
  }
  // Must follow the station block, whose RadioMode it replaces. The PS name stays in the record,
  // and only a search replaces the programme type.
  if (listMode_ != 0) {
    record[kRadioModeByte] = listMode_;
    if (listMode_ == kRadioModePtySearch) record[kPtyByte] = searchedPty_;
  }
  // The names of the presets of bands 1 and 2 (names 0..5 and 6..11): the stations' PS names.
  for (std::size_t group = 0; group < 2; ++group) {
    for (std::size_t i = 0; i < 6; ++i) {
      const RadioStation* station = nullptr;
      for (const RadioStation& s : kFmStations) {
        if (s.frequency == presets_[group][i]) station = &s;
      }
      // A preset that is on no FM station keeps its name bytes at 0.
      if (station == nullptr) continue;
      std::copy(station->psName.begin(), station->psName.end(),
                record.begin() + static_cast<std::ptrdiff_t>(kPresetNames + kNameBytes * (6 * group + i)));
    }
  }
  for (std::size_t group = 0; group < presets_.size(); ++group) {
    for (std::size_t i = 0; i < 6; ++i) {
      const std::uint16_t value = presets_[group][i];
      // Two bytes per preset, high byte first: the last one, group 2 index 5, lands at 80 + 2 * 17
      // = 114 and 115, below option byte 117 and the names from 125.
      record[kPresetTable + 2 * (6 * group + i)] = static_cast<std::uint8_t>(value >> 8);
      record[kPresetTable + 2 * (6 * group + i) + 1] = static_cast<std::uint8_t>(value & 0xFF);
    }
  }
  functions_.Fill(record);
  return record;
}

}  // namespace sim::mcu
