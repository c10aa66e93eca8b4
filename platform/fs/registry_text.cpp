/*
 * Converts between a registry tree and its text, one item a line. Writing walks the keys in tree
 * order and puts each key's values beneath its line, escaping what would not survive reading back.
 * Reading trims each line, remembers the key of the last key line and hands value lines to a
 * reader that moves one position from left to right through name, equals sign, type and data. The
 * first failure in a value line is the one reported, and parsing goes on with the next line.
 */
#include "platform/fs/registry_text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

#include "platform/fs/utf.h"

namespace fs {
namespace {

constexpr std::string_view kHeader =
    "# HKEY_LOCAL_MACHINE of the unit. Rewritten as a whole on every change; edit only while the unit is stopped.\n";

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A '\r' goes only from the end, so lines ending in CRLF read like those ending in LF.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && (IsSpace(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// ---- writing

void AppendQuoted(std::string& out, std::u16string_view text) {
  out += '"';
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    switch (c) {
      case u'"': out += "\\\""; continue;
      case u'\\': out += "\\\\"; continue;
      case u'\n': out += "\\n"; continue;
      case u'\r': out += "\\r"; continue;
      case u'\t': out += "\\t"; continue;
      default: break;
    }
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      out += ToUtf8(text.substr(i++, 2));
    } else if (c < 0x20 || c == 0x7F || IsHighSurrogate(c) || IsLowSurrogate(c)) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
      out += escape;
    } else {
      out += ToUtf8(text.substr(i, 1));
    }
  }
  out += '"';
}

// The last branch takes the one alternative left, so a further type in RegData needs its own
// branch here; std::get would throw on it.
void AppendData(std::string& out, const RegData& data) {
  if (const auto* text = std::get_if<std::u16string>(&data)) {
    out += "string ";
    AppendQuoted(out, *text);
  } else if (const auto* dword = std::get_if<std::uint32_t>(&data)) {
    char number[16];
    std::snprintf(number, sizeof number, "0x%08X", static_cast<unsigned>(*dword));
    out += "dword ";
    out += number;
  } else {
    out += "binary";
    for (std::uint8_t byte : std::get<std::vector<std::uint8_t>>(data)) {
      char hex[4];
      // The space leads each byte, so empty data is written as just "binary", with nothing
      // trailing.
      std::snprintf(hex, sizeof hex, " %02x", byte);
      out += hex;
    }
  }
}

// ---- reading

// Reads one line item by item; each reader leaves `error` set when it fails.
class LineReader {
 public:
  explicit LineReader(std::string_view line) : line_(line) {}

  const std::string& error() const { return error_; }

  bool AtEnd() {
    SkipSpace();
    return pos_ == line_.size();
  }

  // Skips spaces before the character but not after it, so quoted text keeps its leading spaces.
  bool Expect(char c) {
    SkipSpace();
    if (pos_ < line_.size() && line_[pos_] == c) {
      ++pos_;
      return true;
    }
    return Fail(std::string("expected '") + c + "'");
  }

  std::string_view Word() {
    SkipSpace();
    const size_t start = pos_;
    while (pos_ < line_.size() && ((line_[pos_] >= 'a' && line_[pos_] <= 'z') || (line_[pos_] >= 'A' && line_[pos_] <= 'Z'))) ++pos_;
    return line_.substr(start, pos_ - start);
  }

  std::optional<std::u16string> Quoted() {
    if (!Expect('"')) return std::nullopt;
    std::u16string text;
    while (pos_ < line_.size()) {
      const char c = line_[pos_];
      if (c == '"') {
        ++pos_;
        return text;
      }
      if (c == '\\') {
        if (!Escape(text)) return std::nullopt;
        continue;
      }
      // Takes everything up to the next quote or backslash in one piece. Both are ASCII and never
      // part of a longer UTF-8 sequence, so no character is cut in two.
      const size_t end = std::min(line_.find_first_of("\"\\", pos_), line_.size());
      text += ToUtf16(line_.substr(pos_, end - pos_));
      pos_ = end;
    }
    Fail("unterminated text");
    return std::nullopt;
  }

  std::optional<std::uint32_t> Dword() {
    SkipSpace();
    // from_chars takes no 0x prefix, so it is stepped over here; "0x2A" and "42" both give 42.
    const bool hex = line_.substr(pos_).starts_with("0x") || line_.substr(pos_).starts_with("0X");
    if (hex) pos_ += 2;
    std::uint32_t value = 0;
    const char* first = line_.data() + pos_;
    const char* last = line_.data() + line_.size();
    const auto [end, status] = std::from_chars(first, last, value, hex ? 16 : 10);
    // "42abc" stops at 'a' and fails, as do a missing number and 4294967296, which is out of
    // range. "42 43" passes here and fails in ReadValue as text after the value.
    if (status != std::errc() || (end < last && !IsSpace(*end))) {
      Fail("bad dword");
      return std::nullopt;
    }
    pos_ += static_cast<size_t>(end - first);
    return value;
  }

  std::optional<std::vector<std::uint8_t>> Bytes() {
    std::vector<std::uint8_t> bytes;
    // Spaces are skipped before a pair, never inside one: "01 02fe" gives 1, 2 and 254, while "1
    // 2" fails because a byte needs both digits.
    while (!AtEnd()) {
      std::uint8_t byte = 0;
      const char* first = line_.data() + pos_;
      const char* pairEnd = first + std::min<size_t>(2, line_.size() - pos_);
      const auto [end, status] = std::from_chars(first, pairEnd, byte, 16);
      if (status != std::errc() || end != first + 2) {
        Fail("bad binary byte");
        return std::nullopt;
      }
      bytes.push_back(byte);
      pos_ += 2;
    }
    return bytes;
  }

