/*
 * Turns a stored phonebook row into UTF-16 and cuts it for display. ReadBookRow chooses the
 * decoding and the limit by the row's bit in the search mask; ShownRowText and MarqueeRowText then
 * work from that result for the resting and the scrolling form.
 */
#include "bluetooth/phone/book_rows.h"

#include <cstring>

#include "bluetooth/phone/phone_text.h"
#include "platform/pixbase/code_page.h"

namespace bluetooth {
namespace {

constexpr std::size_t CONVERTED_LIMIT = 16;
constexpr std::size_t UTF16_LIMIT = 14;
constexpr std::size_t UTF16_MARQUEE = 15;
constexpr std::u16string_view INDENT = u"  ";

}  // namespace

BookRow ReadBookRow(const std::uint8_t (&rows)[PB_ROWS][PB_FIELD_BYTES], std::uint8_t searchRows, std::size_t i) {
  if (((searchRows >> i) & 1) == 0) return {Utf16Field(rows[i], PB_FIELD_BYTES), false, UTF16_LIMIT};
  // The field holds no terminator of its own when all 60 bytes are text.
  char terminated[PB_FIELD_BYTES + 1] = {};
  std::memcpy(terminated, rows[i], PB_FIELD_BYTES);
  char16_t wide[PB_FIELD_BYTES + 1] = {};
  if (terminated[0] != 0) MByteToWChar(terminated, wide, 0);
  return {wide, true, CONVERTED_LIMIT};
}

std::u16string ShownRowText(const BookRow& row) {
  // A converted row of 16 characters stays whole, while one of 17 is cut to 15. The indent is
  // added after the cut and does not count towards the limit.
  std::u16string text = row.text.size() > row.limit ? row.text.substr(0, row.limit - 1) : row.text;
  if (row.converted && !text.empty()) text.insert(0, INDENT);
  return text;
}

std::u16string MarqueeRowText(const BookRow& row, std::size_t start) {
  // substr throws for a position beyond the end, so a start that has run past the text gives an
  // empty string instead.
  const std::u16string rest = start < row.text.size() ? row.text.substr(start) : std::u16string();
  if (!row.converted) return rest.substr(0, UTF16_MARQUEE);
  return std::u16string(INDENT) + rest.substr(0, CONVERTED_LIMIT);
}

}  // namespace bluetooth
