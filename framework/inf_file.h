#pragma once
// CInfFile: the records of a skin layout or language text file (.inf).
//
// A record runs from "<" to the next "/>" and may span several lines, which are joined without a
// separator; what stands before "<" on its first line and after "/>" on its last is dropped.
// Inside, words are separated by runs of spaces: the first names the record's type, each further
// one is Key=value and is read by its position. A word that does not match the form of its position
// leaves its field as it was; missing words leave their fields, extra words are ignored.

#include <cstddef>
#include <span>
#include <string_view>

#include "framework/skin_records.h"
#include "framework/text_file.h"

// The three string fields of a TextEntry of any text size.
struct TextEntryFields {
  std::span<char16_t> TextId;
  std::span<char16_t> TextFont;
  std::span<char16_t> Text;
};

template <std::size_t TextUnits>
TextEntryFields FieldsOf(TextEntryOf<TextUnits>& entry) {
  return {entry.TextId, entry.TextFont, entry.Text};
}

class CInfFile : public CTextFile {
 public:
  // Reads the next record, copies its text (what stands between "<" and "/>", at most 255 units and
  // never more than the buffer holds) into `record`, terminated, and returns its code. INF_NONE
  // for a record of no known type or without words, and when no record is left (AtEnd() tells
  // which). A record that is never closed consumes the rest of the data.
  int ReadRecord(std::span<char16_t> record);

  // True when the last ReadRecord ran out of data before a record was complete.
  bool AtEnd() const { return m_atEnd; }

  // Type=LANGUAGE TextId=%s TextFont=%s Text=%s
  void ParseLanguage(std::u16string_view record, TextEntryFields entry);
  template <std::size_t TextUnits>
  void ParseLanguage(std::u16string_view record, TextEntryOf<TextUnits>& entry) {
    ParseLanguage(record, FieldsOf(entry));
  }
  // Type=IMAGE Name=%s (BTNMASK alike)
  void ParseImage(std::u16string_view record, SkinImage& image);
  void ParseBtnMask(std::u16string_view record, SkinImage& image) { ParseImage(record, image); }
  // Type=TEXT TextId=%s Location=%d,%d TextColor0=%d,%d,%d TextColor1=%d,%d,%d FontSize=%d Weight=%d
  void ParseText(std::u16string_view record, SkinText& text);
  // Type=ICON Name=%s Location=%d,%d (BUTTON1 alike)
  void ParseIcon(std::u16string_view record, SkinIcon& icon);
  void ParseButton1(std::u16string_view record, SkinIcon& icon) { ParseIcon(record, icon); }
  // Type=FLAG Name0=%s Name1=%s Location=%d,%d (BUTTON2 alike)
  void ParseFlag(std::u16string_view record, SkinFlag& flag);
  void ParseButton2(std::u16string_view record, SkinFlag& flag) { ParseFlag(record, flag); }
  // Type=FLASH Name0=%s ... Name5=%s Location=%d,%d
  void ParseFlash(std::u16string_view record, SkinFlash& flash);

  // Word `word` of a record read as "key" and values.size() integers separated by commas: all of
  // them stored and true, or none and false.
  static bool ReadWordInts(std::u16string_view record, std::size_t word, std::u16string_view key,
                           std::span<std::int32_t> values);

 private:
  // Reads the word's value after `key` into `field`, cut to what the field holds.
  bool ReadString(std::u16string_view word, std::u16string_view key, std::span<char16_t> field);

  bool m_atEnd = false;
};
