/*
 * Draws the picture parts of the radio screen from the skin's records, choosing images by status
 * bits and pen state. Some functions also change state: DrawDialHalves advances the opening offset
 * by one stage per paint, and DrawPresetButtons and DrawPressedButton clear the highlight when the
 * pen is up. The order of calls therefore counts: the halves are stepped before the scale is drawn
 * with the same offset, and the pressed look goes over the normal images.
 */
#include "tuner/radio/radio_images.h"

#include "tuner/pen_state.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_state.h"
#include "tuner/skin_draw.h"
#include "tuner/status_block.h"
#include "tuner/status_overlay.h"
#include "tuner/tuner_start.h"

namespace tuner {
namespace {

constexpr std::uint32_t SYSFLAG_INDICATOR_VARIANT = 0x10;  // bit 4: the indicator's second look
constexpr std::size_t FIRST_PRESET_BUTTON = 12;

const RadioSection& S1() { return SkinSectionOf(1); }
bool Bit(std::uint8_t value, int bit) { return (value >> bit) & 1; }
bool PanelOrDrawerOpen() { return Pen().PanelOpen || Pen().DrawerOpen; }
bool IndicatorVariant() { return (Started().ConfigCopy.FlagWord & SYSFLAG_INDICATOR_VARIANT) != 0; }

// FLAG `flag`'s image 0 or 1 at FLAG `place`'s position.
void FlagAt(std::uint16_t* buffer, int flag, int image, int place) {
  // Image and place are separate because some flags borrow a position: flag 8 is drawn at the
  // place of flag 7, and flag 9 at that of flag 8.
  DrawFlagImage(buffer, S1().Flags[flag], image, S1().Flags[place].x, S1().Flags[place].y, DRAW_BLENDED);
}

void FlashAtOwn(std::uint16_t* buffer, int flash, int image) {
  const SkinFlash& record = S1().Flashes[flash];
  DrawFlashImage(buffer, record, image, record.x, record.y, DRAW_BLENDED);
}

// The stages 5, 30, 90, 160 and 252 widen as they go, and the last one repeats. DrawScale waits
// for exactly that last value to call the dial open, so it must stay equal to DIAL_OPEN_OFFSET.
int NextHalvesOffset(std::uint32_t offset) {
  switch (offset) {
    case 0: return 5;
    case 5: return 30;
    case 30: return 90;
    case 90: return 160;
    default: return 252;
  }
}

}  // namespace

void DrawFeatureIndicator(std::uint16_t* buffer) {
  if (!Bit(Status().RadioFeatureFlags, 0)) return;
  const SkinFlag& place = S1().Flags[2];
  if (IndicatorVariant()) {
    DrawFlashImage(buffer, SkinSectionOf(2).Flashes[10], 3, place.x, place.y, DRAW_BLENDED);
  } else {
    DrawFlag(buffer, place, 0, DRAW_BLENDED);
  }
}

void DrawStateMarks(std::uint16_t* buffer, bool firstPaint) {
  const std::uint8_t flags10 = Status().IndicatorFlags[0], flags11 = Status().IndicatorFlags[1];
  const std::uint8_t features = Status().RadioFeatureFlags;
  // Bit 1 shows the mark and bit 2 picks its image; flag 5 also needs feature bit 4 and takes its
  // image from bit 3.
  if (Bit(flags11, 1)) FlagAt(buffer, 4, Bit(flags11, 2), 4);
  if (Bit(flags11, 1) && Bit(features, 4)) FlagAt(buffer, 5, Bit(flags11, 3), 5);
  const bool iconsMayShow = !firstPaint || Bit(flags11, 1);
  if (iconsMayShow && Bit(flags11, 7)) DrawIcon(buffer, S1().Icons[21], DRAW_BLENDED);
  if (iconsMayShow && Bit(flags11, 5)) DrawIcon(buffer, S1().Icons[22], DRAW_BLENDED);
  FlagAt(buffer, 6, Bit(flags10, 2), 6);
  FlagAt(buffer, 8, Bit(flags10, 3), 7);
  FlagAt(buffer, 9, Bit(flags10, 7), 8);
  if (Pen().HighlightButton != 19) FlagAt(buffer, 12, 0, 9);
}

void DrawDialHalves(std::uint16_t* buffer) {
  DialRecords& dial = Radio().Dial;
  const SkinFlag& left = S1().Flags[10];
  const SkinFlag& right = S1().Flags[11];
  if (dial.DialState == 1) {
    // The offset is advanced before drawing: the first opening paint puts the halves at 335 and
    // 405, the last at 88 and 652.
    const int offset = NextHalvesOffset(dial.DialOpening);
    dial.DialOpening = static_cast<std::uint32_t>(offset);
    DrawFlagImage(buffer, left, 0, 340 - offset, left.y, DRAW_BLENDED);
    DrawFlagImage(buffer, right, 0, 400 + offset, right.y, DRAW_BLENDED);
  } else if (dial.DialState == 2) {
    DrawDialHalvesClosed(buffer);
  }
}

void DrawDialHalvesClosed(std::uint16_t* buffer) {
  DrawFlag(buffer, S1().Flags[10], 0, DRAW_BLENDED);
  DrawFlag(buffer, S1().Flags[11], 0, DRAW_BLENDED);
}

void DrawPresetButtons(std::uint16_t* buffer, bool withSelectedPreset) {
  const SkinFlash& presets = S1().Flashes[3];
  for (int i = 0; i < 6; ++i) {
    // LaterDrawing calls this before DrawPressedButton, so with the pen up the highlight is gone
    // before a pressed look could be drawn.
    if (!Pen().PenIsDown) Pen().HighlightButton = BUTTON_NONE;
    const SkinIcon& place = S1().Buttons1[FIRST_PRESET_BUTTON + static_cast<std::size_t>(i)];
    DrawFlashImage(buffer, presets, i, place.x, place.y, DRAW_BLENDED);
  }
  const std::uint8_t preset = Status().RadioPreset;
  if (withSelectedPreset && preset >= 1 && preset <= 6) {
    // Preset 1 is entry 12; a preset of 0 or above 6 gets no mark.
    DrawIcon(buffer, S1().Buttons1[FIRST_PRESET_BUTTON - 1 + preset], DRAW_BLENDED);
  }
}

void DrawBandIndicators(std::uint16_t* buffer) {
  const std::uint8_t band = Status().RadioBand;
  const std::uint8_t memory = Status().RadioIndicators;
  if (band < 4) {
    // Bands 1, 2 and 3 take images 1, 3 and 5, and the top two indicator bits give the other flash
    // an even image: band 2 with 0x40 draws image 3 of flash 1 and image 0 of flash 2.
    FlashAtOwn(buffer, 1, band >= 1 && band <= 3 ? 2 * band - 1 : 0);
    const int fmMemory = (memory >> 6) & 3;
    if (fmMemory == 1) FlashAtOwn(buffer, 2, 0);
    if (fmMemory == 2) FlashAtOwn(buffer, 2, 2);
  } else {
    // Here the flashes swap roles: band 4 with 0x20 draws image 1 of flash 2 and image 2 of flash
    // 1.
    FlashAtOwn(buffer, 2, band == 4 ? 1 : band == 5 ? 3 : 0);
    const int amMemory = (memory >> 4) & 3;
    if (amMemory != 0) FlashAtOwn(buffer, 1, 2 * (amMemory - 1));
  }
}

void DrawPressedButton(std::uint16_t* buffer) {
  PenState& pen = Pen();
  const std::uint32_t id = pen.HighlightButton;
  // Ids past the limit return before the clearing at the end, so this function leaves their
  // highlight set.
  const std::uint32_t last = PanelOrDrawerOpen() ? 6 : 19;
  if (id < 1 || id > last) return;
  const std::uint8_t flags11 = Status().IndicatorFlags[1];
  const std::uint8_t features = Status().RadioFeatureFlags;
  bool clear = true;
  switch (id) {
    case 1: FlagAt(buffer, 0, 1, 0); break;
    case 2: FlagAt(buffer, 1, 1, 1); break;
    case 3:
      if (Bit(features, 0)) {
        const SkinFlag& place = S1().Flags[2];
        if (IndicatorVariant()) {
          DrawFlashImage(buffer, SkinSectionOf(2).Flashes[10], 4, place.x, place.y, DRAW_BLENDED);
        } else {
          FlagAt(buffer, 2, 1, 2);
        }
      }
      break;
    case 4: FlagAt(buffer, 3, 1, 3); break;
    case 5:
      if (ControlsActive()) FlagAt(buffer, 10, 1, 10);
      break;
    case 6:
      if (ControlsActive()) FlagAt(buffer, 11, 1, 11);
      break;
    case 7:
      if (Bit(flags11, 1)) FlagAt(buffer, 4, 1, 4);
      break;
    case 8:
      if (Bit(flags11, 1) && Bit(features, 4)) FlagAt(buffer, 5, 1, 5);
      break;
    case 9: FlagAt(buffer, 6, 1, 6); break;
    case 10: FlagAt(buffer, 8, 1, 7); break;
    case 11: FlagAt(buffer, 9, 1, 8); break;
    case 12: FlagAt(buffer, 12, 1, 9); break;
    case 19: FlagAt(buffer, 12, 1, 12); break;
    default: clear = ControlsActive(); break;  // the presets: cleared only while the controls show
  }
  // Clearing comes after drawing, so a highlight that is still set when the pen is up gets one
  // last paint.
  if (clear && !pen.PenIsDown) pen.HighlightButton = BUTTON_NONE;
}

}  // namespace tuner
