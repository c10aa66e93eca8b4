#pragma once
// The records of the unit's .inf files as the sample skin writes them: the keyword of each record
// type and the fields it takes, in the order the reader reads them by position.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace skingen {

// What the reader's fixed buffers hold: a line (and a record) 255 UTF-16 units, a name, id or font
// 31, a text 255.
inline constexpr size_t kMaxRecordUnits = 255;
inline constexpr size_t kMaxNameUnits = 31;
inline constexpr size_t kMaxTextUnits = 255;

enum class RecordType { Start, End, FileEnd, Language, Image, Text, Icon, Flag, BtnMask, Button1, Button2, Flash };

enum class FieldKind {
  Name,      // an image name, or "@" for none
  Id,        // a text id
  Font,      // a font face name
  Text,      // a language text: "_" for a space, "@" for an empty text
  Point,     // x,y
  Place,     // x,y or x,y,width,height (ICON and BUTTON1: Movix gives some their size)
  Colour,    // red,green,blue, each 0..255
  FontSize,  // 1..200
  Weight,    // 1..1000
};

struct FieldRule {
  std::string_view key;
  FieldKind kind;
};

struct RecordRule {
  RecordType type;
  std::string_view keyword;  // the first word of the record
  std::span<const FieldRule> fields;
};

// The rule whose keyword is exactly `word`; null for none.
const RecordRule* FindRecordRule(std::string_view word);
const RecordRule& RuleOf(RecordType type);

// Every keyword, for messages: "START, END, ...".
std::string KeywordList();

struct RecordField {
  std::string key;
  std::string value;
  FieldKind kind = FieldKind::Name;
};

struct Record {
  RecordType type = RecordType::Start;
  std::vector<RecordField> fields;

  // The value of the field `key`; empty when the record has none.
  std::string_view Value(std::string_view key) const;
  // The image names the record draws ("@" left out), in field order.
  std::vector<std::string> ImageNames() const;
};

}  // namespace skingen