  // Keeps the first reason, the one nearest the damage, and returns false so that a caller can
  // fail in the same statement.
  bool Fail(std::string what) {
    if (error_.empty()) error_ = std::move(what);
    return false;
  }

 private:
  void SkipSpace() {
    while (pos_ < line_.size() && IsSpace(line_[pos_])) ++pos_;
  }

  // Called with pos_ on the backslash; on success pos_ is past the whole escape.
  bool Escape(std::u16string& text) {
    if (pos_ + 1 >= line_.size()) return Fail("unterminated text");
    const char kind = line_[pos_ + 1];
    pos_ += 2;
    switch (kind) {
      case '"': text += u'"'; return true;
      case '\\': text += u'\\'; return true;
      case 'n': text += u'\n'; return true;
      case 'r': text += u'\r'; return true;
      case 't': text += u'\t'; return true;
      case 'u': break;
      default: return Fail(std::string("unknown escape \\") + kind);
    }
    std::uint16_t unit = 0;
    const char* first = line_.data() + pos_;
    const char* last = first + std::min<size_t>(4, line_.size() - pos_);
    const auto [end, status] = std::from_chars(first, last, unit, 16);
    if (status != std::errc() || end != first + 4) return Fail("bad \\u escape");
    text += static_cast<char16_t>(unit);
    pos_ += 4;
    return true;
  }

  std::string_view line_;
  size_t pos_ = 0;
  std::string error_;
};

std::optional<RegData> ReadData(LineReader& reader) {
  const std::string_view type = reader.Word();
  if (type == "string") {
    if (auto text = reader.Quoted()) return RegData(std::move(*text));
  } else if (type == "dword") {
    if (auto dword = reader.Dword()) return RegData(*dword);
  } else if (type == "binary") {
    if (auto bytes = reader.Bytes()) return RegData(std::move(*bytes));
  } else {
    reader.Fail("unknown type \"" + std::string(type) + "\"");
  }
  return std::nullopt;
}

// One value line; empty, with reader.error() saying why, when it does not read.
std::optional<RegValue> ReadValue(LineReader& reader) {
  std::optional<std::u16string> name = reader.Quoted();
  if (!name || !reader.Expect('=')) return std::nullopt;
  std::optional<RegData> data = ReadData(reader);
  if (!data) return std::nullopt;
  if (!reader.AtEnd()) {
    reader.Fail("text after the value");
    return std::nullopt;
  }
  return RegValue{std::move(*name), std::move(*data)};
}

}  // namespace

std::string FormatRegistryText(const RegistryTree& tree) {
  std::string out(kHeader);
  for (const auto& [folded, key] : tree.Keys()) {
    out += "\n[";
    for (size_t i = 0; i < key.path.size(); ++i) {
      if (i > 0) out += '\\';
      out += ToUtf8(key.path[i]);
    }
    out += "]\n";
    for (const auto& [foldedName, value] : key.values) {
      AppendQuoted(out, value.name);
      out += " = ";
      AppendData(out, value.data);
      out += '\n';
    }
  }
  return out;
}

ParsedRegistry ParseRegistryText(std::string_view text) {
  ParsedRegistry parsed;
  // Points into the tree's map, whose nodes stay where they are as keys are added.
  RegKey* key = nullptr;      // the key the value lines belong to
  bool keyDamaged = false;    // its line did not read: its values are left out with it
  size_t lineNumber = 0;
  auto problem = [&](const std::string& what) {
    parsed.problems.push_back("line " + std::to_string(lineNumber) + ": " + what);
  };
  while (!text.empty()) {
    ++lineNumber;
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = Trim(text.substr(0, end));
    // A last line without a newline has end equal to the size; the min keeps the step within the
    // text.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty() || line.front() == '#') continue;
    if (!IsValidUtf8(line) || line.find('\0') != std::string_view::npos) {
      problem("not UTF-8 text");
      continue;
    }
    if (line.front() == '[') {
      const std::optional<RegKeyPath> path =
          line.back() == ']' ? ParseKeyPath(ToUtf16(line.substr(1, line.size() - 2))) : std::nullopt;
      keyDamaged = !path;
      key = path ? &parsed.tree.CreateKey(*path) : nullptr;
      if (keyDamaged) problem("bad key line; its values are left out");
      continue;
    }
    // Skipped without a problem of their own; the one of the key line stands for them.
    if (keyDamaged) continue;
    if (!key) {
      problem("value before any key");
      continue;
    }
    LineReader reader(line);
    std::optional<RegValue> value = ReadValue(reader);
    if (!value) {
      problem(reader.error());
      continue;
    }
    // Asked before SetValue, after which the name would exist in either case. A repeated name
    // keeps its first spelling with the later data, and this problem alone makes the registry
    // store treat the file as damaged.
    if (FindValue(*key, value->name)) problem("the value \"" + ToUtf8(value->name) + "\" again; the later one counts");
    SetValue(*key, value->name, std::move(value->data));
  }
  return parsed;
}

}  // namespace fs
