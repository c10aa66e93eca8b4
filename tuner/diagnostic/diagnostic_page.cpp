/*
 * Paints a full-screen page of texts and numbers from the bytes held in Status().DiagnosticTexts,
 * and handles its two keys. Each paint decodes the bytes afresh, renders them into texture slots 0
 * to 11 and only then takes the frame buffer and places the slots. The touch functions reach the
 * paint through the shared pen state: a hit sets HighlightButton, which makes the paint ask for
 * another one until the pen is up. A key's command goes out through the action function, not from
 * the paint.
 */
#include "tuner/diagnostic/diagnostic_page.h"

#include <array>
#include <cstdio>

#include "framework/skin_text_texture.h"
#include "platform/pixbase/brush_rect.h"
#include "platform/pixbase/code_page.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/surfaces.h"
#include "platform/pixbase/text_texture.h"
#include "tuner/command_tables.h"
#include "tuner/pen_state.h"
#include "tuner/radio_skin.h"
#include "tuner/skin_draw.h"
#include "tuner/status_block.h"
#include "tuner/tuner_screens.h"

namespace tuner {
namespace {

// Where each part lies in DiagnosticTexts (frame byte − 4).
constexpr std::size_t STRING_BYTES = 30, TITLE_BYTES = 10, NUMBER_COUNT = 25;
constexpr std::size_t STRING_AT[] = {0, 30, 60, 90};
// The parts follow each other without a gap: 120 + 10 = 130, 130 + 50 = 180, 180 + 10 = 190. A
// title that fills its 10 bytes therefore runs straight into the numbers, and only the byte count
// ends it.
constexpr std::size_t TITLE_A_AT = 120, NUMBERS_A_AT = 130, TITLE_B_AT = 180, NUMBERS_B_AT = 190;
static_assert(NUMBERS_B_AT + 2 * NUMBER_COUNT == DIAGNOSTIC_TEXT_BYTES);

constexpr const char16_t* EMPTY_TEXT = u"      ";
constexpr int SLOT_TITLE_A = 4, SLOT_TITLE_B = 7;
// The slots of the number lines and the numbers (counted from 0) each holds.
struct NumberLine {
  int Slot;
  bool BlockB;
  // First and Count select from the 25 numbers of one block.
  std::size_t First, Count;
};
// Each block is split 9 + 8 + 8 = 25, so every number is shown once.
constexpr NumberLine NUMBER_LINES[] = {{5, false, 0, 9}, {6, false, 9, 8}, {10, false, 17, 8},
                                       {8, true, 0, 9},  {9, true, 9, 8},  {11, true, 17, 8}};
struct SlotPlace {
  int Slot;
  PixRect Rect;
};
// Lines follow at 30 pixels but are 40 high, so neighbouring rectangles overlap by 10. Slots 10
// and 11 are the third number lines and stand below 6 and 9 in spite of their numbers.
constexpr SlotPlace PLACES[] = {
    {0, {18, 90, 718, 130}},   {1, {18, 120, 718, 160}},  {2, {18, 150, 718, 190}},  {3, {18, 180, 718, 220}},
    {4, {18, 210, 718, 250}},  {5, {140, 240, 340, 280}}, {6, {140, 270, 640, 310}}, {10, {140, 300, 640, 340}},
    {7, {18, 330, 518, 370}},  {8, {140, 360, 340, 400}}, {9, {140, 390, 640, 430}}, {11, {140, 420, 640, 460}},
};
// Button numbers start at 1 because BUTTON_NONE marks no button; the rectangles are counted from
// 0, hence id - 1 below.
constexpr std::uint32_t BUTTON_FIRST = 1, BUTTON_SECOND = 2;

// `count` bytes from `at` as a zero-ended copy (the frame carries no terminator), in the code
// page of the tag texts; six spaces when it is empty.
std::u16string FrameText(std::size_t at, std::size_t count) {
  // The array is one byte longer than the longest part and starts zeroed, so even 30 used bytes
  // end in a zero. `count` must not exceed STRING_BYTES.
  std::array<char, STRING_BYTES + 1> copy{};
  for (std::size_t i = 0; i < count; ++i) copy[i] = static_cast<char>(Status().DiagnosticTexts[at + i].load());
  char16_t text[STRING_BYTES + 1] = {};
  MByteToWChar(copy.data(), text, 0);
  return text[0] == 0 ? std::u16string(EMPTY_TEXT) : std::u16string(text);
}

// Decodes 25 numbers of two bytes each, high byte first: 0x01, 0x02 gives 258. It reads 50 bytes
// from `at`, so `at` must be the start of a number block.
std::array<std::uint16_t, NUMBER_COUNT> Numbers(std::size_t at) {
  std::array<std::uint16_t, NUMBER_COUNT> numbers{};
  const Byte* bytes = Status().DiagnosticTexts + at;
  for (std::size_t i = 0; i < NUMBER_COUNT; ++i) {
    numbers[i] = static_cast<std::uint16_t>(bytes[2 * i] << 8 | bytes[2 * i + 1]);
  }
  return numbers;
}

// Fills all twelve slots that PLACES draws: four strings, two titles and six number lines. A slot
// added to one must be added to the other.
void RenderTexts() {
  const SkinText& style = SkinSectionOf(1).Texts[0];
  auto render = [&](const std::u16string& text, int slot) { CreateTextTexture(style, text.c_str(), 1, slot); };
  for (int i = 0; i < 4; ++i) render(FrameText(STRING_AT[i], STRING_BYTES), i);
  render(FrameText(TITLE_A_AT, TITLE_BYTES), SLOT_TITLE_A);
  render(FrameText(TITLE_B_AT, TITLE_BYTES), SLOT_TITLE_B);
  const auto a = Numbers(NUMBERS_A_AT), b = Numbers(NUMBERS_B_AT);
  for (const NumberLine& line : NUMBER_LINES) {
    const auto& numbers = line.BlockB ? b : a;
    render(DiagnosticNumberLine(std::span(numbers).subspan(line.First, line.Count)), line.Slot);
  }
}

// A press outside both keys leaves the pen state as it was.
void PageHitTest() {
  const PenPoint point = PenPointNow();
  const auto rects = ButtonRectsOf(2);
  for (std::uint32_t id = BUTTON_FIRST; id <= BUTTON_SECOND; ++id) {
    if (rects[id - 1].Contains(point.x, point.y)) {
      Pen().PressedButton = id;
      Pen().HighlightButton = id;
    }
  }
}

// Only reports the key under the pen, BUTTON_NONE for none, and changes no state.
std::uint32_t PageReleaseHit() {
  const PenPoint point = PenPointNow();
  const auto rects = ButtonRectsOf(2);
  std::uint32_t hit = BUTTON_NONE;
  for (std::uint32_t id = BUTTON_FIRST; id <= BUTTON_SECOND; ++id) {
    if (rects[id - 1].Contains(point.x, point.y)) hit = id;
  }
  return hit;
}

// The keys and the table run in opposite order: the first key sends entry 1, the second entry 0.
void PageAction(std::uint32_t id) {
  if (id == BUTTON_FIRST) SendCommand08(1);   // [08 02]
  if (id == BUTTON_SECOND) SendCommand08(0);  // [08 01]
}

}  // namespace

const ScreenTouch DIAGNOSTIC_PAGE_TOUCH = {PageHitTest, PageReleaseHit, PageAction};

std::u16string DiagnosticNumberLine(std::span<const std::uint16_t> numbers) {
  std::u16string line = u" ";
  for (const std::uint16_t number : numbers) {
    // Eight bytes are enough: a space, at most five digits for 65535 and the ending zero make
    // seven.
    char text[8];
    std::snprintf(text, sizeof text, " %05u", static_cast<unsigned>(number));
    for (const char* c = text; *c != 0; ++c) line.push_back(static_cast<char16_t>(*c));
  }
  return line;
}

void DrawDiagnosticPage() {
  ScreenState& screens = Screens();
  PenState& pen = Pen();
  // Asks for a further paint while a key is highlighted. The paint after the release asks once
  // more, then clears the highlight below, and the repeats end.
  if (pen.HighlightButton != BUTTON_NONE) screens.RedrawFlag = 1;
  if (screens.PaintedScreen != SCREEN_DIAGNOSTICS) {
    screens.FirstPaintDone = 0;
    screens.PaintedScreen = SCREEN_DIAGNOSTICS;
  }
  // The old textures go before the new ones are made, so the slots hold this paint's texts alone.
  DD_ReleaseAllTexture();
  RenderTexts();
  const RadioSection& s1 = SkinSectionOf(1);
  std::uint16_t* buffer = DD_GetBufferAddr();
  DD_BrushRect(buffer, {0, 0, pixbase::kScreenWidth, pixbase::kScreenHeight}, 0);
  DrawImageAt(buffer, s1.Icons[0].Name, 0, 0, DRAW_BLENDED);
  DrawFlag(buffer, s1.Flags[0], 0, DRAW_BLENDED);
  DrawFlag(buffer, s1.Flags[1], 0, DRAW_BLENDED);
  for (const SlotPlace& place : PLACES) DD_DrawTexture(buffer, place.Rect, 0, place.Slot);
  if (!pen.PenIsDown) pen.HighlightButton = BUTTON_NONE;
  screens.FirstPaintDone = 1;
  DD_ReleaseBuffer();
  DD_Show();
}

}  // namespace tuner
