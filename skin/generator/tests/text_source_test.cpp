/*
 * Checks how the text of a language source turns into LANGUAGE records, and which lines are
 * refused. The sources are strings passed through SplitSourceLines and ParseTextSource in turn, so
 * no file is needed. Good sources are compared record by record; bad ones must give no result and
 * a fault at the expected line. The last test makes sure that parsing goes on after a bad line, so
 * that one run reports them all.
 */
#include "skin/generator/text_source.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "skin/generator/tests/case_name.h"
#include "skin/generator/tests/fault_matchers.h"

namespace {

using skingen::FaultList;
using skingen::ParseTextSource;
using skingen::SplitSourceLines;

// A fault in either step gives nullopt, so a test need not know whether the splitting or the
// parsing refused the content. The name passed here is also where the expected stem comes from.
std::optional<skingen::TextSource> Parse(const std::string& content, FaultList& faults) {
  auto lines = SplitSourceLines("Setting_homeTxtEN.txt", content, faults);
  if (!lines) return std::nullopt;
  return ParseTextSource("Setting_homeTxtEN.txt", *lines, faults);
}

TEST(TextSourceTest, EntriesBecomeLanguageRecordsWithUnderscoresForSpaces) {
  FaultList faults;
  auto source = Parse(
      "# Setting in English\n"
      "font Tahoma\n"
      "MainMenu   Main menu  \n"
      "\n"
      "Blank      @\n"
      "font Arial\n"
      "Radio      Радио\n",
      faults);
  ASSERT_TRUE(source.has_value()) << skingen_test::FaultText(faults);
  EXPECT_EQ(source->stem, "Setting_homeTxtEN");
  ASSERT_EQ(source->entries.size(), 3u);
  EXPECT_EQ(source->entries[0].record, "<Type=LANGUAGE TextId=MainMenu TextFont=Tahoma Text=Main_menu/>");
  EXPECT_EQ(source->entries[0].line, 3);
  EXPECT_EQ(source->entries[1].record, "<Type=LANGUAGE TextId=Blank TextFont=Tahoma Text=@/>");
  EXPECT_EQ(source->entries[2].record, "<Type=LANGUAGE TextId=Radio TextFont=Arial Text=Радио/>");
  EXPECT_EQ(skingen::LanguageFileLines(*source),
            (std::vector<std::string>{"<START/>", source->entries[0].record, source->entries[1].record,
                                      source->entries[2].record, "<END/>"}));
}

TEST(TextSourceTest, WindowsLineEndsAndAByteOrderMarkAreRead) {
  FaultList faults;
  // The byte order mark is a literal of its own because a hex escape takes as many hex digits as
  // follow it: joined to "font", the "f" would become part of the last escape.
  auto source = Parse(
      "\xEF\xBB\xBF"
      "font Tahoma\r\nRadio Radio\r\n",
      faults);
  ASSERT_TRUE(source.has_value()) << skingen_test::FaultText(faults);
  ASSERT_EQ(source->entries.size(), 1u);
  EXPECT_EQ(source->entries[0].record, "<Type=LANGUAGE TextId=Radio TextFont=Tahoma Text=Radio/>");
}

struct BadText {
  const char* what;
  // A std::string rather than a pointer, since some rows build their content at run time with
  // repeated characters.
  std::string content;
  int line;             // of the fault
  const char* because;  // a part of its message
};

void PrintTo(const BadText& row, std::ostream* out) { *out << row.what; }

class TextSourceRefusedTest : public ::testing::TestWithParam<BadText> {};

TEST_P(TextSourceRefusedTest, NamesTheLine) {
  FaultList faults;
  EXPECT_FALSE(Parse(GetParam().content, faults).has_value());
  EXPECT_EQ(skingen_test::LineOfFault(faults, GetParam().because), GetParam().line) << skingen_test::FaultText(faults);
}

// The long text has 210 characters, but the limit of 255 applies to the whole record: 48 units up
// to "Text=", 210 of text and 2 for "/>" make 260. In the last row 0xC3 opens a two-byte sequence
// and 0x28 cannot continue it.
INSTANTIATE_TEST_SUITE_P(
    BadSources, TextSourceRefusedTest,
    ::testing::Values(BadText{"semicolon", "font Tahoma\nRadio Radio\nHint Stop; go\n", 3, "\";\""},
                      BadText{"comment opener", "font Tahoma\n\nHint <!-- x\n", 3, "\"<!\""},
                      BadText{"underscore that would show as a space", "font Tahoma\nHint a_b\n", 2, "\"_\""},
                      BadText{"record over 255 units", "font Tahoma\nLong " + std::string(210, 'x') + "\n", 2,
                              "UTF-16 units"},
                      BadText{"id over 31 units", "font Tahoma\n" + std::string(32, 'i') + " text\n", 2, "at most 31"},
                      BadText{"font over 31 units", "font " + std::string(32, 'f') + "\n", 1, "at most 31"},
                      BadText{"id without text", "font Tahoma\nRadio\n", 2, "no text"},
                      BadText{"entry before any font", "Radio Radio\n", 1, "no font"},
                      BadText{"id twice", "font Tahoma\nRadio Radio\nRadio FM\n", 3, "again (first at line 2)"},
                      BadText{"tab inside the text", "font Tahoma\nHint a\tb\n", 2, "tab"},
                      BadText{"not UTF-8", "font Tahoma\nHint \xC3\x28\n", 2, "not UTF-8"}),
    skingen_test::NameByWhat());

TEST(TextSourceTest, EveryBadLineIsListed) {
  FaultList faults;
  EXPECT_FALSE(Parse("font Tahoma\nA a;\nB b\nC c<!\n", faults).has_value());
  EXPECT_EQ(faults.Count(), 2u) << skingen_test::FaultText(faults);
}

}  // namespace
