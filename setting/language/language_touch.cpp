// Screen 14's pen-down and release hit tests and its actions.
#include <array>

#include "framework/app_state.h"
#include "framework/comm_link.h"
#include "framework/language_text.h"
#include "setting/button_rects.h"
#include "setting/command_tables.h"
#include "setting/config_save.h"
#include "setting/language/language_screen.h"
#include "setting/language/language_state.h"
#include "setting/setting_state.h"
#include "setting/text_table.h"

namespace setting {
namespace {

constexpr std::uint32_t CONFIRM_ID = 1;
constexpr std::uint32_t FIRST_RIGHT_ROW_ID = 15;
constexpr std::uint32_t FIRST_LEFT_ROW_ID = 21;
constexpr std::uint32_t LANGUAGE_BUTTON_ID = 10;
constexpr std::uint32_t REGION_BUTTON_ID = 11;
constexpr std::uint8_t CONFIRM_GROUP = 0xF0;

constexpr HitRect CONFIRM_AREA = {550, 398, 800, 480};

PenPoint Pen() { return App().LastPenPoint.load(); }

// Multiplying before dividing spreads the rounding over the rows: the tops fall at 80, 146, 213,
// 280, 346 and 413.
HitRect ListRow(int k, bool left) {
  const std::int32_t y = 80 + 400 * k / 6;
  return left ? HitRect{276, y, 506, y + 66} : HitRect{516, y, 746, y + 66};
}

// The id of the list row under the pen: the right column first; 0 for none.
std::uint32_t ListRowAt(PenPoint p, bool withLeftColumn) {
  for (int k = 0; k < 6; ++k) {
    if (PointInRect(ListRow(k, false), p.x, p.y)) return FIRST_RIGHT_ROW_ID + static_cast<std::uint32_t>(k);
  }
  if (!withLeftColumn) return 0;
  for (int k = 0; k < 6; ++k) {
    if (PointInRect(ListRow(k, true), p.x, p.y)) return FIRST_LEFT_ROW_ID + static_cast<std::uint32_t>(k);
  }
  return 0;
}

// The id of the first of GeneralSection BUTTON1 first..last under the pen (record + 1), 0 for none.
std::uint32_t GeneralButtonAt(PenPoint p, int first, int last) {
  // Rectangle k answers as id k + 1, so rectangle 9 is the language button, id 10.
  const auto& rects = ButtonRects().GeneralRects;
  for (int k = first; k <= last; ++k) {
    if (PointInRect(rects[static_cast<std::size_t>(k)], p.x, p.y)) return static_cast<std::uint32_t>(k + 1);
  }
  return 0;
}

// The texts are loaded only when the row changes, and the next paint then works with the new
// table. Nothing about the language is sent or saved here; that waits for Confirm.
void ChooseLanguage(std::uint8_t row) {
  LanguageScreenState& s = LanguageScreen();
  if (s.LanguageRow != row) {
    const std::uint32_t index = LanguageRowAt(row).index;
    Screens().ConfigCopy.LanguageIndex = index;
    LoadLanguageText(static_cast<int>(index), TextTable());
    Screens().LastLanguage = index;
  }
  s.LanguageRow = row;
  s.ListCloseState = s.ChoiceMade ? LANGUAGE_CHOSEN_AGAIN : LANGUAGE_CHOSEN_FIRST;
}

// ChoiceMade is set last because the line before it still needs the old value: set earlier, the
// first region choice would count as a repeated one.
void ChooseRegion(std::size_t row) {
  LanguageScreenState& s = LanguageScreen();
  s.RegionChoice = RegionCodeOfRow(row);
  s.ListCloseState = s.ChoiceMade ? REGION_CHOSEN_AGAIN : REGION_CHOSEN_FIRST;
  s.ChoiceMade = 1;
}

// Clearing the phase restarts the opening, and LanguagePenDown refuses rows until the phase has
// reached its final value again.
void OpenList(std::uint8_t page) {
  LanguageScreenState& s = LanguageScreen();
  s.LanguagePage = page;
  s.ListCloseState = 0;
  s.ListPhase = 0;
  s.ReloadListNames = 1;
}

// Sends the visit's language and region and saves the same language.
void Confirm() {
  LanguageScreenState& s = LanguageScreen();
  // With no row chosen, index 0 is confirmed, which LanguageCodeOf turns into code 1. Row 3 is
  // index 2 and goes out as code 4.
  const std::uint32_t index = s.LanguageRow == 0 ? 0 : LanguageRowAt(s.LanguageRow).index;
  const std::array<std::uint8_t, 3> command = {CONFIRM_GROUP, LanguageCodeOf(index), s.RegionChoice.load()};
  WriteMcuCommand(command);
  s.LanguagePage = LANGUAGE_SUMMARY;
  SaveSettingConfig([index](SystemConfig& config) { config.LanguageIndex = index; });
}

}  // namespace

void LanguagePenDown() {
  LanguageScreenState& s = LanguageScreen();
  TouchState& t = Touch();
  const PenPoint p = Pen();
  if (s.LanguagePage == LANGUAGE_SUMMARY) {
    if (PointInRect(CONFIRM_AREA, p.x, p.y)) {
      t.PressedId = CONFIRM_ID;
      t.HighlightId = CONFIRM_ID;
    }
    if (const std::uint32_t id = GeneralButtonAt(p, 9, 12)) t.PressedId = id;
    return;
  }
  // The left column is tested on the region list too, so a press there counts as on the list and
  // does not close it.
  const std::uint32_t row = ListRowAt(p, true);
  if (row != 0) {
    // A row is accepted only in the phase where its list has finished opening: 3 for languages, 2
    // for regions. The language list must also have no close pending, so a second tap cannot
    // change the choice during the pause.
    const bool open = (s.LanguagePage == LANGUAGE_LIST && s.ListPhase == 3 && s.ListCloseState == 0) ||
                      (s.LanguagePage == REGION_LIST && s.ListPhase == 2);
    if (open) {
      t.PressedId = row;
      t.HighlightId = row;
    }
  } else if (s.ChoiceMade) {
    s.ListPhase = 0;
    s.LanguagePage = LANGUAGE_SUMMARY;
    SendTableCommand(KeyCommands, KEY_STAY);
  }
}

// Confirm acts here directly, not through the returned id, and needs the press to have begun on
// the same area, so sliding onto it does nothing.
std::uint32_t LanguageRelease() {
  LanguageScreenState& s = LanguageScreen();
  const PenPoint p = Pen();
  if (s.LanguagePage == LANGUAGE_SUMMARY && PointInRect(CONFIRM_AREA, p.x, p.y) && Touch().PressedId == CONFIRM_ID) {
    Confirm();
  }
  std::uint32_t id = GeneralButtonAt(p, 9, 13);
  const std::uint8_t page = s.LanguagePage;
  if (page == LANGUAGE_LIST || page == REGION_LIST) {
    // An open list takes precedence over the summary buttons, so a row id replaces a button id
    // found at the same point.
    if (const std::uint32_t row = ListRowAt(p, page == LANGUAGE_LIST)) id = row;
  }
  return id;
}

// Row ids mean different things on the two lists, so the page decides: id 15 is region row 1 or
// language row 1. Language ids run on from the right column into the left, so id 22 is language
// row 8. An unknown id returns before the shared command at the end.
void LanguageButtonAction(std::uint32_t id) {
  const std::uint8_t page = LanguageScreen().LanguagePage;
  if (id == LANGUAGE_BUTTON_ID) {
    OpenList(LANGUAGE_LIST);
  } else if (id == REGION_BUTTON_ID) {
    OpenList(REGION_LIST);
  } else if (page == REGION_LIST && id >= FIRST_RIGHT_ROW_ID && id < FIRST_RIGHT_ROW_ID + REGION_ROWS) {
    ChooseRegion(id - FIRST_RIGHT_ROW_ID + 1);
  } else if (page == LANGUAGE_LIST && id >= FIRST_RIGHT_ROW_ID && id < FIRST_RIGHT_ROW_ID + LANGUAGE_ROWS) {
    ChooseLanguage(static_cast<std::uint8_t>(id - FIRST_RIGHT_ROW_ID + 1));
  } else {
    return;
  }
  SendTableCommand(KeyCommands, KEY_STAY);
}

}  // namespace setting
