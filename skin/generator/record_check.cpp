/*
 * Checks one record line against what the reader accepts and splits it into a Record.
 * CheckRecordLine first tests the line as a whole, then finds the rule of its first word and
 * matches the further words with the rule's fields in order. The first fault ends the check
 * through Refuse, so the caller gets one message and no partly filled record.
 */
#include "skin/generator/record_check.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "skin/generator/name_rules.h"
#include "skin/generator/source_lines.h"

namespace skingen {
namespace {

std::nullopt_t Refuse(std::string* fault, std::string why) {
  *fault = std::move(why);
  return std::nullopt;
}

// Decimal integers separated by commas, exactly `count` of them, each within [low, high].
bool ReadIntegers(std::string_view text, size_t count, int64_t low, int64_t high) {
  // from_chars takes a minus but no plus or leading space and stops at the first character that is
  // no digit; what is left must start with a comma or, after the last number, be empty. So 1,2,3,4
  // with count 2 leaves ,3,4 and fails. Reading into int64_t lets a value just past the int32_t
  // range be parsed and then refused by low and high.
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) {
      if (!text.starts_with(',')) return false;
      text.remove_prefix(1);
    }
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data() || value < low || value > high) return false;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
  }
  return text.empty();
}

std::string ValueFault(const FieldRule& rule, std::string_view value) {
  const std::string shown = std::string(rule.key) + "=" + std::string(value);
  switch (rule.kind) {
    case FieldKind::Name:
      return value == "@" ? std::string() : NameFault(std::string(rule.key), value);
    case FieldKind::Id:
    case FieldKind::Font:
      return NameFault(std::string(rule.key), value);
    case FieldKind::Text:
      if (value.empty()) return "Text is empty; \"@\" stands for an empty text";
      // The limit counts UTF-16 units, not bytes: a letter such as é is two bytes of UTF-8 but one
      // unit, an emoji four bytes and two units.
      if (size_t units = Utf16Length(value); units > kMaxTextUnits)
        return "Text is " + std::to_string(units) + " units long; the reader keeps at most 255";
      return {};
    case FieldKind::Point:
      return ReadIntegers(value, 2, INT32_MIN, INT32_MAX) ? std::string() : shown + " is not two decimal numbers x,y";
    case FieldKind::Place:
      return ReadIntegers(value, 2, INT32_MIN, INT32_MAX) || ReadIntegers(value, 4, INT32_MIN, INT32_MAX)
                 ? std::string()
                 : shown + " is not two decimal numbers x,y or four x,y,width,height";
    case FieldKind::Colour:
      return ReadIntegers(value, 3, 0, 255) ? std::string() : shown + " is not three numbers red,green,blue of 0..255";
    case FieldKind::FontSize:
      return ReadIntegers(value, 1, 1, 200) ? std::string() : shown + " is not a font size of 1..200";
    case FieldKind::Weight:
      return ReadIntegers(value, 1, 1, 1000) ? std::string() : shown + " is not a weight of 1..1000";
  }
  return {};
}

std::string ExpectedFields(const RecordRule& rule) {
  if (rule.fields.empty()) return std::string(rule.keyword) + " takes no further words";
  std::string keys;
  for (const auto& field : rule.fields) keys += (keys.empty() ? "" : " ") + std::string(field.key) + "=";
  return std::string(rule.keyword) + " takes " + keys + " in this order";
}

}  // namespace

std::optional<Record> CheckRecordLine(std::string_view line, std::string* fault) {
  // Refuse writes through fault unchecked, so a null from the caller is replaced here.
  std::string scratch;
  if (fault == nullptr) fault = &scratch;
  line = Trimmed(line);
  if (line.find(';') != std::string_view::npos)
    return Refuse(fault,
                  "holds \";\": the reader skips every line with \";\" as a comment, so this record "
                  "would be lost and every later entry would move up one place");
  if (line.find("<!") != std::string_view::npos)
    return Refuse(fault,
                  "holds \"<!\": the reader skips every line with \"<!\" as a comment, so this record "
                  "would be lost and every later entry would move up one place");
  if (size_t units = Utf16Length(line); units > kMaxRecordUnits)
    return Refuse(
        fault, "the record is " + std::to_string(units) + " UTF-16 units long; the reader holds at most 255 in a line");
  // unsigned char matters: with a signed char the UTF-8 bytes of letters beyond ASCII would be
  // negative and fail the test.
  for (unsigned char c : line)
    if (c < 0x20 || c == 0x7F)
      return Refuse(fault, "holds a tab or control character; the reader splits a record only at spaces");
  if (!line.starts_with('<') || !line.ends_with("/>"))
    return Refuse(fault, "a record is one line from \"<\" to \"/>\"");
  // The test above makes the line at least three characters long, so size() - 3 cannot wrap. The
  // shortest, </>, leaves inner empty and is refused below for having no words.
  std::string_view inner = line.substr(1, line.size() - 3);
  if (inner.find("/>") != std::string_view::npos) return Refuse(fault, "\"/>\" inside the record would end it early");

  std::vector<std::string_view> words = SplitWords(inner);
  if (words.empty()) return Refuse(fault, "the record is empty");
  const RecordRule* rule = FindRecordRule(words[0]);
  if (rule == nullptr)
    return Refuse(fault, "unknown record type \"" + std::string(words[0]) + "\" (known: " + KeywordList() + ")");
  // The count must match exactly, so a space inside a value is refused here as an extra word, and
  // words[i + 1] below stays in range.
  if (words.size() - 1 != rule->fields.size())
    return Refuse(fault,
                  ExpectedFields(*rule) + "; the record has " + std::to_string(words.size() - 1) + " further words");

  Record record;
  record.type = rule->type;
  for (size_t i = 0; i < rule->fields.size(); ++i) {
    const FieldRule& field = rule->fields[i];
    std::string_view word = words[i + 1];
    // The first equals sign splits the word; further ones stay in the value.
    size_t equals = word.find('=');
    // The message counts words from 1 with the keyword as the first, so field 0 is word 2.
    if (equals == std::string_view::npos || word.substr(0, equals) != field.key)
      return Refuse(fault, "word " + std::to_string(i + 2) + " \"" + std::string(word) + "\" should be " +
                               std::string(field.key) + "=...; " + ExpectedFields(*rule));
    std::string_view value = word.substr(equals + 1);
    if (std::string why = ValueFault(field, value); !why.empty()) return Refuse(fault, why);
    record.fields.push_back({std::string(field.key), std::string(value), field.kind});
  }
  return record;
}

}  // namespace skingen
