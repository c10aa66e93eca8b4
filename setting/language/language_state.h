#pragma once
// Screen 14, the language screen: its state between paints and pen events, and the tables of its
// eleven languages and six regions. The pen handlers write the page, choice and list fields on the
// window thread, the paint the animation fields on the redraw thread; every field is one byte or
// 32-bit word written whole.

#include <cstddef>
#include <cstdint>

#include "framework/shared_word.h"

namespace setting {

enum LanguagePageNumber : std::uint8_t {
  LANGUAGE_SUMMARY = 0,
  LANGUAGE_LIST = 1,
  REGION_LIST = 2,
  REGION_LIST_REQUESTED = 3,  // the next paint turns it into REGION_LIST
};

// ListCloseState values.
inline constexpr std::uint32_t LANGUAGE_CHOSEN_FIRST = 1;
inline constexpr std::uint32_t LANGUAGE_CLOSING_FIRST = 2;
inline constexpr std::uint32_t LANGUAGE_CHOSEN_AGAIN = 3;
inline constexpr std::uint32_t LANGUAGE_CLOSING_AGAIN = 4;
inline constexpr std::uint32_t REGION_CHOSEN_FIRST = 11;
inline constexpr std::uint32_t REGION_CLOSING_FIRST = 12;
inline constexpr std::uint32_t REGION_CHOSEN_AGAIN = 13;
inline constexpr std::uint32_t REGION_CLOSING_AGAIN = 14;

inline constexpr std::uint32_t LIST_CLOSE_PAUSE_MS = 1000;

struct LanguageScreenState {
  SharedWord<std::uint8_t> LanguagePage{LANGUAGE_LIST};
  SharedWord<std::uint8_t> LanguageRow;     // 1..11, 0 none
  SharedWord<std::uint32_t> RenderedLanguageRow;
  SharedWord<std::uint8_t> RegionChoice;    // region code, 0 none
  SharedWord<std::uint32_t> ChoiceMade;
  SharedWord<std::uint32_t> ListCloseState;
  SharedWord<std::uint32_t> ListPhase;
  SharedWord<std::int32_t> ListExtent;
  SharedWord<std::uint32_t> ReloadListNames;
  // The pause before a list shrinks: the tick until which the paints hold the list still, 0 none.
  SharedWord<std::uint32_t> PauseUntil;
  SharedWord<std::uint32_t> PauseRunning;
};

LanguageScreenState& LanguageScreen();
void ResetLanguageScreenState();

inline constexpr std::size_t LANGUAGE_ROWS = 11;
inline constexpr std::size_t REGION_ROWS = 6;

// One row of the language list.
struct LanguageRowInfo {
  std::uint32_t index;       // the language index (ConfigCopy +8)
  int nameEntry;             // TextTable entry, -1 for "English"
  std::uint8_t code;         // LanguageCode, the second byte of [F0 ..]
  int imageFlash;            // FLASH record of the image, -1 for ICON 14
  int imageName;
};

// Row 1..11; the row of a language index, 0 for an index without a row.
const LanguageRowInfo& LanguageRowAt(std::uint8_t row);
std::uint8_t RowOfLanguage(std::uint32_t index);
// The LanguageCode of a language index: 1 for an index without a row.
std::uint8_t LanguageCodeOf(std::uint32_t index);

// Region row 1..6: its code and its TextTable entry.
std::uint8_t RegionCodeOfRow(std::size_t row);
int RegionNameEntry(std::size_t row);
// The row of a region code, 0 for a code without one.
std::size_t RowOfRegion(std::uint8_t code);

}  // namespace setting
