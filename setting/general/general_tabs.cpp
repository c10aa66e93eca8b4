/*
 * Makes the label and value textures of the general screen's tabs and paints the tabs from them.
 * Textures sit in numbered slots that the tabs share, so CreateTabLabels and PrepareTabValues have
 * to fill them for a tab before DrawGeneralTab paints it. Tab 1 goes to its own painter; tab 2 at
 * rest follows the scrolled list, and the other cases use fixed row positions. During a slide-in
 * the old and new labels are held in two separate slot runs, so both can be drawn in one paint.
 */
#include "setting/general/general_tabs.h"

#include <array>
#include <string>

#include "framework/bt_pairing_pin.h"
#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/draw_modes.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"
#include "setting/config_save.h"
#include "setting/general/general_tab1.h"
#include "setting/general_section_slots.h"
#include "setting/general_state.h"
#include "setting/general_texts.h"
#include "setting/home_skin.h"
#include "setting/text_table.h"

namespace setting {
namespace {

inline constexpr std::u16string_view BT_DEVICE_NAME = u"QLM604";

// Value slots.
inline constexpr int SLOT_MIRROR_TAG = 18;
inline constexpr int SLOT_VERSION_1 = 19;
inline constexpr int SLOT_VERSION_0 = 20;
// Slots 20 and 21 hold version texts on tab 2, but the marker on tabs 3 and 4 and the PIN on tab
// 4. What a slot shows therefore depends on the tab last prepared.
inline constexpr int SLOT_MARKER = 20;
inline constexpr int SLOT_BT_VERSION = 21;
inline constexpr int SLOT_PIN = 21;
inline constexpr int SLOT_DEVICE_NAME = 22;
inline constexpr int SLOT_NUMBER = 25;
inline constexpr int SLOT_BT_LABEL = 26;
inline constexpr int SLOT_BT_ADDRESS = 27;
// Reset dialog slots.
inline constexpr int SLOT_DIALOG_TITLE = 30, SLOT_DIALOG_TEXT = 31, SLOT_DIALOG_OK = 9, SLOT_DIALOG_CANCEL = 10;

inline constexpr int TEXT_VALUE_STYLE = 0;
inline constexpr std::uint32_t TAB1_LABELS_AT_REST = 8;  // tab 1's further rows are labelled by its own painter
inline constexpr int TEXT_OFF = 46, TEXT_ON = 47, TEXT_DIALOG = 51, TEXT_MARKER = 56, TEXT_RESET_TITLE = 58;
inline constexpr int TEXT_BT_LABEL = 62, TEXT_TAB1_LAST = 63;
inline constexpr std::size_t ENTRY_NONE = 96, ENTRY_TAB3_OFF = 127, ENTRY_TAB3_ON = 128, ENTRY_RESET_TEXT = 131;
inline constexpr std::size_t ENTRY_OK = 121, ENTRY_CANCEL = 122;
inline constexpr std::uint32_t FLAG_BT_AUTO = SYSFLAG_BT_AUTO_RECONNECT;
inline constexpr std::uint32_t FLAG_BT_SS = SYSFLAG_BT_SS_OPTION;

const GeneralSectionRecords& Section() { return Skin().GeneralSection; }
const SkinText& Text(int record) { return Section().Text[static_cast<std::size_t>(record)]; }

// The label records of a tab, in label order.
struct LabelRun {
  int first;
  int count;
};
// Gives a run of consecutive TEXT records: tab 2 has records 16 to 22. An unknown tab gets an
// empty run, so no labels are made for it.
LabelRun LabelsOf(std::uint8_t tab) {
  switch (tab) {
    case 1: return {7, 8};
    case 2: return {16, 7};
    case 3: return {23, 3};
    case 4: return {26, 5};
    default: return {0, 0};
  }
}

int SeventhLabelWidth(bool afterSlide) {
  if (!afterSlide) return 70;
  const std::uint32_t language = Screens().ConfigCopy.LanguageIndex;
  return language == 1 ? 90 : language == 2 ? 80 : 100;
}

void MakeValue(int style, std::u16string text, int slot) {
  DD_ReleaseTexture(slot);
  MakeText(style, text.c_str(), slot);
}

// A row at (x, y) with height h: its label at the corner of {x, y, x + 100, y + h}.
void DrawLabel(std::uint16_t* buffer, int slot, int x, int y, int h) {
  DrawSlot(buffer, slot, {x, y, x + 100, y + h}, pixbase::kPlaceAtCorner);
}
// The box reaches 6 above y and 22 below y + h, which puts the centre 8 pixels below the middle of
// the row text. With y 100 and h 20 it spans 94 to 142, centred on 118 instead of 110.
void DrawValue(std::uint16_t* buffer, int slot, int left, int right, int y, int h) {
  DrawSlot(buffer, slot, {left, y - 6, right, y + h + 22}, pixbase::kPlaceCentred);
}

// The label slot of tab 2's row r at rest (add 9 during the slide-in).
int Tab2LabelSlot(std::uint32_t row) {
  // Seven labels are made whatever the feature bit says. Without the bit, the fourth label has no
  // row, so rows from 4 on skip slot 5: row 4 uses slot 6 and row 6 uses slot 8.
  if (FeatureBit(0) || row <= 3) return static_cast<int>(row) + 1;
  return static_cast<int>(row) + 2;
}

// Draws tab 2's row r whose label stands at (x, y); `valueY` is where its value stands.
void DrawTab2Row(std::uint16_t* buffer, std::uint32_t row, int x, int y, int h, int labelBase) {
  const bool seven = FeatureBit(0);
  const int label = Tab2LabelSlot(row) - SLOT_LABELS + labelBase;
  // This row carries two labels, 30 pixels apart around the normal line; DrawTab2Value uses the
  // same offsets, so each value stands beside its label.
  if (seven && row == 4) {
    DrawLabel(buffer, SLOT_BT_LABEL, x, y - 20, h);
    DrawLabel(buffer, label, x, y + 10, h);
  } else {
    DrawLabel(buffer, label, x, y, h);
  }
}

int Tab2ValueSlot(std::uint32_t row) {
  // Rows count from 1, so entry 0 is only a filler. The row has to be within 1 to 7 with the
  // feature bit and 1 to 6 without it, where the number moves up from row 5 to row 4.
  static constexpr std::array<int, 8> SEVEN = {0, SLOT_MIRROR_TAG, SLOT_VERSION_1, SLOT_VERSION_0, SLOT_BT_VERSION,
                                               SLOT_NUMBER, SLOT_OFF, SLOT_ON};
  static constexpr std::array<int, 7> SIX = {0, SLOT_MIRROR_TAG, SLOT_VERSION_1, SLOT_VERSION_0, SLOT_NUMBER, SLOT_OFF, SLOT_ON};
  return FeatureBit(0) ? SEVEN[row] : SIX[row];
}

void DrawTab2Value(std::uint16_t* buffer, std::uint32_t row, int x, int y, int h) {
  if (FeatureBit(0) && row == 4) {
    DrawValue(buffer, SLOT_BT_ADDRESS, x + 346, x + 626, y - 20, h);
    DrawValue(buffer, SLOT_BT_VERSION, x + 346, x + 626, y + 10, h);
  } else {
    DrawValue(buffer, Tab2ValueSlot(row), x + 346, x + 626, y, h);
  }
}

// The position of row r's value at rest: TEXT 6 + r, rows 6 and 7 continuing below TEXT 11.
void RestValuePosition(std::uint32_t row, int& x, int& y) {
  // Only five positions have records of their own; row 7, for example, stands two row heights
  // below TEXT 11.
  if (row <= 5) {
    x = Text(TEXT_ROW_FIRST - 1 + static_cast<int>(row)).x;
    y = Text(TEXT_ROW_FIRST - 1 + static_cast<int>(row)).y;
  } else {
    x = Text(11).x;
    y = Text(11).y + ROW_HEIGHT * static_cast<int>(row - 5);
  }
}

// Tabs 1 and 2 at rest: the rows follow the list.
void DrawScrollingRows(std::uint16_t* buffer, std::uint8_t tab, int slide) {
  const GeneralScreenState& g = General();
  const std::int32_t offset = Touch().RowOffset;
  const std::uint32_t first = g.FirstRow, count = g.RowCount;
  const int h = Text(TEXT_ROW_FIRST).FontSize;
  auto drawLabel = [&](std::uint32_t row, int x, int y) {
    // The callers below pass row numbers without checking them against the list, so positions past
    // its end are dropped here.
    if (row < 1 || row > count) return;
    if (tab == 2) {
      DrawTab2Row(buffer, row, x + slide, y, h, SLOT_LABELS);
    } else if (row <= TAB1_LABELS_AT_REST) {
      DrawLabel(buffer, SLOT_LABELS + static_cast<int>(row) - 1, x + slide, y, h);
    }
  };
  for (int i = 0; i < ROW_POSITIONS; ++i) {
    const SkinText& place = Text(TEXT_ROW_FIRST + i);
    drawLabel(first + static_cast<std::uint32_t>(i), place.x, place.y + offset);
  }
  // With the list pulled down, the row before the first one shows partly, one row height above the
  // first position.
  if (offset > 0 && first > 1) drawLabel(first - 1, Text(TEXT_ROW_FIRST).x, Text(TEXT_ROW_FIRST).y + offset - ROW_HEIGHT);
  // With the list pushed up, the row after the fifth position comes in from below. First row 2
  // gives row 7, the last of the seven-row list; with six rows drawLabel drops it.
  if (offset < 0 && first <= 2) drawLabel(first + 5, Text(12).x, Text(11).y + ROW_HEIGHT + offset);
  if (tab != 2) return;
  for (std::uint32_t row = 1; row <= count; ++row) {
    // Values are drawn only for rows that hold one of the five positions. With first row 1, row 6
    // is skipped because 1 + 4 is less than 6, so a row that is just being dragged into view shows
    // its label without its value.
    if (row <= 2 && first > row) continue;
    if (row >= 6 && first + 4 < row) continue;
    int x = 0, y = 0;
    RestValuePosition(row, x, y);
    // Scrolling lifts the rest position by one row height for each row passed. With first row 2,
    // row 6 moves from one height below TEXT 11 up to TEXT 11 itself.
    y += offset - ROW_HEIGHT * static_cast<int>(first - 1);
    DrawTab2Value(buffer, row, x + slide, y, h);
  }
}

// Rows 1..5 (tab 3: 1 and 2) at the five fixed positions, during a slide-in and on tabs 3 and 4.
void DrawFixedRows(std::uint16_t* buffer, std::uint8_t tab, int slide) {
  const GeneralScreenState& g = General();
  // While the tab is changing, the new labels are in their own slot run, because SLOT_LABELS still
  // holds the old tab's labels for DrawLeavingLabels.
  const int labelBase = g.TabChanged ? SLOT_NEW_LABELS : SLOT_LABELS;
  const std::uint32_t shown = tab == 3 ? 2 : std::min<std::uint32_t>(g.RowCount, ROW_POSITIONS);
  const std::uint32_t flags = Screens().ConfigCopy.FlagWord;
  for (std::uint32_t row = 1; row <= shown; ++row) {
    const SkinText& place = Text(TEXT_ROW_FIRST + static_cast<int>(row) - 1);
    const int x = place.x + slide, y = place.y, h = place.FontSize;
    if (tab == 2) {
      DrawTab2Row(buffer, row, x, y, h, labelBase);
      DrawTab2Value(buffer, row, x, y, h);
      continue;
    }
    DrawLabel(buffer, labelBase + static_cast<int>(row) - 1, x, y, h);
    if (tab == 3) {
      DrawValue(buffer, SLOT_MARKER, x + 466, x + 606, y, h);
    } else if (tab == 4) {
      // The on/off values of rows 2 and 3 are picked from the configuration flags at each paint,
      // so a changed flag shows without making a texture again.
      switch (row) {
        case 1: DrawValue(buffer, SLOT_MARKER, x + 466, x + 606, y, h); break;
        case 2: DrawValue(buffer, (flags & FLAG_BT_AUTO) ? SLOT_ON : SLOT_OFF, x + 476, x + 576, y, h); break;
        case 3: DrawValue(buffer, (flags & FLAG_BT_SS) ? SLOT_ON : SLOT_OFF, x + 476, x + 576, y, h); break;
        case 4: DrawValue(buffer, SLOT_PIN, x + 426, x + 626, y, h); break;
        default: DrawValue(buffer, SLOT_DEVICE_NAME, x + 426, x + 626, y, h); break;
      }
    }
  }
}

// The previous tab's labels move out to the right while the new rows slide in.
void DrawLeavingLabels(std::uint16_t* buffer, int slide) {
  const GeneralScreenState& g = General();
  const int leaving = g.PreviousTab == 3 ? 2 : ROW_POSITIONS;
  const int h = Text(TEXT_ROW_FIRST).FontSize;
  for (int i = 0; i < leaving; ++i) {
    const SkinText& place = Text(TEXT_ROW_FIRST + i);
    // The old labels move against the new rows' offset: at slide 566 they stand in their places,
    // and at slide 0 they are 566 pixels to the right while the new rows stand in place.
    DrawLabel(buffer, SLOT_LABELS + i, place.x + 566 - slide, place.y, h);
  }
}

void DrawScrollThumb(std::uint16_t* buffer) {
  const GeneralScreenState& g = General();
  // Up to five rows fit without scrolling, and this return also keeps the division below from
  // dividing by zero.
  if (g.RowCount <= 5) return;
  const SkinIcon& track = Section().Icon[10];
  const SkinIcon& thumb = Section().Icon[11];
  // The thumb travels 300 pixels over the possible first rows: with seven rows, first row 1 gives
  // 0, 2 gives 150 and 3 gives 300. Multiplying before dividing keeps the integer result from
  // collapsing to 0.
  const int travel = static_cast<int>((g.FirstRow - 1) * 300 / (g.RowCount - 5));
  DD_DrawUiObject(buffer, 0, thumb.Name, track.x + thumb.x, track.y + thumb.y + travel, pixbase::kDrawBlend);
}

void DrawResetDialog(std::uint16_t* buffer) {
  GeneralScreenState& g = General();
  const SkinFlash& place = Section().Flash[2];
  const int x = place.x, y = place.y;
  DD_DrawUiObject(buffer, 0, place.Name[0], x, y, pixbase::kDrawBlend);
  for (const std::uint32_t id : {ID_RESET_CONFIRM, ID_RESET_CANCEL}) {
    const PixRect button = ResetDialogButton(id);
    const char16_t* image = Touch().HighlightId == id ? Section().Flag[3].Name1 : place.Name[1];
    DD_DrawUiObject(buffer, 0, image, button.left, button.top, pixbase::kDrawBlend);
  }
  // The highlight is cleared only after the buttons are drawn, so a short tap still shows the
  // pressed image in one paint even if the pen is already up.
  if (!Touch().PenIsDown) Touch().HighlightId = 0;
  // The texts are made on the first paint after the flag is set, and later paints reuse the
  // textures. The button texts use slots 9 and 10, which lie just past tab 2's seven labels at
  // rest.
  if (g.ResetDialogTexts) {
    for (const int slot : {SLOT_DIALOG_OK, SLOT_DIALOG_CANCEL, SLOT_DIALOG_TITLE, SLOT_DIALOG_TEXT}) DD_ReleaseTexture(slot);
    MakeText(TEXT_RESET_TITLE, nullptr, SLOT_DIALOG_TITLE);
    MakeText(TEXT_RESET_TITLE, EntryText(ENTRY_RESET_TEXT).c_str(), SLOT_DIALOG_TEXT);
    MakeText(TEXT_DIALOG, EntryText(ENTRY_OK).c_str(), SLOT_DIALOG_OK);
    MakeText(TEXT_DIALOG, EntryText(ENTRY_CANCEL).c_str(), SLOT_DIALOG_CANCEL);
    g.ResetDialogTexts = 0;
  }
  // Both text boxes have the same size and centre on x + 193, the middle of the button pair; the
  // message box is only 36 pixels lower, so the two texts form adjoining lines.
  DrawSlot(buffer, SLOT_DIALOG_TITLE, {x - 100, y, x + 486, y + 180}, pixbase::kPlaceCentred);
  DrawSlot(buffer, SLOT_DIALOG_TEXT, {x - 100, y + 36, x + 486, y + 216}, pixbase::kPlaceCentred);
  DrawSlot(buffer, SLOT_DIALOG_OK, ResetDialogButton(ID_RESET_CONFIRM), pixbase::kPlaceCentred);
  DrawSlot(buffer, SLOT_DIALOG_CANCEL, ResetDialogButton(ID_RESET_CANCEL), pixbase::kPlaceCentred);
}

}  // namespace

PixRect DialogButtonRect(bool left) {
  // Tab 1's question and the reset dialog share this geometry, for touch as well as paint.
  // Relative to the dialog the buttons span 11 to 191 and 195 to 375, which leaves a gap of 4
  // pixels.
  const SkinFlash& place = Section().Flash[2];
  const int x = place.x + (left ? 11 : 195);
  return {x, place.y + 220, x + 180, place.y + 278};
}

PixRect ResetDialogButton(std::uint32_t id) { return DialogButtonRect(id == ID_RESET_CONFIRM); }

void CreateTabLabels(std::uint8_t tab, int firstSlot, bool afterSlide) {
  const LabelRun run = LabelsOf(tab);
  // During a slide-in tab 1 shows six of its labels and its last one from TEXT 63.
  const bool tab1Sliding = tab == 1 && firstSlot == SLOT_NEW_LABELS;
  // Into the sliding run go records 7 to 12 and then TEXT 63 in the seventh slot; at rest tab 1
  // gets all eight records, 7 to 14.
  const int count = tab1Sliding ? 6 : run.count;
  for (int i = 0; i < count; ++i) {
    const int slot = firstSlot + i;
    DD_ReleaseTexture(slot);
    // Only tab 2's seventh label, record 22, gets a width that depends on the language and on
    // whether the slide is over.
    const int width = tab == 2 && i == 6 ? SeventhLabelWidth(afterSlide) : 100;
    MakeText(run.first + i, nullptr, slot, width);
  }
  if (tab1Sliding) {
    DD_ReleaseTexture(firstSlot + 6);
    MakeText(TEXT_TAB1_LAST, nullptr, firstSlot + 6);
  }
  if (tab == 1) MakeIndicatorValue();
}

void PrepareTabValues(std::uint8_t tab) {
  switch (tab) {
    case 1:
      PrepareTab1FirstPaint();
      break;
    case 2: {
      const ScreenData& data = Data();
      // The two version texts appear in reverse order on the tab: entry 1 is the value of row 2
      // and entry 0 that of row 3.
      MakeValue(TEXT_VALUE_STYLE, OrSixSpaces(NarrowFieldText(data.VersionTexts[0])), SLOT_VERSION_0);
      MakeValue(TEXT_VALUE_STYLE, OrSixSpaces(NarrowFieldText(data.VersionTexts[1])), SLOT_VERSION_1);
      // The module version, address and mirror tag below are read from the configuration copy, so
      // it has to be refreshed before they are made.
      RefreshConfigCopy();
      const SystemConfig& config = Screens().ConfigCopy;
      MakeValue(TEXT_VALUE_STYLE,
                OrSixSpaces(WideFieldText(config.BtModuleVersion, std::size(config.BtModuleVersion))), SLOT_BT_VERSION);
      DD_ReleaseTexture(SLOT_BT_LABEL);
      MakeText(TEXT_BT_LABEL, nullptr, SLOT_BT_LABEL);
      MakeValue(TEXT_VALUE_STYLE, BtAddressText(config.BtModuleAddress), SLOT_BT_ADDRESS);
      MakeValue(TEXT_VALUE_STYLE,
                OrSixSpaces(WideFieldText(config.MirrorBoxVersionTag, std::size(config.MirrorBoxVersionTag))),
                SLOT_MIRROR_TAG);
      // Tab 2 shows these two slots as the values of its last two rows rather than as a choice by
      // flag, so both get the same text here. Tabs 3 and 4 put the real on and off texts back.
      MakeValue(TEXT_VALUE_STYLE, EntryText(ENTRY_NONE), SLOT_ON);
      MakeValue(TEXT_VALUE_STYLE, EntryText(ENTRY_NONE), SLOT_OFF);
      const std::string number = std::to_string(static_cast<int>(data.GeneralData[1].load()));
      // Decimal digits and a minus sign are ASCII, so widening them character by character gives
      // valid UTF-16.
      MakeValue(TEXT_VALUE_STYLE, std::u16string(number.begin(), number.end()), SLOT_NUMBER);
      break;
    }
    case 3:
      DD_ReleaseTexture(SLOT_OFF);
      MakeText(TEXT_OFF, nullptr, SLOT_OFF);
      DD_ReleaseTexture(SLOT_ON);
      MakeText(TEXT_ON, nullptr, SLOT_ON);
      MakeValue(TEXT_OFF, EntryText(ENTRY_TAB3_OFF), SLOT_MIRROR_TAG);
      MakeValue(TEXT_ON, EntryText(ENTRY_TAB3_ON), SLOT_VERSION_1);
      DD_ReleaseTexture(SLOT_MARKER);
      MakeText(TEXT_MARKER, nullptr, SLOT_MARKER);
      break;
    case 4:
      DD_ReleaseTexture(SLOT_MARKER);
      MakeText(TEXT_MARKER, nullptr, SLOT_MARKER);
      MakeValue(TEXT_OFF, ReadBtPairingPin(), SLOT_PIN);
      MakeValue(TEXT_OFF, std::u16string(BT_DEVICE_NAME), SLOT_DEVICE_NAME);
      DD_ReleaseTexture(SLOT_OFF);
      MakeText(TEXT_OFF, nullptr, SLOT_OFF);
      DD_ReleaseTexture(SLOT_ON);
      MakeText(TEXT_ON, nullptr, SLOT_ON);
      break;
    default:
      break;
  }
}

void DrawGeneralTab(std::uint16_t* buffer, int slide) {
  GeneralScreenState& g = General();
  const std::uint8_t tab = g.GeneralTab;
  // Painting any other tab closes the reset dialog, so it doesn't reappear on a return to tab 2.
  if (tab != 2) g.ResetDialogShown = 0;
  const bool popupOpen = g.PopupNumber != 0;
  if (tab == 1) {
    // Tab 1's painter also draws its popups, so it runs whether or not one is open; on the other
    // tabs an open popup leaves the rows undrawn.
    DrawTab1(buffer, slide);
  } else if (!popupOpen) {
    // Only a list at rest follows the first row and the drag offset. While the tab is changing,
    // the rows slide in at the fixed positions instead.
    if ((tab == 1 || tab == 2) && !g.TabChanged) {
      DrawScrollingRows(buffer, tab, slide);
    } else {
      DrawFixedRows(buffer, tab, slide);
    }
    if (g.TabChanged && !g.SlideDone) DrawLeavingLabels(buffer, slide);
  }
  DrawScrollThumb(buffer);
  // The dialog is painted last so that it covers the rows and the scroll thumb.
  if (tab == 2 && g.ResetDialogShown) DrawResetDialog(buffer);
}

}  // namespace setting
