/*
 * Keeps the language screen's single state object and its constant tables, and converts between
 * list rows, language indices, region codes and text entries. Rows count from 1, so 0 is free to
 * mean no row, and the lookups shift by one at the array. Input outside a table gets a fallback
 * value instead of an out-of-bounds read.
 */
#include "setting/language/language_state.h"

#include <array>

namespace setting {
namespace {

// Index 7 has no row: rows 1 to 7 hold index row - 1, rows 8 to 11 hold index row. Convert with
// RowOfLanguage and LanguageRowAt, not by arithmetic.
constexpr std::array<LanguageRowInfo, LANGUAGE_ROWS> LANGUAGES = {{
    {0, -1, 1, -1, 0},
    {1, 97, 3, 9, 0},
    {2, 126, 4, 9, 0},
    {3, 132, 2, 9, 1},
    {4, 133, 7, 9, 1},
    {5, 137, 5, 9, 2},
    {6, 173, 6, 9, 3},
    {8, 183, 9, -1, 0},
    {9, 184, 10, 16, 1},
    {10, 185, 11, 16, 2},
    {11, 182, 12, 16, 3},
}};

constexpr std::array<std::uint8_t, REGION_ROWS> REGION_CODES = {3, 1, 4, 2, 5, 7};
constexpr std::array<int, REGION_ROWS> REGION_ENTRIES = {55, 56, 57, 58, 179, 204};

LanguageScreenState& State() {
  static LanguageScreenState state;
  return state;
}

}  // namespace

LanguageScreenState& LanguageScreen() { return State(); }

void ResetLanguageScreenState() {
  LanguageScreenState& s = State();
  s.LanguagePage = LANGUAGE_LIST;
  s.LanguageRow = 0;
  s.RenderedLanguageRow = 0;
  s.RegionChoice = 0;
  s.ChoiceMade = 0;
  s.ListCloseState = 0;
  s.ListPhase = 0;
  s.ListExtent = 0;
  s.ReloadListNames = 0;
  s.PauseUntil = 0;
  s.PauseRunning = 0;
}

const LanguageRowInfo& LanguageRowAt(std::uint8_t row) {
  return LANGUAGES[row >= 1 && row <= LANGUAGE_ROWS ? row - 1 : 0];
}

std::uint8_t RowOfLanguage(std::uint32_t index) {
  for (std::size_t r = 0; r < LANGUAGES.size(); ++r) {
    if (LANGUAGES[r].index == index) return static_cast<std::uint8_t>(r + 1);
  }
  return 0;
}

std::uint8_t LanguageCodeOf(std::uint32_t index) {
  const std::uint8_t row = RowOfLanguage(index);
  return row == 0 ? 1 : LANGUAGES[row - 1].code;
}

std::uint8_t RegionCodeOfRow(std::size_t row) { return row >= 1 && row <= REGION_ROWS ? REGION_CODES[row - 1] : 0; }

int RegionNameEntry(std::size_t row) { return row >= 1 && row <= REGION_ROWS ? REGION_ENTRIES[row - 1] : -1; }

// Code 4 gives row 3; code 0, no region chosen, gives 0.
std::size_t RowOfRegion(std::uint8_t code) {
  for (std::size_t r = 0; r < REGION_CODES.size(); ++r) {
    if (code != 0 && REGION_CODES[r] == code) return r + 1;
  }
  return 0;
}

}  // namespace setting
