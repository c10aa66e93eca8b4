#pragma once
// Tab 1 of the general screen: the value textures of its rows (region, language, 12/24 hours,
// date, time, the on/off settings and the numbered setting) and its painter, which draws the list
// at rest or the open popup.

#include <cstdint>
#include <string>

namespace setting {

// Value slots of tab 1.
inline constexpr int SLOT_ROW9_LABEL = 10;
inline constexpr int SLOT_LAST_LABEL = 17;
inline constexpr int SLOT_REGION = 18;
inline constexpr int SLOT_LANGUAGE = 19;
inline constexpr int SLOT_HOURS = 20;
inline constexpr int SLOT_DATE = 21;
inline constexpr int SLOT_TIME = 22;
inline constexpr int SLOT_CALIBRATION = 27;
inline constexpr int SLOT_INDICATOR = 34;

// The languages: the name tab 1 shows, the entry of LanguageCommands (-1: none) and the popup id
// (0: not offered) of language index `language`; an index past 11 reads as language 7.
struct LanguageInfo {
  int nameEntry;  // -1: "English"
  int commandEntry;
  std::uint32_t popupId;
};
LanguageInfo LanguageOf(std::uint32_t language);
// The language of a popup id 15..25; 255 for another id.
std::uint8_t LanguageOfPopupId(std::uint32_t id);
// The name of a language ("English" for 0, 7 and an unknown index).
std::u16string LanguageName(std::uint32_t language);

// The value textures at a first paint with tab 1 in view (after the labels).
void PrepareTab1FirstPaint();
// At a later paint with tab 1 in view, before the frame notes the tab as shown: the date, time and
// 12/24-hour values follow the StatusBlock; entering the tab or an answered language question
// makes the other values again.
void PrepareTab1Values();
// Rebuilds the region, language, on/off, calibration and row-9 values.
void MakeTab1RowValues();
// The numbered setting's value, made whenever tab 1's labels are made.
void MakeIndicatorValue();

// The painter of tab 1 with this paint's slide offset.
void DrawTab1(std::uint16_t* buffer, int slide);

// Draws row `row`'s label and value with the label at (x, y) and the value's base at (vx, vy):
// the list, its partly visible rows and the slide-in use it.
void DrawTab1Row(std::uint16_t* buffer, std::uint32_t row, int x, int y, int vx, int vy, int labelBase);
// Only the label.
void DrawTab1Label(std::uint16_t* buffer, std::uint32_t row, int x, int y, int labelBase);

}  // namespace setting
