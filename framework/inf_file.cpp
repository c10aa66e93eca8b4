#include "framework/inf_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "framework/debug_out.h"

namespace {

// Record types by the first word, tried in this order; a word only has to begin with the keyword.
struct RecordKeyword {
  std::u16string_view keyword;
  InfRecordCode code;
};
constexpr RecordKeyword RECORD_KEYWORDS[] = {
    {u"START", INF_START},          {u"END", INF_END},
    {u"FILEEND", INF_FILEEND},      {u"Type=LANGUAGE", INF_LANGUAGE},
    {u"Type=IMAGE", INF_IMAGE},     {u"Type=TEXT", INF_TEXT},
    {u"Type=ICON", INF_ICON},       {u"Type=FLAG", INF_FLAG},
    {u"Type=BTNMASK", INF_BTNMASK}, {u"Type=BUTTON1", INF_BUTTON1},
    {u"Type=BUTTON2", INF_BUTTON2}, {u"Type=FLASH", INF_FLASH},
    {u"Type=LANGSTR", INF_LANGSTR},
};

// The most words a record is read by: FLASH's type, six names and its location.
constexpr std::size_t MAX_WORDS = 8;

struct RecordWords {
  std::array<std::u16string_view, MAX_WORDS> word;
  std::size_t count = 0;

