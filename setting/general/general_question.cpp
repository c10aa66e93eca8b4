/*
 * Draws the confirmation box with its texts over the finished general screen and counts paints
 * until the language command is repeated. DrawGeneralScreen calls DrawQuestionAndRepeat as the
 * last drawing of a normal paint, but tries LanguageOkFeedbackPaint before it begins one, and a
 * true result replaces that paint. The feedback paint reuses the OK text in slot 18, so the
 * language question must have been painted before it. Both sides work on the shared dialog, touch
 * and Tab1 state.
 */
#include "setting/general/general_question.h"

#include <array>
#include <optional>

#include "platform/pixbase/alpha_blend.h"
#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/draw_modes.h"
#include "platform/pixbase/screen_image.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/surfaces.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"
#include "setting/command_tables.h"
#include "setting/general/general_tab1.h"
#include "setting/general/general_tab1_state.h"
#include "setting/general/general_tabs.h"
#include "setting/general_section_slots.h"
#include "setting/general_state.h"
#include "setting/home_skin.h"
#include "setting/text_table.h"

namespace setting {
namespace {

inline constexpr int TEXT_QUESTION = 51, TEXT_QUESTION_WIDE = 50, TEXT_QUESTION_MIDDLE = 61;
inline constexpr std::size_t ENTRY_OK = 121, ENTRY_CANCEL = 122, ENTRY_CALIBRATE = 25;
inline constexpr std::uint32_t REPEAT_AFTER_PAINTS = 20;

// The language question's lines: x offsets from the dialog's x, none where the line has no part.
struct Span {
  int left, right;
};
using Part = std::optional<Span>;
// The third line is put together from up to three separately drawn parts, which lets a language
// order, shift or drop them. part26Top lets the middle part go to a line of its own.
struct QuestionLayout {
  Span line1, line2;
  Part part25, part26, part27;
  int part26Top = 98;
};
// The index is the language. Texts are centred in their spans, so overlapping spans are fine and
// the middle is what counts: for language 0 the parts centre near 163, 248 and 320. Language 6 has
// its middle part at 130, below the others; entry 7 has no third line.
const std::array<QuestionLayout, 12> LAYOUTS = {{
    {{8, 400}, {8, 400}, Span{-20, 346}, Span{70, 426}, Span{135, 506}},
    {{8, 400}, {8, 400}, std::nullopt, Span{4, 310}, Span{90, 396}},
    {{8, 410}, {8, 400}, Span{-40, 326}, Span{42, 348}, Span{138, 444}},
    {{8, 400}, {8, 400}, Span{0, 366}, Span{62, 418}, Span{110, 481}},
    {{8, 400}, {8, 400}, Span{0, 366}, Span{70, 426}, Span{116, 487}},
    {{8, 400}, {8, 400}, Span{0, 366}, Span{-8, 348}, Span{116, 487}},
    {{-8, 424}, {8, 400}, Span{0, 366}, Span{50, 336}, std::nullopt, 130},
    {{8, 400}, {8, 400}, std::nullopt, std::nullopt, std::nullopt},
    {{-18, 422}, {8, 400}, Span{-20, 346}, Span{70, 426}, Span{135, 506}},
    {{-24, 436}, {8, 400}, std::nullopt, Span{44, 400}, Span{82, 453}},
    {{-34, 426}, {8, 400}, Span{-10, 356}, Span{102, 458}, std::nullopt},
    {{-30, 430}, {-18, 422}, Span{-56, 310}, Span{24, 380}, Span{132, 503}},
}};

const GeneralSectionRecords& Section() { return Skin().GeneralSection; }

void Remake(int slot, int record, std::size_t entry, int width = 100) {
  DD_ReleaseTexture(slot);
  MakeText(record, EntryText(entry).c_str(), slot, width);
}

void DrawBoxAndButtons(std::uint16_t* buffer) {
  const SkinFlash& place = Section().Flash[2];
  const int dx = place.x, dy = place.y;
  SW_Mem_AlphaBlend(buffer, nullptr, pixbase::kScreenWidth, pixbase::kScreenHeight, 16, 0);
  // The box goes on after the dimming, or it would be darkened too. A pressed button is the same
  // place painted over with another image.
  DD_DrawUiObject(buffer, 0, place.Name[0], dx, dy, pixbase::kDrawBlend);
  DD_DrawUiObject(buffer, 0, place.Name[1], dx + 11, dy + 220, pixbase::kDrawBlend);
  DD_DrawUiObject(buffer, 0, place.Name[1], dx + 195, dy + 220, pixbase::kDrawBlend);
  TouchState& t = Touch();
  const char16_t* pressed = Section().Flag[3].Name1;
  if (t.HighlightId == ID_QUESTION_OK) DD_DrawUiObject(buffer, 0, pressed, dx + 11, dy + 220, pixbase::kDrawBlend);
  if (t.HighlightId == ID_QUESTION_CANCEL) DD_DrawUiObject(buffer, 0, pressed, dx + 195, dy + 220, pixbase::kDrawBlend);
  if (!t.PenIsDown) t.HighlightId = 0;
}

void DrawCalibrationQuestion(std::uint16_t* buffer) {
  const SkinFlash& place = Section().Flash[2];
  const int dx = place.x, dy = place.y;
  Remake(13, TEXT_QUESTION, ENTRY_OK);
  Remake(14, TEXT_QUESTION, ENTRY_CANCEL);
  DD_ReleaseTexture(12);
  // The joined string is a temporary that lives until the end of this statement, so its c_str()
  // may be used inside the call but not be kept.
  MakeText(TEXT_QUESTION, (EntryText(ENTRY_CALIBRATE) + u" ?").c_str(), 12);
  DrawBoxAndButtons(buffer);  // the screen behind is dimmed twice
  DrawSlot(buffer, 13, DialogButtonRect(true), pixbase::kPlaceCentred);
  DrawSlot(buffer, 14, DialogButtonRect(false), pixbase::kPlaceCentred);
  DrawSlot(buffer, 12, {dx, dy, dx + 382, dy + 220}, pixbase::kPlaceCentred);
}

int Line1Width(std::uint32_t language) {
  switch (language) {
    case 1: return 90;
    case 2: return 70;
    case 8: return 95;
    case 9:
    case 10:
    case 11: return 85;
    default: return 100;
  }
}

void DrawLanguageQuestion(std::uint16_t* buffer) {
  const SkinFlash& place = Section().Flash[2];
  const int dx = place.x, dy = place.y;
  const std::uint32_t language = Screens().ConfigCopy.LanguageIndex;
  const bool last = language == 11;
  // The texts are made again at each paint of the question, so a changed language or TextTable
  // shows without a separate refresh.
  Remake(18, TEXT_QUESTION, ENTRY_OK);
  Remake(19, TEXT_QUESTION, ENTRY_CANCEL);
  Remake(23, language == 6 ? TEXT_QUESTION_WIDE : TEXT_QUESTION, 138, Line1Width(language));
  Remake(24, TEXT_QUESTION, 139, last ? 90 : 100);
  Remake(25, TEXT_QUESTION, 140, last ? 85 : 100);
  Remake(26, TEXT_QUESTION_MIDDLE, 141, last ? 85 : 100);
  Remake(27, TEXT_QUESTION, 142, last ? 85 : 100);
  DrawSlot(buffer, 18, DialogButtonRect(true), pixbase::kPlaceCentred);
  DrawSlot(buffer, 19, DialogButtonRect(false), pixbase::kPlaceCentred);
  // An index past the table falls back to entry 7, which shows the first two lines without the
  // parts. This also keeps the array access in range.
  const QuestionLayout& layout = LAYOUTS[language < LAYOUTS.size() ? language : 7];
  // The lines start 32 apart and share this height, so changing the font of TEXT_QUESTION moves
  // the centred texts down or up together.
  const int height = Section().Text[TEXT_QUESTION].FontSize + 28;
  auto line = [&](int slot, Span span, int top) {
    DrawSlot(buffer, slot, {dx + span.left, dy + top, dx + span.right, dy + top + height}, pixbase::kPlaceCentred);
  };
  line(23, layout.line1, 34);
  line(24, layout.line2, 66);
  if (layout.part25) line(25, *layout.part25, 98);
  if (layout.part26) line(26, *layout.part26, layout.part26Top);
  if (layout.part27) line(27, *layout.part27, 98);
}

// State 1 means a repeat is due and state 2 that it was sent. Starting from a count of 0, twenty
// paints bring it to 20 and the next one to 21, which is over the limit and sends. It counts
// paints, not time, and stands still while the screen is not painted.
void LanguageRepeatStep() {
  Tab1State& t = Tab1();
  if (t.LanguageResendState != 1) return;
  if (t.LanguageResendCount < REPEAT_AFTER_PAINTS + 1) t.LanguageResendCount = t.LanguageResendCount + 1;
  if (t.LanguageResendCount > REPEAT_AFTER_PAINTS) {
    t.LanguageResendCount = 0;
    t.LanguageResendState = 2;
    SendLanguageCommand();
  }
}

}  // namespace

// The language is read at the moment of the call, so the repeat sends what is configured then, not
// what was configured when the count began. A negative entry marks a language without a command.
void SendLanguageCommand() {
  const int entry = LanguageOf(Screens().ConfigCopy.LanguageIndex).commandEntry;
  if (entry >= 0) SendTableCommand(LanguageCommands, static_cast<std::size_t>(entry));
}

void DrawQuestionAndRepeat(std::uint16_t* buffer) {
  const GeneralScreenState& g = General();
  if (g.ConfirmDialogState == 1 && g.GeneralTab == 1) {
    DrawBoxAndButtons(buffer);
    if (g.PopupNumber == 4) {
      DrawCalibrationQuestion(buffer);
    } else if (g.PopupNumber == 3) {
      DrawLanguageQuestion(buffer);
    }
  }
  // Outside the condition on purpose of the count: it has to go on after the dialog has closed and
  // on the other tabs. Feedback paints return earlier and do not count.
  LanguageRepeatStep();
}

bool LanguageOkFeedbackPaint() {
  Tab1State& t = Tab1();
  if (Screens().FirstPaintDone == 0 || t.LanguageOkHeld != 1) return false;
  std::uint16_t* buffer = DD_GetBufferAddr();
  // A null buffer takes the picture now on the screen; restoring it into the new buffer gives the
  // base for the pressed button. This overwrites the saved static layer.
  DD_SaveScreenImage(nullptr);
  DD_RestoreScreenImage(buffer);
  const SkinFlash& place = Section().Flash[2];
  DD_DrawUiObject(buffer, 0, Section().Flag[3].Name1, place.x + 11, place.y + 220, pixbase::kDrawBlend);
  DrawSlot(buffer, 18, DialogButtonRect(true), pixbase::kPlaceCentred);
  // Tested after drawing, so the pressed button shows at least once even if the pen is already up.
  // Clearing StaticLayerSaved makes the next normal paint build and save the static layer again
  // instead of restoring a picture that contains the dialog.
  if (t.LanguageOkHeld == 1 && !Touch().PenIsDown) {
    t.LanguageOkHeld = 0;
    Screens().StaticLayerSaved = 0;
  }
  DD_ReleaseBuffer();
  DD_Show();
  return true;
}

}  // namespace setting
