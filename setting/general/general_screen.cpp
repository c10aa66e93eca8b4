/*
 * Paints the general settings screen in layers: static background, list rows, tab bar, the current
 * tab's content, top band, clock and title, then the question dialog. DrawGeneralScreen first
 * settles whether this is a fresh entry, a reopening or a later paint, and prepares textures
 * before it draws. A tab change is noticed by GeneralTab differing from ShownTab; it starts a
 * slide that runs over several paints, with the new labels in slots of their own until it is done.
 * Touch state supplies the scroll offset and the pressed id.
 */
#include "setting/general/general_screen.h"

#include <array>

#include "platform/pixbase/background.h"
#include "platform/pixbase/backup.h"
#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/draw_modes.h"
#include "platform/pixbase/screen_image.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"
#include "setting/clock_text.h"
#include "setting/general/general_question.h"
#include "setting/general/general_tab1.h"
#include "setting/general/general_tab1_state.h"
#include "setting/general/general_tabs.h"
#include "setting/general_section_slots.h"
#include "setting/general_state.h"
#include "setting/home_skin.h"
#include "setting/kinetic_list.h"
#include "setting/screen_paint.h"
#include "setting/setting_objects.h"

namespace setting {
namespace {

// Row images at or above this y are skipped, and the band is put back after the rows, so scrolled
// rows do not show behind the clock and title.
inline constexpr int TOP_BAND_HEIGHT = 85;

// The FLASH record of the tab labels by language; 0 for a language without labels.
constexpr std::array<int, 12> TAB_LABEL_RECORD = {3, 4, 5, 6, 8, 7, 10, 11, 12, 13, 14, 15};

const GeneralSectionRecords& Section() { return Skin().GeneralSection; }

// FLASH names numbered across the records, six a record: name n is the pressed image of id n + 1.
const char16_t* FlashName(int n) {
  // Names outside the records give an empty name instead of an access past the array. Name 8 is
  // image 2 of record 1.
  if (n < 0 || static_cast<std::size_t>(n) >= Section().Flash.size() * SKIN_FLASH_IMAGES) return u"";
  return Section().Flash[static_cast<std::size_t>(n) / SKIN_FLASH_IMAGES].Name[n % SKIN_FLASH_IMAGES];
}

void DrawIcon(std::uint16_t* buffer, const SkinIcon& icon, int x, int y) {
  DD_DrawUiObject(buffer, 0, icon.Name, x, y, pixbase::kDrawBlend);
}
void DrawIcon(std::uint16_t* buffer, const SkinIcon& icon) { DrawIcon(buffer, icon, icon.x, icon.y); }

void MakeClock() {
  GeneralScreenState& g = General();
  // Hour and minute are read once, so the texture and the noted values agree even if the status
  // changes meanwhile. The noted hour is masked to five bits, as in the comparison in
  // DrawGeneralScreen.
  const std::uint8_t hour = Status().HourByte, minute = Status().Minute;
  DD_ReleaseTexture(SLOT_CLOCK);
  MakeText(0, ClockText(hour, minute).c_str(), SLOT_CLOCK);
  g.ClockHour = static_cast<std::uint8_t>(hour & 0x1F);
  g.ClockMinute = minute;
}

void MakeTitle() {
  DD_ReleaseTexture(SLOT_TITLE);
  // The tab number doubles as the number of the title's text record; the null text selects the
  // record's own.
  MakeText(General().GeneralTab, nullptr, SLOT_TITLE);
}

// A fresh entry: tab 1 at its top.
void ResetForEntry() {
  GeneralScreenState& g = General();
  const GeneralScreenState fresh;
  g = fresh;
  // Has to follow the assignment, which puts the whole state back to its defaults, open popups and
  // dialogs included.
  g.RowCount = GeneralRowCount(1);
  Touch().RowOffset = 0;
  Touch().FlingSpeed = 0;
  Touch().DragCounter = 0;
  Touch().HighlightId = 0;
  Screens().LevelPageRequest = 0;
  ResetTab1ForEntry();
}

void FirstPaintTextures() {
  GeneralScreenState& g = General();
  DD_SetTextureBgColor(TEXTURE_BACKGROUND);
  MakeClock();
  MakeTitle();
  // With both equal to the current tab, the first paint is not taken for a tab change and starts
  // no slide.
  g.PreviousTab = g.GeneralTab.load();
  g.ShownTab = g.GeneralTab.load();
  CreateTabLabels(g.GeneralTab, SLOT_LABELS, false);
  PrepareTabValues(g.GeneralTab);
  MakeText(46, nullptr, SLOT_OFF);
  MakeText(47, nullptr, SLOT_ON);
}

void DrawStaticLayer(std::uint16_t* buffer) {
  const GeneralSectionRecords& s = Section();
  Bg_DrawUiObject(buffer, Objects().BackgroundBuffer);
  DD_DrawUiObject(buffer, 0, s.Icon[0].Name, 0, 0, pixbase::kDrawBlend);
  DrawIcon(buffer, s.Icon[2]);
  for (const int record : {0, 1, 3, 4, 5}) DrawIcon(buffer, s.Button1[static_cast<std::size_t>(record)]);
  if (FeatureBit(0)) DrawIcon(buffer, s.Button1[6]);
  DrawIcon(buffer, s.Icon[10]);
}

void DrawRowBackgrounds(std::uint16_t* buffer, int slide) {
  const SkinIcon& row = Section().Icon[1];
  const std::int32_t offset = Touch().RowOffset;
  for (int i = 0; i < 5; ++i) {
    int y = row.y + offset + ROW_HEIGHT * i;
    // Four images cover the list at rest. The fifth fills the gap a drag opens: above the first
    // row when the offset is positive, below the fourth when it is negative.
    if (i == 4) {
      if (offset == 0) continue;
      if (offset > 0) y = row.y + offset - ROW_HEIGHT;
    }
    if (y <= TOP_BAND_HEIGHT || y >= pixbase::kScreenHeight) continue;
    DrawIcon(buffer, row, row.x + slide, y);
  }
}

void DrawSelectedRow(std::uint16_t* buffer) {
  GeneralScreenState& g = General();
  const std::uint32_t selected = g.SelectedRow, first = g.FirstRow, count = g.RowCount;
  const std::int32_t offset = Touch().RowOffset;
  const SkinIcon& mark = Section().Button1[9];
  if (first <= selected && (selected <= count || count <= 5)) {
    // Slots count from 1 and slot n is placed by Button1[8 + n]: row 7 with FirstRow 4 is slot 4,
    // at Button1[12]. A slot above 5 is noted but not drawn.
    g.SelectedSlot = selected - first + 1;
    if (g.SelectedSlot <= 5) {
      const SkinIcon& at = Section().Button1[8 + g.SelectedSlot];
      DrawIcon(buffer, mark, at.x, at.y + offset);
    }
  } else if (selected + 1 == first && count > 5 && first > 1 && offset > 0) {
    DrawIcon(buffer, mark, mark.x, mark.y + offset - ROW_HEIGHT);
  }
  if (selected > count && count > 5) {
    g.SelectedRow = 0;
    g.SelectedSlot = 0;
  }
}

void DrawTabBar(std::uint16_t* buffer) {
  const GeneralSectionRecords& s = Section();
  const std::uint8_t tab = General().GeneralTab;
  // Tab 1 uses Button1[3] and name 3, the pressed image of id 4; the other tabs follow in order.
  const SkinIcon& tabButton = s.Button1[static_cast<std::size_t>(tab) + 2];
  DD_DrawUiObject(buffer, 0, FlashName(tab + 2), tabButton.x, tabButton.y, pixbase::kDrawBlend);
  const std::uint32_t language = Screens().ConfigCopy.LanguageIndex;
  if (language >= TAB_LABEL_RECORD.size()) return;
  // The table is needed because the records do not follow the language index: language 4 has
  // record 8 and language 5 record 7. The y of record 3 serves as the label offset for every
  // language.
  const SkinFlash& labels = s.Flash[static_cast<std::size_t>(TAB_LABEL_RECORD[language])];
  const int tabs = FeatureBit(0) ? 4 : 3;
  for (int i = 0; i < tabs; ++i) {
    const SkinIcon& at = s.Button1[3 + static_cast<std::size_t>(i)];
    DD_DrawUiObject(buffer, 0, labels.Name[i], at.x, at.y + s.Flash[3].y, pixbase::kDrawBlend);
  }
}

void DrawPressedTopButton(std::uint16_t* buffer) {
  TouchState& t = Touch();
  const std::uint32_t id = t.HighlightId;
  if (id == 1 || id == 2) {
    const SkinIcon& at = Section().Button1[id - 1];
    DD_DrawUiObject(buffer, 0, FlashName(static_cast<int>(id) - 1), at.x, at.y, pixbase::kDrawBlend);
  }
  // With the pen up this drops any id, not just 1 and 2, so the dialog drawn later in the paint
  // finds 0. The tab content is drawn earlier and still sees the id.
  if (!t.PenIsDown) t.HighlightId = 0;
}

void DrawClockAndTitle(std::uint16_t* buffer) {
  const SkinText& clock = Section().Text[0];
  DrawSlot(buffer, SLOT_CLOCK, {clock.x, clock.y - 6, clock.x + 100, clock.y - 6 + clock.FontSize}, pixbase::kPlaceAtCorner);
  const SkinText& title = Section().Text[1];
  DrawSlot(buffer, SLOT_TITLE, {title.x, title.y - 6, title.x + 100, title.y + title.FontSize + 22}, pixbase::kPlaceAtCorner);
}

}  // namespace

void DrawGeneralScreen() {
  GeneralScreenState& g = General();
  ScreenState& s = Screens();
  // State 3 without a popup asks for the textures to be rebuilt while the tab and scroll position
  // are kept. The marker carries that past the first-paint test below, and state 4 lets DrawTab1
  // draw its rows in that paint.
  if (g.PopupState == 3 && g.PopupNumber == 0) {
    s.FirstPaintDone = 0;
    g.PopupState = 4;
    g.PopupNumber = POPUP_REOPEN_MARKER;
  }
  if (s.LastDrawnScreen != SCREEN_GENERAL) {
    s.LastDrawnScreen = SCREEN_GENERAL;
    s.FirstPaintDone = 0;
    g.PopupState = 0;
    // Coming from another screen cancels a pending reopening, so the entry gets the full reset.
    if (g.PopupNumber == POPUP_REOPEN_MARKER) g.PopupNumber = 0;
  }
  const bool first = s.FirstPaintDone == 0;
  if (first) {
    if (g.PopupNumber == POPUP_REOPEN_MARKER) {
      g.PopupNumber = 0;
    } else {
      ResetForEntry();
    }
    s.StaticLayerSaved = 0;
  }
  // Must come before BeginScreenPaint, since the feedback paint takes, releases and shows a buffer
  // of its own.
  if (!first && LanguageOkFeedbackPaint()) return;
  const ScreenPaint paint = BeginScreenPaint(SCREEN_GENERAL);
  std::uint16_t* buffer = paint.buffer;
  if (first) {
    FirstPaintTextures();
  } else {
    if ((Status().HourByte & 0x1F) != g.ClockHour || Status().Minute != g.ClockMinute) MakeClock();
    // Values are prepared before the tab change is recorded further down, because the comparison
    // with ShownTab is what reveals a newly entered tab. Tab 1 is checked at each later paint for
    // its date and time.
    if (g.GeneralTab == 1) {
      PrepareTab1Values();
    } else if (g.GeneralTab != g.ShownTab) {
      PrepareTabValues(g.GeneralTab);
    }
    if (s.StaticLayerSaved) DD_RestoreScreenImage(buffer);
  }
  // One paint after the slide-in the new tab's labels take their places.
  if (g.TabChanged && g.SlideDone) {
    CreateTabLabels(g.ShownTab, SLOT_LABELS, true);
    g.TabChanged = 0;
  }
  if (!s.StaticLayerSaved) {
    DrawStaticLayer(buffer);
    // On a fresh entry the first paint only draws the layer, the second draws and saves it, and
    // the third can restore it. Saving here, before the rows, keeps moving content out of the
    // saved image.
    if (!first) {
      DD_SaveScreenImage(buffer);
      s.StaticLayerSaved = 1;
    }
  }
  if (g.ShownTab != g.GeneralTab) {
    MakeTitle();
    g.PreviousTab = g.ShownTab.load();
    g.ShownTab = g.GeneralTab.load();
    g.TabChanged = 1;
    g.SlideDone = 0;
    g.SlideStep = 0;
    // The old labels stay in SLOT_LABELS during the slide; the block above replaces them in a
    // later paint, once SlideDone is set.
    CreateTabLabels(g.GeneralTab, SLOT_NEW_LABELS, false);
    g.RowCount = GeneralRowCount(g.GeneralTab);
  }
  KineticListStep(g.GeneralTab <= 2 ? ListStepping::ByRows : ListStepping::StretchOnly);
  const int slide = NextSlideOffset();
  // Taken after the static layer and before the rows. The clock and title have to be drawn after
  // the restore below, or it would wipe them out.
  DD_SaveBackupImg(buffer, {Section().Icon[1].x, 0, pixbase::kScreenWidth - Section().Icon[1].x, TOP_BAND_HEIGHT}, 0);
  // Fewer than six rows fit without scrolling, so an offset left by the list step is dropped
  // before anything uses it.
  if (g.RowCount < 6) Touch().RowOffset = 0;
  const bool popupOpen = g.PopupNumber != 0 && g.PopupNumber != 4;  // 4: the calibration question over the list
  if (!popupOpen) DrawRowBackgrounds(buffer, slide);
  DrawTabBar(buffer);
  if (!popupOpen && g.SelectedRow != 0) DrawSelectedRow(buffer);
  DrawGeneralTab(buffer, slide);
  DD_DrawBackupImg(buffer, 0);
  DrawPressedTopButton(buffer);
  DrawClockAndTitle(buffer);
  DrawQuestionAndRepeat(buffer);
  EndScreenPaint(paint);
  // A remaining offset means the list is still dragged or settling, so another paint is needed to
  // go on.
  if (Touch().RowOffset != 0) s.RedrawFlag = 1;
}

}  // namespace setting
