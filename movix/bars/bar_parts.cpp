/*
 * Draws the pieces shared by the control bars, from a source's status bytes, the skin's positions
 * and the global Movix state. Most pieces are copied from the atlas straight to their place, while
 * each text is first made into a texture in a numbered slot and then drawn from it. Later drawing
 * covers earlier drawing, so backgrounds come first and pressed looks last. DrawModeButtonPressed
 * relies on the slot 6 texture that DrawTopBar makes in mode 2.
 */
#include "movix/bars/bar_parts.h"

#include <algorithm>
#include <cstdio>

#include "movix/bars/status_line.h"
#include "movix/movix_skin.h"
#include "movix/osd/osd_core.h"
#include "movix/osd/osd_text.h"
#include "platform/pixbase/osd_window.h"

namespace movix {
namespace {

constexpr std::uint32_t FLAG_OTHER_BUTTON4 = 0x10;
constexpr int BUTTON4_X = 650, BUTTON4_WIDTH = 60;
constexpr int TITLE_X = 572, TITLE_WIDTH = 52;
constexpr int BAR_HEIGHT = 80;
constexpr int MODE_ROW_Y = 3429;
constexpr int LANGUAGE_SHIFT = 12;
constexpr std::uint32_t LANGUAGE_RUSSIAN = 5;

bool OtherButton4() { return (Movix().Config.FlagWord & FLAG_OTHER_BUTTON4) != 0; }

bool ShiftedLanguage() {
  const std::uint32_t language = Movix().CurLanguage;
  return language != 0 && language != 3 && language != 4;
}

// TEXT 41, the mode-2 button's text, in slot 6.
void ModeText(bool languageShift) {
  const SkinText& text = Skin().Texts[41];
  const bool shifted = languageShift && ShiftedLanguage();
  CreateOsdTextTextureSized(text, shifted ? text.FontSize - 2 : text.FontSize, nullptr, 0, 6);
  OSD_DrawTexture(shifted ? text.x - LANGUAGE_SHIFT : text.x, text.y, 6);
}

// Draws the texture already in slot 6 without making it anew. The position must follow the same
// language rule as ModeText, or the text would jump when the button is pressed.
void DrawModeTextAgain(bool languageShift) {
  const SkinText& text = Skin().Texts[41];
  OSD_DrawTexture(languageShift && ShiftedLanguage() ? text.x - LANGUAGE_SHIFT : text.x, text.y, 6);
}

// Two digits are a minimum, not a limit: three bytes of 255 give 11 characters, which still fit
// the buffer.
std::u16string Time(std::uint8_t h, std::uint8_t m, std::uint8_t s) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
  return std::u16string(text, text + std::char_traits<char>::length(text));
}

// Three bytes in a row are hours, minutes and seconds: 1, 2, 3 gives 3600 + 120 + 3 = 3723.
std::uint32_t Seconds(const StatusBlock& block, std::size_t at) {
  return std::uint32_t{block[at]} * 3600 + std::uint32_t{block[at + 1]} * 60 + block[at + 2];
}

void TextInSlot(const SkinText& text, const std::u16string& appended, int slot) {
  CreateOsdTextTexture(text, appended.c_str(), 0, slot);
  DrawOsdTextAt(text, slot);
}

// The progress bar and its knob.
void DrawProgress(std::uint32_t elapsed, std::uint32_t total) {
  const MovixSkin& skin = Skin();
  const SkinIcon& bar = skin.Icons[3];
  const SkinIcon& knob = skin.Icons[4];
  // A total of 0 would divide by zero. At the very start, and once elapsed reaches the total,
  // neither bar nor knob is drawn.
  if (total == 0 || elapsed == 0 || elapsed >= total) return;
  // Half the knob's width is taken off the travel. With a bar of 500, a knob of 18 and 60 of 240
  // seconds, 491 * 60 / 240 gives 122.
  const auto len = static_cast<int>(static_cast<float>(elapsed) * static_cast<float>(bar.width - knob.width / 2) /
                                    static_cast<float>(total));
  // The first 9 pixels are the bar's drawn left end and the brush fills only what lies beyond. A
  // shorter length has nothing to fill, so the knob alone is shown at its start position.
  if (len > 9) {
    ShowAtlasAt(52, 1872, bar.x, bar.y, 9, 12);
    OSDWin_BrushRect(bar.x + 9, bar.y, len - 9, bar.height, Movix().OsdThemeIndex);
    ShowAtlasAt(450, 1869, knob.x + len, knob.y, 18, 18);
  } else {
    ShowAtlasAt(510, 1869, knob.x, knob.y, 18, 18);
  }
}

// The seek balloon over the bar with the time the pen points at.
void DrawSeekBalloon() {
  const MovixSkin& skin = Skin();
  const MovixState& state = Movix();
  const SkinIcon& bar = skin.Icons[3];
  const SkinIcon& balloon = skin.Icons[5];
  int x = state.SeekX;
  if (x < bar.x) x = bar.x;
  else if (x > bar.x + bar.width) x = bar.x + bar.width;
  // Centres the balloon on the pen and rounds its left edge down to a multiple of 4: pen 303 and
  // width 80 give 263, then 260.
  x = (x - balloon.width / 2) & ~3;
  ShowAtlasAt(412, 1786, x, balloon.y, balloon.width, balloon.height);
  const std::uint32_t s = state.SeekSeconds;
  // Hours are capped at 255 so that the cast to a byte cannot wrap round to a small number.
  const std::u16string text = Time(static_cast<std::uint8_t>(std::min<std::uint32_t>(s / 3600, 255)),
                                   static_cast<std::uint8_t>(s / 60 % 60), static_cast<std::uint8_t>(s % 60));
  CreateOsdTextTexture(skin.Texts[4], text.c_str(), 0, 5);
  OSD_DrawTexture(x + 4, balloon.y + 15, 5);
}

}  // namespace