  // Word n, or an empty word when the record has fewer.
  std::u16string_view operator[](std::size_t n) const { return n < count ? word[n] : std::u16string_view(); }
};

RecordWords SplitWords(std::u16string_view record) {
  RecordWords words;
  std::size_t at = 0;
  while (words.count < MAX_WORDS) {
    at = record.find_first_not_of(u' ', at);
    if (at == std::u16string_view::npos) break;
    const std::size_t end = std::min(record.find(u' ', at), record.size());
    words.word[words.count++] = record.substr(at, end - at);
    at = end;
  }
  return words;
}

bool IsWhiteSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// One decimal integer at the start of `text`, as the C library reads "%d": leading white space, a
// sign, digits. Values beyond 32 bits are held at the nearest bound. Moves `text` past it.
bool TakeInt(std::u16string_view& text, std::int32_t& value) {
  std::size_t at = 0;
  while (at < text.size() && IsWhiteSpace(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) negative = text[at++] == u'-';
  const std::size_t digits = at;
  std::int64_t magnitude = 0;
  constexpr std::int64_t LIMIT = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
    magnitude = std::min(magnitude * 10 + (text[at] - u'0'), LIMIT);
  }
  if (at == digits) return false;
  const std::int64_t signedValue = negative ? -magnitude : magnitude;
  value = static_cast<std::int32_t>(std::clamp<std::int64_t>(signedValue, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
  text.remove_prefix(at);
  return true;
}

// Reads "key" followed by values.size() integers separated by commas. All of them are stored, or none.
bool ReadIntsInto(std::u16string_view word, std::u16string_view key, std::span<std::int32_t> values) {
  if (!word.starts_with(key)) return false;
  word.remove_prefix(key.size());
  std::vector<std::int32_t> read(values.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    if (i > 0) {
      if (!word.starts_with(u',')) return false;
      word.remove_prefix(1);
    }
    if (!TakeInt(word, read[i])) return false;
  }
  std::copy(read.begin(), read.end(), values.begin());
  return true;
}

template <std::size_t N>
bool ReadInts(std::u16string_view word, std::u16string_view key, std::array<std::int32_t, N>& values) {
  return ReadIntsInto(word, key, values);
}

void ReadLocation(std::u16string_view word, std::int32_t& x, std::int32_t& y) {
  std::array<std::int32_t, 2> location;
  if (!ReadInts(word, u"Location=", location)) return;
  x = location[0];
  y = location[1];
}

// Colour components are stored one per byte: 300 becomes 44.
void ReadColor(std::u16string_view word, std::u16string_view key, SkinColor& color) {
  std::array<std::int32_t, 3> rgb;
  if (!ReadInts(word, key, rgb)) return;
  color = {static_cast<std::uint8_t>(rgb[0]), static_cast<std::uint8_t>(rgb[1]), static_cast<std::uint8_t>(rgb[2])};
}

void ReadInt(std::u16string_view word, std::u16string_view key, std::int32_t& value) {
  std::array<std::int32_t, 1> one;
  if (ReadInts(word, key, one)) value = one[0];
}

std::u16string ForDebug(std::u16string_view text) { return std::u16string(text.substr(0, SKIN_NAME_UNITS - 1)); }

// The text of one record as it is collected, held to INF_RECORD_UNITS with its terminator.
struct RecordText {
  std::array<char16_t, INF_RECORD_UNITS> units;
  std::size_t length = 0;
  bool cut = false;

  void Append(char16_t c) {
    if (length + 1 < units.size()) {
      units[length++] = c;
    } else {
      cut = true;
    }
  }
  std::u16string_view View() const { return {units.data(), length}; }
};

// The code of a record by its first word; INF_NONE for none or an unknown one.
int CodeOfType(std::u16string_view type) {
  if (type.empty()) return INF_NONE;
  for (const RecordKeyword& known : RECORD_KEYWORDS) {
    if (type.starts_with(known.keyword)) return known.code;
  }
  return INF_NONE;
}

}  // namespace

int CInfFile::ReadRecord(std::span<char16_t> record) {
  m_atEnd = false;
  if (!record.empty()) record[0] = 0;

  // Units are taken line by line as if the lines were one text: the record starts at the first "<"
  // and ends at the first "/>" after it, also when that lies past what the record text can hold.
  RecordText text;
  bool started = false;
  bool slashPending = false;
  bool closed = false;
  std::u16string_view line;
  while (!closed && NextLine(line)) {
    for (std::size_t i = 0; i < line.size() && !closed; ++i) {
      const char16_t c = line[i];
      if (!started) {
        started = c == u'<';
      } else if (slashPending && c == u'>') {
        closed = true;
      } else {
        if (slashPending) text.Append(u'/');
        slashPending = c == u'/';
        if (!slashPending) text.Append(c);
      }
    }
  }

  if (!closed) {
    m_atEnd = true;
    if (started) {
      DebugOut(u"CInfFile::ReadRecord --record not closed before the end of " + std::u16string(Path()) + u"\r\n");
    }
    return INF_NONE;
  }
  if (text.cut) {
    DebugOut(u"CInfFile::ReadRecord --record cut to " + DebugNumber(text.length) + u" characters: " +
             std::u16string(Path()) + u"\r\n");
  }
  if (!record.empty()) {
    const std::size_t copied = std::min(text.length, record.size() - 1);
    std::copy_n(text.units.begin(), copied, record.begin());
    record[copied] = 0;
  }

  const std::u16string_view type = SplitWords(text.View())[0];
  const int code = CodeOfType(type);
  if (code == INF_NONE && !type.empty()) {
    DebugOut(u"CInfFile::ReadRecord --unknown record " + ForDebug(type) + u" in " + std::u16string(Path()) + u"\r\n");
  }
  return code;
}

bool CInfFile::ReadString(std::u16string_view word, std::u16string_view key, std::span<char16_t> field) {
  if (field.empty() || !word.starts_with(key)) return false;
  // As the C library reads "%s": white space before the value is passed over, the value ends at
  // the next (a tab or a lone CR or LF can stand inside a word).
  std::u16string_view value = word.substr(key.size());
  while (!value.empty() && IsWhiteSpace(value.front())) value.remove_prefix(1);
  value =
      value.substr(0, static_cast<std::size_t>(std::find_if(value.begin(), value.end(), IsWhiteSpace) - value.begin()));
  if (value.empty()) return false;
  const std::size_t length = std::min(value.size(), field.size() - 1);
  std::copy_n(value.begin(), length, field.begin());
  field[length] = 0;
  if (length < value.size()) {
    DebugOut(u"CInfFile --" + std::u16string(key) + u" cut to " + DebugNumber(length) + u" characters: " +
             std::u16string(Path()) + u"\r\n");
  }
  return true;
}

void CInfFile::ParseLanguage(std::u16string_view record, TextEntryFields entry) {
  const RecordWords words = SplitWords(record);
  ReadString(words[1], u"TextId=", entry.TextId);
  ReadString(words[2], u"TextFont=", entry.TextFont);
  ReadString(words[3], u"Text=", entry.Text);
}

void CInfFile::ParseImage(std::u16string_view record, SkinImage& image) {
  ReadString(SplitWords(record)[1], u"Name=", image.Name);
}

void CInfFile::ParseText(std::u16string_view record, SkinText& text) {
  const RecordWords words = SplitWords(record);
  ReadString(words[1], u"TextId=", text.TextId);
  ReadLocation(words[2], text.x, text.y);
  ReadColor(words[3], u"TextColor0=", text.TextColor0);
  ReadColor(words[4], u"TextColor1=", text.TextColor1);
  ReadInt(words[5], u"FontSize=", text.FontSize);
  ReadInt(words[6], u"Weight=", text.Weight);
}

void CInfFile::ParseIcon(std::u16string_view record, SkinIcon& icon) {
  const RecordWords words = SplitWords(record);
  ReadString(words[1], u"Name=", icon.Name);
  ReadLocation(words[2], icon.x, icon.y);
}

void CInfFile::ParseFlag(std::u16string_view record, SkinFlag& flag) {
  const RecordWords words = SplitWords(record);
  ReadString(words[1], u"Name0=", flag.Name0);
  ReadString(words[2], u"Name1=", flag.Name1);
  ReadLocation(words[3], flag.x, flag.y);
}

bool CInfFile::ReadWordInts(std::u16string_view record, std::size_t word, std::u16string_view key,
                            std::span<std::int32_t> values) {
  return ReadIntsInto(SplitWords(record)[word], key, values);
}

void CInfFile::ParseFlash(std::u16string_view record, SkinFlash& flash) {
  static constexpr std::u16string_view NAME_KEYS[SKIN_FLASH_IMAGES] = {u"Name0=", u"Name1=", u"Name2=",
                                                                       u"Name3=", u"Name4=", u"Name5="};
  const RecordWords words = SplitWords(record);
  for (std::size_t n = 0; n < SKIN_FLASH_IMAGES; ++n) ReadString(words[1 + n], NAME_KEYS[n], flash.Name[n]);
  ReadLocation(words[1 + SKIN_FLASH_IMAGES], flash.x, flash.y);
}
