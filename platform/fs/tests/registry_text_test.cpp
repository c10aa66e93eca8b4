/*
 * Checks the text form of the registry, in which FormatRegistryText writes a tree and
 * ParseRegistryText gives back a tree with a list of problems. One test sends awkward values
 * through both and compares the trees; others parse loosely written, damaged or very large text
 * and look at what was kept and which lines were named. Stored fuzz inputs are replayed at the
 * end.
 */
#include "platform/fs/registry_text.h"

#include <gtest/gtest.h>

#include "platform/fs/fuzz/registry_text_input.h"
#include "platform/fs/tests/kept_fuzz_inputs.h"
#include "platform/fs/utf.h"

namespace fs {
namespace {

// The path split into its names, the form in which CreateKey and FindKey take it.
const std::u16string kKey[] = {u"HARDWARE", u"DEVICEMAP", u"TOUCH"};

TEST(RegistryText, EveryValueSurvivesWritingAndReading) {
  RegistryTree tree = RegistryTree::Seeded();
  RegKey& touch = tree.CreateKey(kKey);
  std::vector<std::uint8_t> allBytes(256);
  for (size_t i = 0; i < allBytes.size(); ++i) allBytes[i] = static_cast<std::uint8_t>(i);
  // Picks data that plain text cannot carry as it stands: quotes, backslashes, line ends, control
  // characters, lone surrogates that have no UTF-8 form, an empty name, and both ends of the dword
  // range. The NUL is appended as a character because building a string from a literal would stop
  // at it.
  const std::pair<std::u16string, RegData> values[] = {
      {u"CalibrationData", std::u16string(u"1021,1002 520,510 1500,1492 514,1499 1517,521")},
      {u"quotes \"and\" \\slashes\\", std::u16string(u"line\nbreak\r\ttab \"q\" \\")},
      {u"controls", std::u16string(u"\x01\x1f\x7f") + char16_t(0) + u"after NUL"},
      {u"surrogates", std::u16string(u"pair \U0001F600 lone \xD800 and \xDC00")},
      {u"\u8bbe\u7f6e", std::u16string(u"\u4e2d\u6587 \u0416")},
      {u"", std::u16string()},
      {u"zero", std::uint32_t{0}},
      {u"max", std::uint32_t{0xFFFFFFFF}},
      {u"every byte", allBytes},
      {u"no bytes", std::vector<std::uint8_t>{}},
  };
  for (const auto& [name, data] : values) SetValue(touch, name, data);

  const ParsedRegistry parsed = ParseRegistryText(FormatRegistryText(tree));
  EXPECT_TRUE(parsed.problems.empty()) << parsed.problems.front();
  // Equal counts together with a successful lookup of each wanted entry rule out extra entries as
  // well as lost ones.
  ASSERT_EQ(parsed.tree.Keys().size(), tree.Keys().size());
  for (const auto& [folded, want] : tree.Keys()) {
    const RegKey* got = parsed.tree.FindKey(want.path);
    ASSERT_NE(got, nullptr) << ToUtf8(folded);
    // Lookups ignore case, so the spelling has to be compared separately.
    EXPECT_EQ(got->path, want.path);
    ASSERT_EQ(got->values.size(), want.values.size());
    for (const auto& [foldedName, value] : want.values) {
      const RegValue* read = FindValue(*got, value.name);
      ASSERT_NE(read, nullptr) << ToUtf8(value.name);
      EXPECT_EQ(read->name, value.name);
      EXPECT_EQ(read->data, value.data) << ToUtf8(value.name);
    }
  }
}

// Mixes what an editor may leave behind: both kinds of line end, a blank line, a comment, stray
// spaces and tabs, a leading and a doubled backslash in key paths, and a last line without an end.
TEST(RegistryText, ReadsAHandEditedFile) {
  const std::string text =
      "# edited by hand\r\n"
      "\r\n"
      "  [\\Ident]  \r\n"
      "\"Path\"=string \"604@@ARM\"\r\n"
      "\t\"Count\" = dword 42\r\n"
      "\"Mask\" = dword 0X2a\r\n"
      "\"Blob\" = binary 0102FF\n"
      "[HARDWARE\\\\DEVICEMAP\\TOUCH]";
  const ParsedRegistry parsed = ParseRegistryText(text);
  EXPECT_TRUE(parsed.problems.empty()) << parsed.problems.front();
  const std::u16string ident[] = {u"ident"};
  const RegKey* key = parsed.tree.FindKey(ident);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(FindValue(*key, u"path")->data, RegData(std::u16string(u"604@@ARM")));
  EXPECT_EQ(FindValue(*key, u"Count")->data, RegData(std::uint32_t{42}));
  // 0X2a is 2 * 16 + 10 = 42, the same number that Count gives in decimal.
  EXPECT_EQ(FindValue(*key, u"Mask")->data, RegData(std::uint32_t{42}));
  EXPECT_EQ(FindValue(*key, u"Blob")->data, RegData(std::vector<std::uint8_t>{1, 2, 0xFF}));
  EXPECT_NE(parsed.tree.FindKey(kKey), nullptr);
  const std::u16string parent[] = {u"hardware", u"devicemap"};
  EXPECT_NE(parsed.tree.FindKey(parent), nullptr);  // parents exist with their children
}

TEST(RegistryText, ADamagedLineIsLeftOutAndTheRestIsKept) {
  // The dword 0x100000000 is one past the largest 32-bit value, and the binary 012 has an odd
  // digit, half a byte.
  const std::string damaged[] = {
      "\"x\" = string \"unterminated",
      "\"x\" = string \"bad \\q escape\"",
      "\"x\" = string \"short \\u12\"",
      "\"x\" = qword 1",
      "\"x\" = dword 0x100000000",
      "\"x\" = dword -1",
      "\"x\" = dword",
      "\"x\" = binary 0g",
      "\"x\" = binary 012",
      "\"x\" string \"no equals\"",
      "\"x\" = string \"a\" trailing",
      "x = dword 1",
      "\"x\" = string \"\xc3\x28\"",  // not UTF-8
      std::string("\"x\" = string \"a") + '\0' + "b\"",
      "[Unclosed",
      "[]",
      "[A\x01Key]\n\"lost\" = dword 3",  // its values go with it
      [] {  // 300 levels: a path longer than 255 units
        // Each name is a single unit, so only the length of the whole path, about 600 units, can
        // be at fault.
        std::string deep = "[";
        for (int level = 0; level < 300; ++level) deep += "a\\";
        return deep + "]\n\"lost\" = dword 3";
      }(),
  };
  for (const std::string& line : damaged) {
    // Sets the damage between a sound value in K and a sound key L, so a loss in either direction
    // shows.
    const std::string text = "[K]\n\"good\" = dword 1\n" + line + "\n[L]\n\"after\" = dword 2\n";
    const ParsedRegistry parsed = ParseRegistryText(text);
    // One problem even where a bad heading has a value under it: that value is dropped without a
    // report of its own.
    EXPECT_EQ(parsed.problems.size(), 1u) << line;
    const std::u16string k[] = {u"K"}, l[] = {u"L"};
    ASSERT_NE(parsed.tree.FindKey(k), nullptr) << line;
    ASSERT_NE(parsed.tree.FindKey(l), nullptr) << line;
    EXPECT_NE(FindValue(*parsed.tree.FindKey(k), u"good"), nullptr) << line;
    EXPECT_EQ(FindValue(*parsed.tree.FindKey(k), u"x"), nullptr) << line;
    EXPECT_NE(FindValue(*parsed.tree.FindKey(l), u"after"), nullptr) << line;
    EXPECT_EQ(parsed.tree.Keys().size(), 2u) << line;
  }
}

TEST(RegistryText, NamesTheLineOfEachProblem) {
  const ParsedRegistry parsed = ParseRegistryText("\"orphan\" = dword 1\n[K]\n\"a\" = dword 1\n\"A\" = dword 2\n");
  ASSERT_EQ(parsed.problems.size(), 2u);
  // A search with rfind from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(parsed.problems[0].rfind("line 1:", 0), 0u) << parsed.problems[0];
  EXPECT_EQ(parsed.problems[1].rfind("line 4:", 0), 0u) << parsed.problems[1];
  const std::u16string k[] = {u"K"};
  EXPECT_EQ(FindValue(*parsed.tree.FindKey(k), u"a")->data, RegData(std::uint32_t{2}));  // the later one counts
}

TEST(RegistryText, AFileOfManyKeysAndValuesReadsInOnePass) {
  // A damaged file may hold a great many keys and values; reading one must not slow with each read.
  std::string text;
  constexpr int kKeys = 20000;
  // Many keys come first, then many values in one key. A linear search for each line would take
  // quadratic time in either part.
  for (int i = 0; i < kKeys; ++i) {
    text += "[Key" + std::to_string(i) + "]\n\"v\" = dword " + std::to_string(i) + "\n";
  }
  for (int i = 0; i < kKeys; ++i) text += "\"Value" + std::to_string(i) + "\" = dword 1\n";  // all in the last key
  const ParsedRegistry parsed = ParseRegistryText(text);
  EXPECT_TRUE(parsed.problems.empty());
  EXPECT_EQ(parsed.tree.Keys().size(), static_cast<size_t>(kKeys));
  const std::u16string last[] = {u"KEY" + ToUtf16(std::to_string(kKeys - 1))};
  ASSERT_NE(parsed.tree.FindKey(last), nullptr);
  // The one extra is "v", written directly under the last key's heading.
  EXPECT_EQ(parsed.tree.FindKey(last)->values.size(), static_cast<size_t>(kKeys) + 1);
}

TEST(RegistryText, TheKeptFuzzInputsReadAndWriteBackTheSame) {
  testing::ReplayKeptFuzzInputs("platform/fs", "registry_text", ReadRegistryTextInput);
}

}  // namespace
}  // namespace fs