bool TitleButtonShown(const StatusBlock& block) {
  return block[0x20] == 1 || (block[0x20] == 2 && (block[0x1E] & 0x02) != 0);
}

void DrawTopBar(const StatusBlock& block, const ModeButtonArt& mode2) {
  const MovixSkin& skin = Skin();
  // The background already contains button 4, the title area and BUTTON1 1; the copies below
  // change or cover them, so it has to be drawn first.
  ShowAtlasAt(0, 0, 0, 0, 800, BAR_HEIGHT);
  // With the bit set, button 4 stays as the background has it unless the configuration flag asks
  // for the other art. With the bit clear, it is covered.
  if ((block[0x23] & 0x01) != 0) {
    if (OtherButton4()) ShowAtlasAt(590, 81, BUTTON4_X, 0, BUTTON4_WIDTH, BAR_HEIGHT);
  } else {
    ShowAtlasAt(160, 0, BUTTON4_X, 0, BUTTON4_WIDTH, BAR_HEIGHT);
  }
  if (TitleButtonShown(block)) ShowAtlasAt(540, 3347, TITLE_X, 0, TITLE_WIDTH, BAR_HEIGHT);
  ShowAtlasBlock(160, 0, skin.Buttons1[1]);
  if (block[0x20] == 2) {
    ShowAtlasBlock(mode2.srcX, MODE_ROW_Y, skin.Buttons1[17]);
    ModeText(mode2.languageShift);
  }
}

void DrawTopBarPressed(const StatusBlock& block, std::uint32_t pressed) {
  switch (pressed) {
    case 1: ShowButtonFromRow(81, Skin().Buttons1[0]); break;
    case 3:
      if (TitleButtonShown(block)) ShowAtlasAt(480, 3347, TITLE_X, 0, TITLE_WIDTH, BAR_HEIGHT);
      break;
    // The pressed art follows the same configuration flag as the released art in DrawTopBar.
    case 4: ShowAtlasAt(OtherButton4() ? 530 : 650, 81, BUTTON4_X, 0, BUTTON4_WIDTH, BAR_HEIGHT); break;
    default: break;
  }
}

void DrawModeButtonPressed(int srcX, bool languageShift) {
  // The button's art covers its text, which is why the text is drawn once more on top.
  ShowAtlasBlock(srcX, MODE_ROW_Y, Skin().Buttons1[17]);
  DrawModeTextAgain(languageShift);
}

void DrawClock(const StatusBlock& block) { TextInSlot(Skin().Texts[0], ClockText(block[7], block[8]), 0); }

void DrawStatusText(const std::u16string& line) { TextInSlot(Skin().Texts[1], line, 1); }

int RepeatIconX(std::uint8_t repeat) {
  constexpr int XS[] = {0, 68, 140};
  return repeat >= 1 && repeat <= 3 ? XS[repeat - 1] : -1;
}

void DrawPlayModeIcons(const StatusBlock& block, int rowY, const SkinIcon& repeat, const SkinIcon& bit2,
                       const SkinIcon& bit3) {
  const std::uint8_t modes = block[0x0A];
  // Bit 0 selects which set of repeat art is used. With 0x0A = 0x05 and 0x1C = 2, the repeat icon
  // comes from x 68 and the bit 2 icon from 208; with bit 0 clear, the same 0x1C takes 628, and a
  // value of 1 draws no repeat icon.
  if ((modes & 0x01) != 0) {
    const int x = RepeatIconX(block[0x1C]);
    if (x >= 0) ShowAtlasBlock(x, rowY, repeat);
  } else if (block[0x1C] == 2 || block[0x1C] == 3) {
    ShowAtlasBlock(block[0x1C] == 2 ? 628 : 696, rowY, repeat);
  }
  if ((modes & 0x04) != 0) ShowAtlasBlock(208, rowY, bit2);
  if ((modes & 0x08) != 0) ShowAtlasBlock(280, rowY, bit3);
}

