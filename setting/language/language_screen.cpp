/*
 * Paints the language screen: a summary of language and region, and for each a list in a panel
 * that grows open. Texts are rendered into numbered slots and drawn from there; both lists use the
 * slots from 11 up, so a change of list has to reload them. LanguagePage picks what DrawPage
 * draws, and within a list ListPhase, ListExtent and ListCloseState hold the animation, which
 * moves on with the paints. A changed language renders the texts anew before anything is drawn.
 */
#include "setting/language/language_screen.h"

#include <array>
#include <string>

#include "framework/language_text.h"
#include "framework/skin_text_texture.h"
#include "platform/kernel/clock.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/backup.h"
#include "platform/pixbase/brush_rect.h"
#include "platform/pixbase/screen_image.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"
#include "setting/config_save.h"
#include "setting/home_skin.h"
#include "setting/language/language_state.h"
#include "setting/screen_paint.h"
#include "setting/setting_objects.h"
#include "setting/setting_state.h"
#include "setting/sound_page_frame.h"
#include "setting/text_table.h"

namespace setting {
namespace {

constexpr int TITLE_SLOT = 1;
constexpr int LANGUAGE_CAPTION_SLOT = 2;
constexpr int REGION_CAPTION_SLOT = 3;
constexpr int LANGUAGE_NAME_SLOT = 4;
constexpr int REGION_NAME_SLOT = 5;
constexpr int CONFIRM_SLOT = 6;
constexpr int FIRST_LIST_SLOT = 11;
constexpr int NAME_STYLE_TEXT = 60;

constexpr std::uint16_t WHITE = 0xFFFF;
constexpr std::uint16_t BLACK = 0;
constexpr std::int32_t OPEN_PANEL = 320;
constexpr std::int32_t SLID_OUT = 240;

constexpr std::array<std::int32_t, 6> OPENING = {0, 120, 200, 260, 300, 320};
// Ends on 10 instead of 0, because 0 is where an opening starts and this last value is what both
// lists test for to finish the closing.
constexpr std::array<std::int32_t, 6> CLOSING = {320, 300, 260, 200, 120, 10};
constexpr std::array<std::int32_t, 5> SLIDING = {100, 160, 200, 230, 240};

const GeneralSectionRecords& General2() { return Skin().GeneralSection; }

// The value after `e` in a rising sequence (the first one above it).
template <std::size_t N>
std::int32_t StepUp(const std::array<std::int32_t, N>& steps, std::int32_t e) {
  for (const std::int32_t v : steps) {
    if (v > e) return v;
  }
  return steps.back();
}

std::int32_t StepDown(std::int32_t e) {
  // CLOSING falls, so the first value below e is the next step: 320 gives 300, and 10 stays 10.
  for (const std::int32_t v : CLOSING) {
    if (v < e) return v;
  }
  return CLOSING.back();
}

// One closing step; the step that reaches 300 starts the pause, which later paints wait out
// (a paint never sleeps while it holds the DrawingMutex).
std::int32_t ClosingStep(std::int32_t e) {
  LanguageScreenState& s = LanguageScreen();
  const std::uint32_t now = kernel::TickCount();
  if (e == CLOSING[1] && s.PauseRunning) {
    // The signed difference still gives the right order when the tick count wraps round to 0.
    // Until the time is up the height stays at 300.
    if (static_cast<std::int32_t>(now - s.PauseUntil) < 0) return e;
    s.PauseRunning = 0;
    return StepDown(e);
  }
  const std::int32_t next = StepDown(e);
  if (next == CLOSING[1]) {
    s.PauseUntil = now + LIST_CLOSE_PAUSE_MS;
    s.PauseRunning = 1;
  }
  return next;
}

void Render(const SkinText& style, const std::u16string& text, int slot) {
  DD_ReleaseTexture(slot);
  CreateTextTexture(style, text.c_str(), 1, slot);
}

void RenderEntry(const SkinText& style, std::size_t entry, int slot) { Render(style, EntryText(entry), slot); }

// The name of language row `row` (1..11; 0 or a row without one: "English" in TEXT 0's style).
void RenderLanguageRowName(std::uint8_t row, int slot) {
  if (row < 1 || row > LANGUAGE_ROWS || LanguageRowAt(row).nameEntry < 0) {
    Render(General2().Text[0], u"English", slot);
    return;
  }
  RenderEntry(General2().Text[NAME_STYLE_TEXT], static_cast<std::size_t>(LanguageRowAt(row).nameEntry), slot);
}

void RenderCurrentLanguageName() { RenderLanguageRowName(RowOfLanguage(Screens().ConfigCopy.LanguageIndex), LANGUAGE_NAME_SLOT); }

void RenderRegionName() {
  const std::size_t row = RowOfRegion(LanguageScreen().RegionChoice);
  // Released on either path, so a region without a row leaves an empty slot and no stale name.
  DD_ReleaseTexture(REGION_NAME_SLOT);
  if (row != 0) RenderEntry(General2().Text[0], static_cast<std::size_t>(RegionNameEntry(row)), REGION_NAME_SLOT);
}

void RenderListNames() {
  const std::uint8_t page = LanguageScreen().LanguagePage;
  if (page == LANGUAGE_LIST) {
    for (std::uint8_t row = 1; row <= LANGUAGE_ROWS; ++row) RenderLanguageRowName(row, FIRST_LIST_SLOT + row - 1);
  } else if (page == REGION_LIST) {
    for (std::size_t row = 1; row <= REGION_ROWS; ++row) {
      RenderEntry(General2().Text[0], static_cast<std::size_t>(RegionNameEntry(row)), FIRST_LIST_SLOT + static_cast<int>(row) - 1);
    }
  }
}

void ReleaseListSlots(int count) {
  for (int slot = FIRST_LIST_SLOT; slot < FIRST_LIST_SLOT + count; ++slot) DD_ReleaseTexture(slot);
}

void RenderFixedTexts() {
  const SkinText& plain = General2().Text[0];
  RenderEntry(plain, 92, TITLE_SLOT);
  RenderEntry(plain, 93, LANGUAGE_CAPTION_SLOT);
  RenderEntry(plain, 94, REGION_CAPTION_SLOT);
  RenderCurrentLanguageName();
  RenderEntry(plain, 95, CONFIRM_SLOT);
}

// The first paint of a visit: the state from the start, the unit in English and saved.
void BeginVisit() {
  ResetLanguageScreenState();
  Screens().StaticLayerSaved = 0;
  Screens().ConfigCopy.LanguageIndex = 0;
  // The texts rendered below come from this table, so it has to be loaded before RenderFixedTexts
  // runs.
  LoadLanguageText(0, TextTable());
  Screens().LastLanguage = 0;
  SaveSettingConfig([](SystemConfig& config) { config.LanguageIndex = 0; });
  RenderFixedTexts();
  RenderListNames();
}

void DrawLanguageImage(std::uint16_t* buffer) {
  const std::uint8_t row = RowOfLanguage(Screens().ConfigCopy.LanguageIndex);
  if (row == 0) return;
  const LanguageRowInfo& info = LanguageRowAt(row);
  const SkinIcon& place = General2().Icon[14];
  // A negative imageFlash means the row has no FLASH image of its own and takes ICON 14's; the
  // place is ICON 14's either way.
  const char16_t* image = info.imageFlash < 0 ? place.Name : General2().Flash[info.imageFlash].Name[info.imageName];
  DrawImage(buffer, image, place.x, place.y);
}

// A list panel of height h at x offset d, its top `shift` pixels lower.
void DrawPanel(std::uint16_t* buffer, std::int32_t h, std::int32_t d, std::int32_t shift = 0) {
  const SkinIcon& top = General2().Icon[3];
  const SkinIcon& bottom = General2().Icon[4];
  const std::int32_t x = top.x;
  const std::int32_t x4 = bottom.x;
  DrawImage(buffer, top.Name, x + d + 20, 84 + shift);
  DrawImage(buffer, bottom.Name, x4 + d + 20, 131 + h);
  const std::int32_t fillTop = 131 + shift;
  DD_BrushRect(buffer, {x + d + 20, fillTop, x + d + 22, 133 + h}, WHITE);
  DD_BrushRect(buffer, {x + d + 22, fillTop, x + d + 248, 133 + h}, BLACK);
  DD_BrushRect(buffer, {x4 + d + 248, fillTop, x4 + d + 250, 133 + h}, WHITE);
}

// Multiplying first keeps the rounding from adding up: the tops are 0, 66, 133, 200, 266 and 333,
// where a fixed 66 would end at 330.
std::int32_t LanguageRowTop(int k) { return 400 * k / 6; }

// Row k (0..5) of a language column at offset d, showing list row `row` from its slot.
void DrawLanguageRow(std::uint16_t* buffer, int k, std::int32_t d, std::uint8_t row) {
  const std::int32_t x = General2().Icon[3].x;
  const std::int32_t y = LanguageRowTop(k);
  DD_DrawTexture(buffer, {x + d + 40, 92 + y, x + d + 270, 158 + y}, pixbase::kPlaceAtCorner, FIRST_LIST_SLOT + row - 1);
  const SkinFlag& mark = General2().Flag[2];
  DrawImage(buffer, LanguageScreen().LanguageRow == row ? mark.Name1 : mark.Name0, x + d + 180, 96 + y);
}

void DrawLanguageDivider(std::uint16_t* buffer, int k, std::int32_t d) {
  DrawImage(buffer, General2().Icon[15].Name, General2().Icon[3].x + d + 22, 80 + LanguageRowTop(k));
}

// A fully open language column: dividers 1..5 and its rows from `firstRow`.
void DrawOpenColumn(std::uint16_t* buffer, std::int32_t d, std::uint8_t firstRow, int rows) {
  DrawPanel(buffer, OPEN_PANEL, d);
  // Starts at 1, as divider k lies along the upper edge of row k and the first row has the panel's
  // top there.
  for (int k = 1; k <= 5; ++k) DrawLanguageDivider(buffer, k, d);
  for (int k = 0; k < rows; ++k) DrawLanguageRow(buffer, k, d, static_cast<std::uint8_t>(firstRow + k));
}

void DrawButtonImage(std::uint16_t* buffer, int record) { DrawIconAt(buffer, General2().Button1[record]); }

void DrawLanguageList(std::uint16_t* buffer) {
  LanguageScreenState& s = LanguageScreen();
  const SkinIcon& icon1 = General2().Icon[1];
  // This strip is put back by DD_DrawBackupImg at the end, over whatever the panel painted there;
  // the panel's top image starts at 84. Each branch has to run through to that call, so none
  // returns early.
  DD_SaveBackupImg(buffer, {icon1.x, 0, pixbase::kScreenWidth - icon1.x, 85}, 0);
  if (s.ReloadListNames) {
    ReleaseListSlots(static_cast<int>(LANGUAGE_ROWS));
    RenderListNames();
    s.ReloadListNames = 0;
    s.ListPhase = 0;
    s.ListExtent = 0;
  } else if (s.ListPhase == 0) {
    DrawButtonImage(buffer, 9);
    const std::uint32_t closing = s.ListCloseState;
    std::int32_t e = s.ListExtent;
    if (closing == LANGUAGE_CLOSING_FIRST || closing == LANGUAGE_CLOSING_AGAIN) {
      if (e == CLOSING.back()) {
        e = 0;
        s.ListPhase = 0;
        s.ListCloseState = 0;
        if (closing == LANGUAGE_CLOSING_FIRST) {
          // LANGUAGE_CLOSING_FIRST leads on to the region list by itself. The slots still hold
          // language names, hence the reload before that list opens.
          s.LanguagePage = REGION_LIST_REQUESTED;
          s.ReloadListNames = 1;
        } else {
          s.LanguagePage = LANGUAGE_SUMMARY;
        }
      } else {
        e = ClosingStep(e);
      }
    } else if (e == OPEN_PANEL) {
      s.ListPhase = 2;
    } else {
      e = StepUp(OPENING, e);
    }
    s.ListExtent = e;
    DrawPanel(buffer, e, 0);
    const std::int32_t y3 = General2().Icon[3].y;
    const std::int32_t y4 = General2().Icon[4].y;
    for (int k = 1; k <= 5; ++k) {
      if (LanguageRowTop(k - 1) + y3 - e < e + y4) DrawLanguageDivider(buffer, k, 0);
    }
    for (int k = 0; k < 6; ++k) {
      // A row appears once the panel reaches its lower edge: a height of 200 shows rows 1 and 2,
      // and 320 shows four. The last two come with phase 2, where DrawOpenColumn draws without
      // this test.
      if (e + 80 >= 158 + LanguageRowTop(k)) DrawLanguageRow(buffer, k, 0, static_cast<std::uint8_t>(k + 1));
    }
  } else if (s.ListPhase == 2) {
    std::int32_t e = s.ListExtent;
    if (e == SLID_OUT) {
      s.ListPhase = 3;
    } else {
      // Phase 2 begins with the 320 of the open panel still in ListExtent; being above 240 it
      // restarts at 100, then goes to 160, 200, 230 and 240.
      e = e > SLID_OUT ? SLIDING.front() : StepUp(SLIDING, e);
    }
    s.ListExtent = e;
    DrawButtonImage(buffer, 9);
    // The column with rows 7 to 11 is drawn first, so it comes out from behind the one with rows 1
    // to 6.
    DrawOpenColumn(buffer, -e, 7, 5);
    DrawOpenColumn(buffer, 0, 1, 6);
  } else {
    DrawButtonImage(buffer, 9);
    DrawOpenColumn(buffer, 0, 1, 6);
    DrawOpenColumn(buffer, -SLID_OUT, 7, 5);
    // Rendered on each paint of this phase, so the name follows a tap and is ready when the
    // summary shows it again.
    RenderLanguageRowName(s.LanguageRow, LANGUAGE_NAME_SLOT);
    if (s.ListCloseState == LANGUAGE_CHOSEN_FIRST || s.ListCloseState == LANGUAGE_CHOSEN_AGAIN) {
      // Adding 1 turns a chosen state into its closing state, so the two constants have to stay
      // neighbours. The height goes from 240 back to 320, where closing starts; the second column
      // is gone with the next paint.
      s.ListCloseState = s.ListCloseState + 1;
      s.ListExtent = OPEN_PANEL;
      s.ListPhase = 0;
    }
  }
  DD_DrawBackupImg(buffer, 0);
}

void DrawRegionRows(std::uint16_t* buffer, std::int32_t e, bool open) {
  const SkinIcon& top = General2().Icon[3];
  const std::int32_t x = top.x;
  const std::int32_t y4 = General2().Icon[4].y;
  for (int k = 0; k < 5; ++k) {
    if (open || 66 * k + top.y - e < e + y4) DrawImage(buffer, General2().Icon[15].Name, x + 22, 146 + 66 * k);
  }
  const SkinFlag& mark = General2().Flag[2];
  for (int k = 0; k < 6; ++k) {
    // The same test as in the language list, with rows 66 pixels apart: at a height of 260 rows 1
    // to 3 are drawn, as row 4 needs 276.
    if (!open && e + 80 < 158 + 66 * k) continue;
    DD_DrawTexture(buffer, {x + 40, 92 + 66 * k, x + 270, 158 + 66 * k}, pixbase::kPlaceAtCorner, FIRST_LIST_SLOT + k);
    const bool chosen = LanguageScreen().RegionChoice == RegionCodeOfRow(static_cast<std::size_t>(k + 1));
    DrawImage(buffer, chosen ? mark.Name1 : mark.Name0, x + 180, 92 + 66 * k);
  }
}

void DrawRegionList(std::uint16_t* buffer) {
  LanguageScreenState& s = LanguageScreen();
  if (s.ReloadListNames) {
    ReleaseListSlots(static_cast<int>(REGION_ROWS));
    RenderListNames();
    s.ReloadListNames = 0;
    s.ListPhase = 0;
    s.ListExtent = 0;
    DrawButtonImage(buffer, 10);
    return;
  }
  DrawButtonImage(buffer, 10);
  if (s.ListPhase == 2) {
    DrawPanel(buffer, OPEN_PANEL, 0);
    DrawRegionRows(buffer, OPEN_PANEL, true);
    if (s.ListCloseState == REGION_CHOSEN_FIRST || s.ListCloseState == REGION_CHOSEN_AGAIN) {
      s.ListCloseState = s.ListCloseState + 1;
      s.ListExtent = OPEN_PANEL;
      s.ListPhase = 0;
    }
    // Also runs on the paint that starts the closing, so the slot holds the new region before the
    // summary draws it.
    RenderRegionName();
    return;
  }
  const std::uint32_t closing = s.ListCloseState;
  std::int32_t e = s.ListExtent;
  if (closing == REGION_CLOSING_FIRST || closing == REGION_CLOSING_AGAIN) {
    if (e == CLOSING.back()) {
      e = 0;
      s.ListPhase = 0;
      s.LanguagePage = LANGUAGE_SUMMARY;
      s.ListCloseState = 0;
      // The slots from 11 up hold region names now, so the next list to open has to load its own.
      if (closing == REGION_CLOSING_FIRST) s.ReloadListNames = 1;
    } else {
      e = ClosingStep(e);
    }
  } else if (e == OPEN_PANEL) {
    s.ListPhase = 2;
  } else {
    e = StepUp(OPENING, e);
  }
  s.ListExtent = e;
  DrawPanel(buffer, e, 0, e < 100 ? 80 : 0);
  DrawRegionRows(buffer, e, false);
}

void DrawPage(std::uint16_t* buffer) {
  LanguageScreenState& s = LanguageScreen();
  switch (s.LanguagePage) {
    case LANGUAGE_LIST:
      DrawLanguageList(buffer);
      break;
    case REGION_LIST:
      DrawRegionList(buffer);
      break;
    case REGION_LIST_REQUESTED:
      // One paint between the two lists, with the button image but no panel; the region list
      // itself starts with the next paint.
      DrawButtonImage(buffer, 10);
      s.LanguagePage = REGION_LIST;
      break;
    default:
      break;
  }
}

bool ListPageOpen() {
  const LanguageScreenState& s = LanguageScreen();
  // A list counts as open only once it has stopped growing; in phase 0, which includes closing,
  // this is false.
  return (s.LanguagePage == LANGUAGE_LIST || s.LanguagePage == REGION_LIST) && (s.ListPhase == 2 || s.ListPhase == 3);
}

void DrawCaptions(std::uint16_t* buffer) {
  const SkinText& t7 = General2().Text[7];
  const SkinText& t8 = General2().Text[8];
  DD_DrawTexture(buffer, {t7.x, t7.y, t7.x + 100, t7.y + t7.FontSize}, pixbase::kPlaceAtCorner, LANGUAGE_CAPTION_SLOT);
  DD_DrawTexture(buffer, {t8.x, t8.y, t8.x + 100, t8.y + t7.FontSize}, pixbase::kPlaceAtCorner, REGION_CAPTION_SLOT);
  if (LanguageScreen().LanguagePage != LANGUAGE_SUMMARY) return;
  DD_DrawTexture(buffer, {t7.x + 476, t7.y, t7.x + 576, t7.y + t7.FontSize}, pixbase::kPlaceAtCorner, LANGUAGE_NAME_SLOT);
  DD_DrawTexture(buffer, {t8.x + 476, t8.y, t8.x + 576, t8.y + t8.FontSize}, pixbase::kPlaceAtCorner, REGION_NAME_SLOT);
}

}  // namespace

void DrawLanguageScreen() {
  const ScreenPaint paint = BeginScreenPaint(SCREEN_LANGUAGE);
  LanguageScreenState& s = LanguageScreen();
  if (paint.firstPaint) {
    BeginVisit();
  } else if (s.LanguageRow != s.RenderedLanguageRow) {
    // A language was chosen: every text again, in the new language.
    DD_ReleaseAllTexture();
    // The slots are all empty now, so each group has to be rendered again: the fixed texts do not
    // include the region's name, and RenderListNames fills only the slots of the list page now
    // set.
    RenderFixedTexts();
    RenderRegionName();
    RenderListNames();
    s.RenderedLanguageRow = s.LanguageRow.load();
  }
  std::uint16_t* buffer = paint.buffer;
  const GeneralSectionRecords& general = General2();
  Bg_DrawUiObject(buffer, Objects().BackgroundBuffer);
  DrawIconAt(buffer, Skin().SoundSection.Icon[0]);
  DrawImage(buffer, general.Icon[0].Name, 0, 0);
  DrawImage(buffer, general.Flash[0].Name[3], general.Button1[3].x, general.Button1[3].y);
  DrawIconAt(buffer, general.Icon[12]);

  const SkinIcon& confirm = general.Icon[13];
  if (Touch().HighlightId == 1) {
    DrawImage(buffer, general.Flag[3].Name1, confirm.x, confirm.y);
    // Cleared only after the pressed image is drawn, so even a tap shorter than a paint shows it
    // once.
    if (!Touch().PenIsDown) Touch().HighlightId = 0;
  } else {
    DrawIconAt(buffer, confirm);
  }
  DrawLanguageImage(buffer);
  for (int n = 0; n < 3; ++n) DrawIconAt(buffer, general.Icon[1], 0, 80 * n);
  if (!ListPageOpen()) {
    DD_DrawTexture(buffer, {confirm.x + 6, confirm.y + 6, confirm.x + 182, confirm.y + 62}, pixbase::kPlaceCentred, CONFIRM_SLOT);
  }
  DrawPage(buffer);
  DrawCaptions(buffer);
  // Saved once per visit, as BeginVisit clears the flag, and before the title is drawn, so the
  // saved image lacks it.
  if (!Screens().StaticLayerSaved && Screens().FirstPaintDone) {
    DD_SaveScreenImage(buffer);
    Screens().StaticLayerSaved = 1;
  }
  const SkinText& title = Skin().SoundSection.Text[1];
  DD_DrawTexture(buffer, {126, title.y - 6, 226, title.y + title.FontSize + 22}, pixbase::kPlaceAtCorner, TITLE_SLOT);
  EndScreenPaint(paint);
  // Set on every paint, since the animation steps and the closing pause move on only by painting.
  Screens().RedrawFlag = 1;
}

}  // namespace setting
