/*
 * Turns the StatusBlock's radio fields and the dial's value into text textures, one per slot, and
 * keeps in Radio().Texts what the slots were built from. BuildRadioTexts releases all textures and
 * fills every slot. UpdateRadioTexts runs at later paints, compares the current values with those
 * records and rebuilds the slots that differ. A rebuild and its record belong together: without
 * the record the slot would count as changed at every paint.
 */
#include "tuner/radio_text_slots.h"

#include <cstring>

#include "framework/skin_text_texture.h"
#include "platform/pixbase/code_page.h"
#include "platform/pixbase/text_texture.h"
#include "tuner/frequency_text.h"
#include "tuner/pen_state.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_state.h"
#include "tuner/radio_texts.h"
#include "tuner/status_block.h"

namespace tuner {
namespace {

constexpr std::size_t CAPTION_PREFIX_ENTRY = 3;
constexpr std::size_t PTY_TEXT_BASE = 31;  // programme type n is entry 31 + n
constexpr std::uint8_t LAST_PTY_CODE = 31;
constexpr std::int32_t OPENING_ROLL_DOWN_FROM = 9250;  // 92.50 MHz
constexpr std::size_t FM_BAND_NAME_ENTRY = 93, AM_BAND_NAME_ENTRY = 94;

const SkinText& Text(int index) { return SkinSectionOf(1).Texts[index]; }

// An index past the table gives an empty text, so callers may add a code to a base without
// checking the sum.
std::u16string Entry(std::size_t index) {
  return index < RADIO_TEXT_ENTRIES ? TextToDraw(TextTable()[index], nullptr) : std::u16string();
}

// Modes 6 and 15 have no entry: they change what the frequency slot shows, and the caption falls
// back to its skin record's own text.
std::optional<std::size_t> ModeEntry(std::uint8_t mode) {
  switch (mode) {
    case 2: return 118;
    case 3: return 123;
    case 4: return 122;
    case 9: return 120;
    case 11: return 119;
    case 12: return 124;
    case 13: return 125;
    case 14: return 121;
    case 0x20: return 127;
    case 0x21: return 128;
    case 0x22: return 129;
    case 0x23: return 130;
    default: return std::nullopt;
  }
}

// A narrow name of `bytes` bytes from the StatusBlock, cut at its zero byte.
template <std::size_t N>
std::u16string NameText(const Byte (&field)[N], std::size_t bytes) {
  // One byte longer than the field and zeroed, so the name ends in a zero even when all N bytes
  // are copied.
  char narrow[N + 1] = {};
  for (std::size_t i = 0; i < bytes && i < N; ++i) narrow[i] = static_cast<char>(field[i].load());
  char16_t wide[4 * N + 1];
  MByteToWChar(narrow, wide, static_cast<int>(bytes));
  return wide;
}

// A null text leaves the skin record's own text standing; the unit slot and the modes without a
// caption entry use this.
void Render(int textIndex, const std::u16string* text, int slot) {
  DD_ReleaseTexture(slot);
  CreateTextTexture(Text(textIndex), text ? text->c_str() : nullptr, 1, slot);
}

void RecordPsName() {
  StatusBlock& status = Status();
  for (std::size_t i = 0; i <= PS_NAME_BYTES; ++i) Radio().Texts.LastPsName[i] = status.PsName[i].load();
}

bool PsNameChanged() {
  StatusBlock& status = Status();
  for (std::size_t i = 0; i <= PS_NAME_BYTES; ++i) {
    if (Radio().Texts.LastPsName[i] != status.PsName[i]) return true;
  }
  return false;
}

// The first byte of preset i's name on an FM band; 0 where no name applies.
std::uint8_t PresetInitial(int preset) {
  const std::uint8_t band = Status().RadioBand;
  // Bands 1..3 keep the index inside the name table: band 3, preset 5 gives 2 * 6 + 5 = 17, the
  // last of the 18 names.
  if (band < 1 || band > 3) return 0;
  return Status().PresetNames[(band - 1) * PRESETS_PER_BAND + static_cast<std::size_t>(preset)][0];
}

// Bands 1 and 4 share a row of six, as do 2 and 5. The -1 for a band without presets can't equal a
// stored frequency, which is unsigned.
std::int32_t PresetValue(int preset) {
  const auto group = PresetGroupOf(Status().RadioBand);
  if (!group) return -1;
  return Status().PresetFrequencies[static_cast<std::size_t>(*group) * PRESETS_PER_BAND + static_cast<std::size_t>(preset)];
}

bool PresetNameChanged() {
  for (int i = 0; i < static_cast<int>(PRESETS_PER_BAND); ++i) {
    if (PresetInitial(i) != Radio().Texts.LastPresetInitial[i]) return true;
  }
  return false;
}

// The value the frequency slot shows while the dial opens on FM, kept apart from the dial's own value
// so that a touch during the opening tunes to what was shown before. Below 92.50 MHz it rolls from the
// opening base and wraps at the band's top; from 92.50 MHz on it is the dial's value less the step, so
// that it stays just below the station and never wraps to the bottom of the band.
std::int32_t OpeningPreview() {
  // The step grows with the opening offset: 250 at offset 0, then 375, 435 and 465, and 500 at any
  // offset not listed.
  std::int32_t step = 500;
  switch (Radio().Dial.DialOpening) {
    case 0: step = 250; break;
    case 5: step = 375; break;
    case 30: step = 435; break;
    case 90: step = 465; break;
    default: break;
  }
  // 9250 less the largest step is 8750, the bottom of the band, so a dial value from 9250 on can't
  // fall below it here.
  if (Status().RadioFrequency >= OPENING_ROLL_DOWN_FROM) return Radio().Dial.DialValue - step;
  std::int32_t value = Radio().Dial.DialPreviewFrequency + step;
  if (value > 10800) value -= 2050;
  return value;
}

}  // namespace

std::u16string ProgrammeTypeText(std::uint8_t ptyCode) {
  // Code 0 has to be caught here, since 31 + 0 would read an entry that belongs to no programme
  // type.
  if (ptyCode < 1 || ptyCode > LAST_PTY_CODE) return u"NONE";
  return Entry(PTY_TEXT_BASE + ptyCode);
}

std::optional<std::u16string> CaptionText(std::uint8_t radioMode, std::uint8_t ptyCode) {
  const auto entry = ModeEntry(radioMode);
  if (!entry) return std::nullopt;
  std::u16string caption = Entry(CAPTION_PREFIX_ENTRY) + u" | " + Entry(*entry);
  if (radioMode == RADIO_MODE_PTY_SEARCH && ptyCode >= 1 && ptyCode <= LAST_PTY_CODE) {
    caption += Entry(PTY_TEXT_BASE + ptyCode);
  }
  return caption;
}

FrequencySlotText FrequencySlotFor(std::int32_t dialValue) {
  const StatusBlock& status = Status();
  const std::u16string frequency = FrequencyText(dialValue, status.RadioBand, status.RadioRegion);
  // While the pen holds the dial the frequency is shown even in the name modes, so that the user
  // sees what is being tuned.
  if (Pen().DialTouched && Pen().PenIsDown) return {frequency, false};
  switch (status.RadioMode) {
    case RADIO_MODE_PS_NAME: return {NameText(status.PsName, PS_NAME_BYTES + 1), true};
    case RADIO_MODE_PROGRAMME_TYPE: return {ProgrammeTypeText(status.PtyCode), true};
    default: return {frequency, false};
  }
}

std::optional<int> PresetGroupOf(std::uint8_t band) {
  switch (band) {
    case 1:
    case 4: return 0;
    case 2:
    case 5: return 1;
    case 3: return 2;
    default: return std::nullopt;
  }
}

std::u16string PresetLabel(int preset) {
  const StatusBlock& status = Status();
  const std::uint8_t band = status.RadioBand;
  if (!PresetGroupOf(band)) return {};
  // A nonzero initial occurs on bands 1..3 only, which keeps band - 1 a valid row in the name
  // lookup below.
  if (PresetInitial(preset) != 0) {
    return NameText(status.PresetNames[(band - 1) * PRESETS_PER_BAND + static_cast<std::size_t>(preset)], PRESET_NAME_BYTES);
  }
  return PresetFrequencyText(PresetValue(preset), band, status.RadioRegion);
}

void RebuildClockSlot() {
  TextRecords& texts = Radio().Texts;
  const std::uint8_t hour = Status().ClockHour, minute = Status().ClockMinute;
  const std::u16string clock = ClockText(hour, minute);
  Render(TEXT_CLOCK, &clock, SLOT_CLOCK);
  // The record keeps the hour alone, while ClockText gets the whole byte: 0x2B is recorded as 11.
  // The comparisons mask the same way; an unmasked record would differ from them at every paint.
  // The initial 0xFF matches no masked hour, so the first check builds the slot.
  texts.LastClockHour = static_cast<std::uint8_t>(hour & 0x1F);
  texts.LastClockMinute = minute;
}

void KeepClockSlotCurrent() {
  const TextRecords& texts = Radio().Texts;
  if ((Status().ClockHour & 0x1F) != texts.LastClockHour || Status().ClockMinute != texts.LastClockMinute) {
    RebuildClockSlot();
  }
}

// Does not write LastCaptionMode; BuildRadioTexts and UpdateRadioTexts do that themselves.
void RebuildCaptionSlot() {
  const auto caption = CaptionText(Status().RadioMode, Status().PtyCode);
  Render(TEXT_CAPTION, caption ? &*caption : nullptr, SLOT_CAPTION);
}

void RebuildFrequencySlot(std::int32_t value) {
  const FrequencySlotText slot = FrequencySlotFor(value);
  // The name is recorded only when it is really what the slot shows, not while a touched dial
  // shows the frequency instead.
  if (slot.StationStyle && Status().RadioMode == RADIO_MODE_PS_NAME) RecordPsName();
  Render(slot.StationStyle ? TEXT_STATION_NAME : TEXT_FREQUENCY, &slot.Text, SLOT_FREQUENCY);
  Radio().Texts.FreqTextValue = value;
}

void RebuildBandSlots() {
  const bool fm = IsFmBand(Status().RadioBand);
  Render(fm ? TEXT_FM_UNIT : TEXT_AM_UNIT, nullptr, SLOT_BAND_UNIT);
  const std::u16string name = Entry(fm ? FM_BAND_NAME_ENTRY : AM_BAND_NAME_ENTRY);
  Render(TEXT_BAND_NAME, &name, SLOT_BAND_NAME);
  Radio().Texts.LastBand = Status().RadioBand.load();
}

void RebuildPresetSlot(int preset) {
  TextRecords& texts = Radio().Texts;
  const int slot = SLOT_FIRST_PRESET + preset;
  if (PresetGroupOf(Status().RadioBand)) {
    const std::u16string label = PresetLabel(preset);
    Render(TEXT_PRESET, &label, slot);
  } else {
    DD_ReleaseTexture(slot);  // a band without presets shows none
  }
  // Recorded for a band without presets too, as -1 and 0, so that UpdateRadioTexts finds no
  // difference and leaves the empty slot alone.
  texts.LastPresetValue[preset] = PresetValue(preset);
  texts.LastPresetInitial[preset] = PresetInitial(preset);
}

void BuildRadioTexts(std::int32_t frequency, std::uint8_t band) {
  RadioScreenState& radio = Radio();
  // Has to come before the first Render, because it frees every slot, including those just made.
  DD_ReleaseAllTexture();
  radio.Dial.ListVelocity = 0;
  radio.Pty.FlickSampling = 0;
  radio.Pty.FlickElapsed = 0;
  radio.Pty.Speed = radio.Pty.PreviousSpeed = 0;
  RebuildClockSlot();
  RebuildCaptionSlot();
  radio.Texts.LastCaptionMode = Status().RadioMode.load();
  std::int32_t shown = frequency;
  if (radio.Dial.DialState == 1) {
    // The base OpeningPreview starts from. 10000 gives 9500; 9100 would give 8600, below the band,
    // so it becomes 19550 - 9100 = 10450. From there step 250 shows 10700, and step 375 reaches
    // 10825, which wraps to 8775.
    if (IsFmBand(band)) {
      shown = frequency - 500 >= 8750 ? frequency - 500 : 19550 - frequency;
    }
    radio.Dial.DialPreviewFrequency = shown;
  }
  RebuildFrequencySlot(shown);
  RebuildBandSlots();
  for (int i = 0; i < static_cast<int>(PRESETS_PER_BAND); ++i) RebuildPresetSlot(i);
  const std::u16string none = u"--";
  // Borrows the clock's style. UpdateRadioTexts never touches this slot, so it lasts until the
  // next full build.
  Render(TEXT_CLOCK, &none, SLOT_NO_VALUE);
}

// Chooses between a full build, no change of mode or names, and a new frequency slot, then checks
// the remaining slots one by one. After a full build those checks mostly find fresh records and do
// nothing.
void UpdateRadioTexts() {
  RadioScreenState& radio = Radio();
  TextRecords& texts = radio.Texts;
  StatusBlock& status = Status();
  const std::uint8_t mode = status.RadioMode;
  const bool nameChanged = PresetNameChanged();
  bool skipRecords = false;
  if (texts.TextureOwner == TEXTURES_TAKEN_OVER) {
    BuildRadioTexts(radio.Dial.DialValue, status.RadioBand);
  } else if (mode == texts.LastRadioMode && !PsNameChanged() && !nameChanged) {
    skipRecords = true;
  } else if (mode != texts.LastRadioMode || status.RadioFrequency != texts.LastFrameFrequency || nameChanged ||
             PsNameChanged()) {
    // A PS name comes some time after its station: it is shown when it comes.
    texts.LastFrameFrequency = status.RadioFrequency.load();
    RebuildFrequencySlot(radio.Dial.DialValue);
  }
  if (!skipRecords) {
    // LastRadioMode is still the previous paint's here, so it must be overwritten only after this
    // test.
    if (PsNameChanged() || mode != texts.LastRadioMode) {
      RecordPsName();
      RebuildCaptionSlot();
    }
    texts.LastRadioMode = mode;
    texts.OverlayTextures = 0;
    // Clears the takeover mark; left at TEXTURES_TAKEN_OVER it would cause a full build at every
    // paint.
    texts.TextureOwner = 0;
  }
  for (int i = 0; i < static_cast<int>(PRESETS_PER_BAND); ++i) {
    if (PresetValue(i) != texts.LastPresetValue[i] || PresetInitial(i) != texts.LastPresetInitial[i]) RebuildPresetSlot(i);
  }
  if ((status.ClockHour & 0x1F) != texts.LastClockHour || status.ClockMinute != texts.LastClockMinute) RebuildClockSlot();
  if (mode != texts.LastCaptionMode) {
    RebuildCaptionSlot();
    texts.LastCaptionMode = mode;
  }
  const bool opening = radio.Dial.DialState == 1;
  // While the dial opens the preview follows DialOpening, which moves without DialValue changing,
  // so the slot is rebuilt at every paint.
  if (opening || radio.Dial.DialValue != texts.FreqTextValue) {
    RebuildFrequencySlot(opening && IsFmBand(status.RadioBand) ? OpeningPreview() : radio.Dial.DialValue.load());
  }
  if (status.RadioBand != texts.LastBand) {
    RebuildBandSlots();
    texts.TextureOwner = 0;
  }
}

}  // namespace tuner