void DrawTimeLine(const StatusBlock& block, bool balloon) {
  const MovixSkin& skin = Skin();
  MovixState& state = Movix();
  ShowAtlasAt(0, 2092, 0, skin.Icons[2].y, 800, 81);
  TextInSlot(skin.Texts[2], Time(block[0x45], block[0x46], block[0x47]), 2);
  TextInSlot(skin.Texts[3], Time(block[0x42], block[0x43], block[0x44]), 3);
  const std::uint32_t elapsed = Seconds(block, 0x45);
  DrawProgress(elapsed, Seconds(block, 0x42));
  if (!balloon || state.SeekDrag == 0) return;
  DrawSeekBalloon();
  // The balloon outlives the drag until the elapsed time equals the chosen second exactly and bit
  // 31 of PenDownButton is clear. Clearing SeekDrag after the drawing means the balloon is still
  // shown in this pass.
  if (elapsed == state.SeekSeconds && (state.PenDownButton & 0x80000000u) == 0) state.SeekDrag = 0;
}

void DrawPictureSlider(const StatusBlock& block, std::uint32_t pressed) {
  const MovixSkin& skin = Skin();
  const MovixState& state = Movix();
  ShowAtlasAt(0, 2010, 0, skin.Icons[2].y, 800, 81);
  if (pressed == 20) ShowAtlasAt(0, 1928, skin.S2Buttons1[17].x, skin.S2Buttons1[17].y, 100, 80);
  constexpr std::size_t VALUE_BYTES[] = {0x5F, 0x60, 0x62};
  constexpr int KNOB_X[] = {466, 316, 388};
  const std::uint32_t item = state.PictureItem;
  // The tables below are indexed by item - 1, so other values stop here with only the background
  // drawn.
  if (item < 1 || item > 3) return;
  const SkinIcon& bar = skin.Icons[9];
  const SkinIcon& knob = skin.Icons[10];
  // The picture values are 0-12; a larger byte is taken as 12.
  const std::uint8_t value = std::min<std::uint8_t>(block[VALUE_BYTES[item - 1]], 12);
  // Scales 0-12 to the bar's width: value 6 on a bar of 240 gives 120.
  int length = static_cast<int>(static_cast<float>(value) * static_cast<float>(bar.width) / 12.0f);
  // During a drag the pen's position replaces the reported value. The inner max keeps the upper
  // bound from falling below 0, which std::clamp does not allow.
  if (state.SeekDrag != 0) length = std::clamp(state.SeekX - bar.x, 0, std::max(bar.width, 0));
  // The knob's centre is taken before the length is shortened for the fill. For a length of 120
  // the centre is knob.x + 120, the left end takes 4 pixels and the brush 112, so the fill stops 4
  // pixels short of the centre, under the knob.
  const int centre = knob.x + length;
  length -= 4;
  if (length > 0) {
    ShowAtlasAt(184, 1962, knob.x, bar.y, 4, 12);
    const int filled = (length & ~3) - 4;
    if (filled >= 4) OSDWin_BrushRect(knob.x + 4, bar.y, filled, bar.height, state.OsdThemeIndex);
  }
  const int x = (centre - knob.width / 2) & ~3;
  // Each argument packs two coordinates: the screen position in the low 16 bits, the atlas
  // position in the high 16. The mask keeps a negative screen position from spilling into the
  // atlas half.
  OSDWin_UiObjectShowX(static_cast<std::uint32_t>(x & 0xFFFF) | static_cast<std::uint32_t>(KNOB_X[item - 1]) << 16,
                       static_cast<std::uint32_t>(knob.y & 0xFFFF) | std::uint32_t{1943} << 16, knob.width,
                       knob.height);
}

void DrawNoSignalNotice(std::size_t text) {
  const MovixSkin& skin = Skin();
  ShowAtlasBlock(380, 2173, skin.Icons[13]);
  const SkinText& at = skin.Texts[text];
  // DrawTimeLine uses slot 2 as well, for the elapsed time; each makes its own texture just before
  // drawing it.
  CreateOsdTextTexture(at, nullptr, 0, 2);
  // Only TEXT 5 is moved left for that language; other texts keep their x.
  OSD_DrawTexture(text == 5 && Movix().CurLanguage == LANGUAGE_RUSSIAN ? at.x - 36 : at.x, at.y + 50, 2);
}

}  // namespace movix
