/*
 * Places the radio's text textures on the screen and draws the moving number scale of the dial.
 * DrawFrequencyDial starts with the clock and caption and lets the texts, preset labels and scale
 * follow as far as open overlays and the dial's state allow. DialLabelsFor computes positions and
 * values without drawing; DrawScale paints them as digit images and cuts them to the dial window
 * by saving the picture at both sides and putting it back afterwards. DrawScale also ends the
 * opening, moving DialState from 1 to 2 at the full offset.
 */
#include "tuner/radio/frequency_dial.h"

#include <algorithm>

#include "platform/pixbase/backup.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/text_texture.h"
#include "tuner/frequency_text.h"
#include "tuner/pen_state.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_state.h"
#include "tuner/radio_text_slots.h"
#include "tuner/skin_draw.h"
#include "tuner/status_block.h"
#include "tuner/status_overlay.h"
#include "tuner/tuner_screens.h"

namespace tuner {
namespace {

constexpr int LAST_POSITION = 6;
constexpr int RIGHT_EDGE = 689;  // a label starting right of this is carried to the left end
constexpr std::uint32_t DIAL_OPEN_OFFSET = 252;
constexpr std::size_t FIRST_PRESET_BUTTON = 12;

const RadioSection& S1() { return SkinSectionOf(1); }

struct Scale {
  int Low, High;  // the band's labels
  bool Am;
};
// The frequency comes in kHz on AM and in steps of 10 kHz on FM, while Low and High are kHz and
// MHz. On band 3, 6800 gives the scale 65 to 74; a value outside 6500..7400 falls back to 87 to
// 108.
Scale ScaleOf(std::int32_t frequency, std::uint8_t band) {
  if (!IsFmBand(band)) return {500, 1800, true};
  if (band == 3 && frequency >= 6500 && frequency <= 7400) return {65, 74, false};
  return {87, 108, false};
}

// What a label shows of a value on the scale (AM: its hundreds), none off the scale.
std::optional<int> Shown(int value, const Scale& scale) {
  // The limits are tested before rounding: on AM 1053 shows as 1000, but 1803 is off the scale
  // although its hundreds are 1800.
  if (value < scale.Low || value > scale.High) return std::nullopt;
  return scale.Am ? value / 100 * 100 : value;
}

// {x, y, width, height} cut to the screen.
PixRect ClippedBackupArea(int x, int y, int width, int height) {
  const int left = std::max(x, 0), top = std::max(y, 0);
  const int right = std::min(x + width, pixbase::kScreenWidth), bottom = std::min(y + height, pixbase::kScreenHeight);
  return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

void DrawDigit(std::uint16_t* buffer, int digit, int x, int y) {
  // Flash 4 holds the digits 0 to 5 and flash 5 the rest, so 7 is image 1 of flash 5.
  const SkinFlash& flash = S1().Flashes[4 + digit / 6];
  DrawFlashImage(buffer, flash, digit % 6, x, y, DRAW_BLENDED);
}

void DrawLabel(std::uint16_t* buffer, const DialLabel& label, bool am, int y) {
  // The y of flash 5 serves as the distance between two digits, not as a position.
  const int p = S1().Flashes[5].y;
  const int x = label.X;
  if (!label.Value) {
    const SkinText& style = S1().Texts[TEXT_CLOCK];
    DD_DrawTexture(buffer, {x - 26, y - 6, x + 74, y + style.FontSize + 4}, 0, SLOT_NO_VALUE);
    return;
  }
  const int value = *label.Value;
  if (am) {
    const int hundreds = (value / 100) % 10;
    if (value < 1000) {
      DrawDigit(buffer, hundreds, x - 26, y);
      DrawDigit(buffer, 0, x + p - 26, y);
      DrawDigit(buffer, 0, x + 2 * p - 26, y);
    } else {
      DrawDigit(buffer, 1, x - p - 34, y);
      DrawDigit(buffer, hundreds, x - 34, y);
      DrawDigit(buffer, 0, x + p - 34, y);
      DrawDigit(buffer, 0, x + 2 * p - 34, y);
    }
  } else if (value < 100) {
    DrawDigit(buffer, value / 10, x - 26, y);
    DrawDigit(buffer, value % 10, x + p - 20, y);
  } else {
    DrawDigit(buffer, 1, x - 34, y);
    DrawDigit(buffer, (value / 10) % 10, x + p - 34, y);
    DrawDigit(buffer, value % 10, x + 2 * p - 34, y);
  }
}

void DrawTextSlots(std::uint16_t* buffer) {
  const RadioSection& s1 = S1();
  const PenState& pen = Pen();
  const std::uint8_t mode = Status().RadioMode;
  // The station text takes the frequency's own slot and leaves out unit and band name. Touching
  // the dial brings the frequency back, so its value can be read while dragging.
  if ((mode == RADIO_MODE_PS_NAME || mode == RADIO_MODE_PROGRAMME_TYPE) && !pen.DialTouched) {
    const SkinText& name = s1.Texts[TEXT_STATION_NAME];
    DD_DrawTexture(buffer, {name.x, name.y, pixbase::kScreenWidth, name.y + 100}, 1, SLOT_FREQUENCY);
    return;
  }
  const SkinText& frequency = s1.Texts[TEXT_FREQUENCY];
  DD_DrawTexture(buffer, {frequency.x, frequency.y - 23, frequency.x + 300, frequency.y - 23 + frequency.FontSize}, 0,
                 SLOT_FREQUENCY);
  const SkinText& unit = s1.Texts[TEXT_FM_UNIT];
  const SkinText& bandName = s1.Texts[TEXT_BAND_NAME];
  DD_DrawTexture(buffer, SmallTextRect(unit), 0, SLOT_BAND_UNIT);
  DD_DrawTexture(buffer, {unit.x, bandName.y - 6, unit.x + 100, bandName.y - 6 + bandName.FontSize}, 0, SLOT_BAND_NAME);
}

void DrawPresetLabels(std::uint16_t* buffer) {
  const auto rects = ButtonRectsOf(1);
  for (int i = 0; i < 6; ++i) {
    const ButtonRect& r = rects[FIRST_PRESET_BUTTON + static_cast<std::size_t>(i)];
    DD_DrawTexture(buffer, {r.left + 6, r.top, r.right + 12, r.bottom}, 1, SLOT_FIRST_PRESET + i);
  }
}

void DrawScale(std::uint16_t* buffer, std::uint8_t band, std::int32_t frequency) {
  DialRecords& dial = Radio().Dial;
  PixRect right, left;
  if (dial.DialState == 1) {
    // DrawDialHalves has already advanced DialOpening in this paint. At 90 the kept areas are
    // 490..782 and 0..350, which leaves the labels visible between 350 and 490.
    const int offset = static_cast<int>(dial.DialOpening);
    right = ClippedBackupArea(400 + offset, 307, 382 - offset, 60);
    left = ClippedBackupArea(0, 307, 440 - offset, 60);
    if (dial.DialOpening == DIAL_OPEN_OFFSET) {
      dial.DialOpening = 0;
      dial.DialState = 2;
    }
    Screens().RedrawFlag = 1;
  } else {
    right = ClippedBackupArea(731, 307, 118, 60);
    left = ClippedBackupArea(0, 307, 188, 60);
  }
  // Both sides must be saved before the labels are drawn, since putting them back is what hides
  // digits outside the window. A side whose save did not return 1 is not put back.
  const bool rightKept = DD_SaveBackupImg(buffer, right, 0) == 1;
  const bool leftKept = DD_SaveBackupImg(buffer, left, 1) == 1;
  if (ControlsActive()) {
    const Scale scale = ScaleOf(frequency, band);
    const int y = S1().Flashes[4].y;
    for (const DialLabel& label : DialLabelsFor(frequency, band)) DrawLabel(buffer, label, scale.Am, y);
  }
  if (rightKept) DD_DrawBackupImg(buffer, 0);
  if (leftKept) DD_DrawBackupImg(buffer, 1);
}

}  // namespace

std::vector<DialLabel> DialLabelsFor(std::int32_t frequency, std::uint8_t band) {
  const Scale scale = ScaleOf(frequency, band);
  const int left = S1().Flashes[4].x;
  // Labels move 90 pixels per 100 frequency units: 9850 gives a shift of 45, half a pitch to the
  // left.
  const int shift = static_cast<int>(((frequency % 100) * 9) / 10);
  // AM markers are spaced by flash 5's x instead of the label pitch, so they need not stand where
  // a number would.
  const int markerStep = scale.Am ? S1().Flashes[5].x : DIAL_LABEL_PITCH;
  const int p = S1().Flashes[5].y;
  std::vector<DialLabel> labels;
  for (int o = 0; o <= LAST_POSITION; ++o) {
    const int x = left + DIAL_LABEL_PITCH * o - shift;
    // Position 3 belongs to the tuned value: 9850 on FM gives 95 to 101 over positions 0 to 6.
    const int value = scale.Am ? static_cast<int>(frequency) + 100 * (o - 3) : static_cast<int>(frequency / 100) + o - 3;
    const std::optional<int> shown = Shown(value, scale);
    if (!shown) {
      labels.push_back({o, left + markerStep * o - shift, std::nullopt});
      continue;
    }
    if (o == LAST_POSITION) {
      // Three digits begin 34 pixels left of x, so an FM label passes the edge once x is above
      // 723; four AM digits begin one digit distance further left.
      const bool longFm = !scale.Am && value >= 100 && x - 34 > RIGHT_EDGE;
      const bool longAm = scale.Am && value >= 1000 && x - p - 34 > RIGHT_EDGE;
      if (longFm || longAm) {
        const int next = scale.Am ? static_cast<int>(frequency) + 400 : static_cast<int>(frequency / 100) + 4;
        const int limit = scale.Am ? 1720 : 108;
        const int carriedX = left - DIAL_LABEL_PITCH - shift;
        labels.push_back({-1, carriedX, next <= limit ? std::optional<int>(scale.Am ? next / 100 * 100 : next) : std::nullopt});
        continue;
      }
    }
    labels.push_back({o, x, shown});
  }
  return labels;
}

void DrawFrequencyDial(std::uint16_t* buffer, std::uint8_t band, std::int32_t frequency) {
  const RadioSection& s1 = S1();
  DD_DrawTexture(buffer, SmallTextRect(s1.Texts[TEXT_CLOCK]), 0, SLOT_CLOCK);
  DD_DrawTexture(buffer, SmallTextRect(s1.Texts[TEXT_CAPTION]), 0, SLOT_CAPTION);
  if (Pen().DrawerOpen || Pen().PanelOpen) return;
  // DialState stays 0 until the needle has slid in, so texts and scale wait for it; the preset
  // labels depend on the controls alone.
  const bool dialShown = Screens().FirstPaintDone == 1 && Radio().Dial.DialState != 0;
  if (dialShown) DrawTextSlots(buffer);
  if (ControlsActive()) DrawPresetLabels(buffer);
  if (dialShown) DrawScale(buffer, band, frequency);
}

}  // namespace tuner
