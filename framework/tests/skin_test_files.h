#pragma once
// Skin and text files for the reader's tests: written as UTF-16 into a temporary unit root, and the
// debug lines the reader writes meanwhile.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/debug_out.h"
#include "framework/skin_records.h"
#include "platform/fs/tests/temp_unit_root.h"
#include "platform/fs/utf.h"

namespace framework_testing {

// The bytes of a UTF-16 little-endian file: the byte-order mark (unless left out), then the text.
inline std::string Utf16Bytes(std::u16string_view text, bool byteOrderMark = true) {
  std::string bytes;
  if (byteOrderMark) bytes += "\xFF\xFE";
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

inline std::vector<std::uint8_t> AsData(const std::string& bytes) { return {bytes.begin(), bytes.end()}; }

// Lines joined with CR LF, each line ended by one.
inline std::u16string Lines(std::initializer_list<std::u16string_view> lines) {
  std::u16string text;
  for (std::u16string_view line : lines) {
    text += line;
    text += u"\r\n";
  }
  return text;
}

// The unit path of a file in the skin folder.
inline std::u16string SkinPath(std::u16string_view name) { return u"\\NandStore\\VRN\\Skin\\" + std::u16string(name); }

// Collects the debug lines written while it lives.
class DebugLines {
 public:
  DebugLines() {
    Collected().clear();
    SetDebugOutSink([](std::u16string_view line) { Collected().push_back(fs::ToUtf8(line)); });
  }
  ~DebugLines() { SetDebugOutSink(nullptr); }
  DebugLines(const DebugLines&) = delete;
  DebugLines& operator=(const DebugLines&) = delete;

  const std::vector<std::string>& lines() const { return Collected(); }
  bool Contains(std::string_view part) const {
    for (const std::string& line : Collected()) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

 private:
  static std::vector<std::string>& Collected() {
    static std::vector<std::string> lines;
    return lines;
  }
};

// A test with a unit root holding the skin folder, and the debug lines of the reader.
class SkinFilesTest : public ::testing::Test {
 protected:
  SkinFilesTest() { root_.MakeFolder("NandStore/VRN/Skin"); }

  void WriteSkinFile(std::string_view name, std::u16string_view text, bool byteOrderMark = true) const {
    root_.MakeFile("NandStore/VRN/Skin/" + std::string(name), Utf16Bytes(text, byteOrderMark));
  }
  void WriteRawSkinFile(std::string_view name, std::string_view bytes) const {
    root_.MakeFile("NandStore/VRN/Skin/" + std::string(name), bytes);
  }

  fs::testing::TempUnitRoot root_;
  DebugLines debug_;
};

// A string field's text as UTF-8, for readable test failures.
template <std::size_t N>
std::string Text(const char16_t (&field)[N]) {
  return fs::ToUtf8(FieldText(field));
}

}  // namespace framework_testing
