/*
 * Holds the grammar of the .inf records as one constant table and answers lookups in it by keyword
 * or by type. Each row points at a field list whose order is the order of the values in a record.
 * A Record carries the kind of each of its fields, so its own lookups do not need the table.
 */
#include "skin/generator/record_syntax.h"

#include <array>

namespace skingen {
namespace {

// The rules keep only spans and string views into these lists, so the lists need static storage.
constexpr FieldRule kLanguageFields[] = {
    {"TextId", FieldKind::Id}, {"TextFont", FieldKind::Font}, {"Text", FieldKind::Text}};
constexpr FieldRule kImageFields[] = {{"Name", FieldKind::Name}};
constexpr FieldRule kTextFields[] = {{"TextId", FieldKind::Id},         {"Location", FieldKind::Point},
                                     {"TextColor0", FieldKind::Colour}, {"TextColor1", FieldKind::Colour},
                                     {"FontSize", FieldKind::FontSize}, {"Weight", FieldKind::Weight}};
constexpr FieldRule kIconFields[] = {{"Name", FieldKind::Name}, {"Location", FieldKind::Place}};
constexpr FieldRule kFlagFields[] = {
    {"Name0", FieldKind::Name}, {"Name1", FieldKind::Name}, {"Location", FieldKind::Point}};
constexpr FieldRule kFlashFields[] = {
    {"Name0", FieldKind::Name}, {"Name1", FieldKind::Name}, {"Name2", FieldKind::Name},    {"Name3", FieldKind::Name},
    {"Name4", FieldKind::Name}, {"Name5", FieldKind::Name}, {"Location", FieldKind::Point}};

// Some types share a list: a change to kFlagFields changes both FLAG and BUTTON2. The array size
// must match the rows, because a spare element would have an empty keyword that an empty word
// matches.
const std::array<RecordRule, 12> kRules = {{
    {RecordType::Start, "START", {}},
    {RecordType::End, "END", {}},
    {RecordType::FileEnd, "FILEEND", {}},
    {RecordType::Language, "Type=LANGUAGE", kLanguageFields},
    {RecordType::Image, "Type=IMAGE", kImageFields},
    {RecordType::Text, "Type=TEXT", kTextFields},
    {RecordType::Icon, "Type=ICON", kIconFields},
    {RecordType::Flag, "Type=FLAG", kFlagFields},
    {RecordType::BtnMask, "Type=BTNMASK", kImageFields},
    {RecordType::Button1, "Type=BUTTON1", kIconFields},
    {RecordType::Button2, "Type=BUTTON2", kFlagFields},
    {RecordType::Flash, "Type=FLASH", kFlashFields},
}};

}  // namespace

const RecordRule* FindRecordRule(std::string_view word) {
  for (const auto& rule : kRules)
    if (rule.keyword == word) return &rule;
  return nullptr;
}

const RecordRule& RuleOf(RecordType type) {
  for (const auto& rule : kRules)
    if (rule.type == type) return rule;
  // A type without a row gets the START rule, so the reference is valid in every case.
  return kRules.front();
}

std::string KeywordList() {
  std::string list;
  for (const auto& rule : kRules) {
    if (!list.empty()) list += ", ";
    list += rule.keyword;
  }
  return list;
}

// The view points into the field's own string and lasts only as long as that string is unchanged.
// A missing key and an empty value look the same.
std::string_view Record::Value(std::string_view key) const {
  for (const auto& field : fields)
    if (field.key == key) return field.value;
  return {};
}

// A name used twice is listed twice.
std::vector<std::string> Record::ImageNames() const {
  std::vector<std::string> names;
  for (const auto& field : fields)
    if (field.kind == FieldKind::Name && field.value != "@") names.push_back(field.value);
  return names;
}

}  // namespace skingen
