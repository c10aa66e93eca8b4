/*
 * Checks ReadTextSet against small folders written to disk: one good set whose parsed fields are
 * compared, and a table of broken sets that must be refused. A case writes Radio/set.txt and its
 * language files into a temporary folder, runs the reader, then looks at the returned set or at
 * the collected faults. A refusal passes only when one fault has the expected file, line and
 * reason, so a set refused for some other cause still fails the test.
 */
#include "skin/generator/text_set.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "skin/generator/tests/case_name.h"
#include "skin/generator/tests/fault_matchers.h"
#include "skin/generator/tests/temp_folder.h"

namespace {

using skingen::FaultList;
using skingen::ReadTextSet;

class TextSetTest : public ::testing::Test {
 protected:
  void WriteSet(const std::string& content) { folder_.Write("Radio/set.txt", content); }
  void WriteTexts(const std::string& stem, const std::string& entries) {
    folder_.Write("Radio/" + stem + ".txt", "font Tahoma\n" + entries);
  }
  std::optional<skingen::TextSet> Read() { return ReadTextSet(folder_ / "Radio", faults_); }

  skingen_test::TempFolder folder_;
  FaultList faults_;
};

TEST_F(TextSetTest, AFileSharedByTwoIndexesIsReadOnce) {
  WriteSet(
      "capacity 144\nlanguage 0 English RadioTxtEN\nlanguage 5 Russian RadioTxtRus\n"
      "language 7 Arabic RadioTxtEN\n");
  WriteTexts("RadioTxtEN", "FM FM\nAM AM\n");
  WriteTexts("RadioTxtRus", "FM УКВ\nAM СВ\n");
  auto set = Read();
  ASSERT_TRUE(set.has_value()) << skingen_test::FaultText(faults_);
  EXPECT_EQ(set->capacity, 144u);
  // Three language lines give two files: index 7 names RadioTxtEN again, which adds a language but
  // no third file. The files keep the order in which set.txt first names them.
  ASSERT_EQ(set->languages.size(), 3u);
  EXPECT_EQ(set->languages[2].stem, "RadioTxtEN");
  ASSERT_EQ(set->files.size(), 2u);
  EXPECT_EQ(set->files[0].stem, "RadioTxtEN");
  EXPECT_EQ(set->files[1].stem, "RadioTxtRus");
}

struct BadSet {
  const char* what;
  const char* set;
  const char* english;  // RadioTxtEN.txt's entries
  const char* russian;  // RadioTxtRus.txt's entries; null for no file
  const char* file;     // the file of the fault: "set", "EN" or "Rus"
  // 0 when the fault concerns the file as a whole, such as a set.txt without a capacity line.
  int line;
  const char* because;
};

// GoogleTest prints a parameter through this overload; without it a failing row would show as raw
// bytes.
void PrintTo(const BadSet& row, std::ostream* out) { *out << row.what; }

class TextSetRefusedTest : public ::testing::TestWithParam<BadSet> {};

TEST_P(TextSetRefusedTest, NamesTheFileAndLine) {
  skingen_test::TempFolder folder;
  const BadSet& bad = GetParam();
  folder.Write("Radio/set.txt", bad.set);
  folder.Write("Radio/RadioTxtEN.txt", std::string("font Tahoma\n") + bad.english);
  if (bad.russian != nullptr) folder.Write("Radio/RadioTxtRus.txt", std::string("font Tahoma\n") + bad.russian);
  FaultList faults;
  EXPECT_FALSE(ReadTextSet(folder / "Radio", faults).has_value());
  const std::string file = std::string(bad.file) == "set" ? "set.txt" : "RadioTxt" + std::string(bad.file) + ".txt";
  bool found = false;
  // Other faults may stand beside the expected one; a single match is enough. The file is compared
  // by its ending because the fault holds the whole path, temporary folder included.
  for (const auto& fault : faults.All())
    if (fault.place.file.ends_with(file) && fault.place.line == bad.line &&
        fault.message.find(bad.because) != std::string::npos)
      found = true;
  EXPECT_TRUE(found) << "expected " << file << ":" << bad.line << " " << bad.because << "\n"
                     << skingen_test::FaultText(faults);
}

constexpr const char* kTwoLanguages = "capacity 4\nlanguage 0 English RadioTxtEN\nlanguage 5 Russian RadioTxtRus\n";

INSTANTIATE_TEST_SUITE_P(
    BadSets, TextSetRefusedTest,
    ::testing::Values(
        BadSet{"listed file missing", kTwoLanguages, "FM FM\n", nullptr, "set", 3, "RadioTxtRus.txt of Russian"},
        BadSet{"file not listed", "capacity 4\nlanguage 0 English RadioTxtEN\n", "FM FM\n", "FM УКВ\n", "Rus", 0,
               "no language line"},
        BadSet{"ids in another order", kTwoLanguages, "FM FM\nAM AM\n", "AM СВ\nFM УКВ\n", "Rus", 2,
               "entry 0 is AM here but FM"},
        BadSet{"fewer entries than the first language", kTwoLanguages, "FM FM\nAM AM\n", "FM УКВ\n", "Rus", 0,
               "holds 1 entries"},
        BadSet{"more entries than the program keeps", "capacity 1\nlanguage 0 English RadioTxtEN\n", "FM FM\nAM AM\n",
               nullptr, "EN", 3, "more entries than the program keeps (1)"},
        BadSet{"index twice", "capacity 4\nlanguage 0 English RadioTxtEN\nlanguage 0 Russian RadioTxtRus\n", "FM FM\n",
               "FM УКВ\n", "set", 3, "index 0 again"},
        BadSet{"no capacity", "language 0 English RadioTxtEN\n", "FM FM\n", nullptr, "set", 0, "no capacity"},
        BadSet{"language line without its file", "capacity 4\nlanguage 0 English\n", "FM FM\n", nullptr, "set", 2,
               "INDEX NAME FILE"},
        BadSet{"a bad entry of a language", kTwoLanguages, "FM FM\n", "FM У;КВ\n", "Rus", 2, "\";\""}),
    skingen_test::NameByWhat());

}  // namespace
