#pragma once
// The radio screen's texts in their texture slots: what each slot shows, BuildRadioTexts (every
// slot at once, after all textures were released) and the rebuild of one slot when its value
// changed.

#include <cstdint>
#include <optional>
#include <string>

namespace tuner {

inline constexpr int SLOT_CLOCK = 0;
inline constexpr int SLOT_CAPTION = 1;
inline constexpr int SLOT_FREQUENCY = 2;
inline constexpr int SLOT_BAND_UNIT = 3;
inline constexpr int SLOT_BAND_NAME = 4;
inline constexpr int SLOT_FIRST_PRESET = 5;  // 5..10
inline constexpr int SLOT_NO_VALUE = 11;     // "--" where the dial has no frequency

inline constexpr std::uint8_t RADIO_MODE_PS_NAME = 6;
inline constexpr std::uint8_t RADIO_MODE_PROGRAMME_TYPE = 15;
inline constexpr std::uint8_t RADIO_MODE_PTY_SEARCH = 11;

// Skin section 1 texts of the radio screen.
inline constexpr int TEXT_CLOCK = 0, TEXT_CAPTION = 1, TEXT_FREQUENCY = 2, TEXT_FM_UNIT = 3, TEXT_AM_UNIT = 4,
                     TEXT_BAND_NAME = 5, TEXT_PRESET = 6, TEXT_STATION_NAME = 73;

// The programme type of a code: its text for 1..31, "NONE" for any other code.
std::u16string ProgrammeTypeText(std::uint8_t ptyCode);

// The caption of a radio mode: TextTable 3, " | " and the mode's entry (and the programme type in
// mode 11); none for a mode without one (the caption record's own text).
std::optional<std::u16string> CaptionText(std::uint8_t radioMode, std::uint8_t ptyCode);

// The frequency slot's text and whether it stands in the station-name style (TEXT 73).
struct FrequencySlotText {
  std::u16string Text;
  bool StationStyle = false;
};
FrequencySlotText FrequencySlotFor(std::int32_t dialValue);

// The preset group of a band (0..2), none for a band outside 1..5.
std::optional<int> PresetGroupOf(std::uint8_t band);
// Preset i's (0..5) label on the current band: its name on FM bands when the name's first byte is
// not 0, else its frequency.
std::u16string PresetLabel(int preset);

// Every slot of the radio screen, with `frequency` as the dial's value.
void BuildRadioTexts(std::int32_t frequency, std::uint8_t band);

// One slot afresh: the texture released and rendered again, its values recorded.
void RebuildClockSlot();
// Makes the clock slot again when the StatusBlock's hour or minute differs from those it was made
// with (the screens over the radio screen keep it current this way).
void KeepClockSlotCurrent();
void RebuildCaptionSlot();
void RebuildFrequencySlot(std::int32_t value);
void RebuildBandSlots();
void RebuildPresetSlot(int preset);

// The text step of a later radio paint: rebuilds what changed since the texts were built.
void UpdateRadioTexts();

}  // namespace tuner
