#pragma once
// The phonebook page's row texts: a row of the page as UTF-16 (a search result's multibyte text
// converted, any other row read as UTF-16LE in its 30 units), its shown form within the row's limit,
// and the window of the selected row's scrolling text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bluetooth/link_state.h"

namespace bluetooth {

struct BookRow {
  std::u16string text;  // the whole row
  bool converted;       // a search result's multibyte row
  std::size_t limit;    // 16 for a converted row, 14 for another
};

// Row `i` of `rows` (the page's five fields), converted by the bit of `searchRows`.
BookRow ReadBookRow(const std::uint8_t (&rows)[PB_ROWS][PB_FIELD_BYTES], std::uint8_t searchRows, std::size_t i);

// The row as it stands in its slot: cut to limit - 1 characters when longer than the limit, a
// non-empty converted row with two spaces in front.
std::u16string ShownRowText(const BookRow& row);

// The scrolling text of a selected row from character `start` on: 15 characters of a UTF-16 row, two
// spaces and 16 characters of a converted one.
std::u16string MarqueeRowText(const BookRow& row, std::size_t start);

}  // namespace bluetooth
