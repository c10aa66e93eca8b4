/*
 * Feeds layout sources, written as strings, through the stages a layout passes: splitting into
 * lines, parsing records and directives, then checking structure or image names. Parse runs the
 * first two, CheckedFaults adds the structure check, and LayoutImagesTest checks names against a
 * small catalogue. The stages share one FaultList, so a test sees what each of them found, and
 * most tests look for the line and a part of the message.
 */
#include "skin/generator/layout_source.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "skin/generator/layout_structure.h"
#include "skin/generator/tests/case_name.h"
#include "skin/generator/tests/fault_matchers.h"

namespace {

using skingen::FaultList;

// Empty when either splitting or parsing fails; the reasons are then in `faults`, which the caller
// owns and may already have filled.
std::optional<skingen::LayoutSource> Parse(const std::string& content, FaultList& faults) {
  auto lines = skingen::SplitSourceLines("layouts/Radio.txt", content, faults);
  if (!lines) return std::nullopt;
  return skingen::ParseLayoutSource("layouts/Radio.txt", *lines, faults);
}

// Parses and checks the structure; the faults of both.
FaultList CheckedFaults(const std::string& content) {
  FaultList faults;
  // Structure is checked only on a layout that parsed, so a row of the table below may be refused
  // by either stage.
  if (auto layout = Parse(content, faults)) skingen::CheckLayoutStructure(*layout, faults);
  return faults;
}

TEST(LayoutSourceTest, RecordsKeepTheirTextAndDirectivesAreRead) {
  FaultList faults;
  auto layout = Parse(
      "# Radio.inf\n"
      "uses Tuner Dynamic\n"
      "limit BUTTON1 26 section 1\n"
      "limit TEXT 20\n"
      "<START/>\n"
      "   <Type=ICON Name=radio_bg   Location=0,0/>   \n"
      "<END/>\n"
      "<FILEEND/>\n",
      faults);
  ASSERT_TRUE(layout.has_value()) << skingen_test::FaultText(faults);
  EXPECT_EQ(layout->outputName, "Radio.inf");
  EXPECT_EQ(layout->packs, (std::vector<std::string>{"Tuner", "Dynamic"}));
  // Lines count from 1 and comments count too, so the uses line after "# Radio.inf" is 2.
  EXPECT_EQ(layout->usesLine, 2);
  ASSERT_EQ(layout->limits.size(), 2u);
  EXPECT_EQ(layout->limits[0].section, 1);
  EXPECT_EQ(layout->limits[0].count, 26u);
  // A limit without "section" gets section 0, which stands for each section and not for the first.
  EXPECT_EQ(layout->limits[1].section, 0);
  ASSERT_EQ(layout->records.size(), 4u);
  // Spaces around the record are dropped, those inside it are kept, here the three before
  // Location.
  EXPECT_EQ(layout->records[1].text, "<Type=ICON Name=radio_bg   Location=0,0/>");
  EXPECT_EQ(layout->records[1].line, 6);
  // The same list goes on from parsing, so the check for no faults covers both stages.
  skingen::CheckLayoutStructure(*layout, faults);
  EXPECT_TRUE(faults.Empty()) << skingen_test::FaultText(faults);
}

// One layout that must be refused. `because` has to be specific enough to pick out the intended
// fault, since the first message that holds it decides the line.
struct BadLayout {
  const char* what;
  const char* content;
  int line;             // of the fault, 0 for the whole file
  const char* because;  // a part of its message
};

// Gives failed cases a readable parameter in GoogleTest's output.
void PrintTo(const BadLayout& row, std::ostream* out) { *out << row.what; }

class LayoutRefusedTest : public ::testing::TestWithParam<BadLayout> {};

TEST_P(LayoutRefusedTest, NamesTheLine) {
  FaultList faults = CheckedFaults(GetParam().content);
  // LineOfFault gives -1 when no message matches, so a row that expects 0, a fault of the whole
  // file, still fails if nothing is found. Further faults in the same layout are allowed.
  EXPECT_EQ(skingen_test::LineOfFault(faults, GetParam().because), GetParam().line) << skingen_test::FaultText(faults);
}

INSTANTIATE_TEST_SUITE_P(
    BadLayouts, LayoutRefusedTest,
    ::testing::Values(
        BadLayout{"bad record", "<START/>\n<Type=IMAGE Name=a;b/>\n<END/>\n<FILEEND/>\n", 2, "\";\""},
        BadLayout{"unknown directive", "use Tuner\n<START/>\n<END/>\n<FILEEND/>\n", 1, "neither a record"},
        BadLayout{"limit of an unknown type", "limit PICTURE 3\n<START/>\n<END/>\n<FILEEND/>\n", 1, "no record type"},
        BadLayout{"limit without a count", "limit IMAGE\n<START/>\n<END/>\n<FILEEND/>\n", 1, "TYPE COUNT"},
        BadLayout{"two uses lines", "uses a\nuses b\n<START/>\n<END/>\n<FILEEND/>\n", 2, "second uses"},
        BadLayout{"record before the first section", "<Type=IMAGE Name=a/>\n<START/>\n<END/>\n<FILEEND/>\n", 1,
                  "outside a section"},
        BadLayout{"record between sections", "<START/>\n<END/>\n<Type=IMAGE Name=a/>\n<FILEEND/>\n", 3,
                  "outside a section"},
        BadLayout{"START inside a section", "<START/>\n<Type=IMAGE Name=a/>\n<START/>\n<END/>\n<FILEEND/>\n", 3,
                  "begun at line 1"},
        BadLayout{"END without START", "<END/>\n<FILEEND/>\n", 1, "END without a START"},
        BadLayout{"FILEEND inside a section", "<START/>\n<FILEEND/>\n", 2, "its END is missing"},
        BadLayout{"record after FILEEND", "<START/>\n<END/>\n<FILEEND/>\n<START/>\n", 4, "after FILEEND"},
        BadLayout{"no FILEEND", "<START/>\n<END/>\n", 0, "<FILEEND/>"},
        BadLayout{"section without END at the end", "<START/>\n<Type=IMAGE Name=a/>\n", 1, "has no END"},
        BadLayout{"second run of a type",
                  "<START/>\n<Type=IMAGE Name=a/>\n<Type=ICON Name=b Location=0,0/>\n<Type=IMAGE Name=c/>\n"
                  "<END/>\n<FILEEND/>\n",
                  4, "the first begins at line 2"},
        BadLayout{"more records than the limit of every section",
                  "limit IMAGE 2\n<START/>\n<Type=IMAGE Name=a/>\n<Type=IMAGE Name=b/>\n<Type=IMAGE Name=c/>\n"
                  "<END/>\n<FILEEND/>\n",
                  5, "more than 2 Type=IMAGE"},
        BadLayout{"more records than the limit of section 2",
                  "limit ICON 1 section 2\n<START/>\n<Type=ICON Name=a Location=0,0/>\n"
                  "<Type=ICON Name=b Location=0,0/>\n<END/>\n<START/>\n<Type=ICON Name=c Location=0,0/>\n"
                  "<Type=ICON Name=d Location=0,0/>\n<END/>\n<FILEEND/>\n",
                  8, "section 2 holds more than 1"},
        BadLayout{"language record in a layout",
                  "<START/>\n<Type=LANGUAGE TextId=a TextFont=Tahoma Text=b/>\n<END/>\n<FILEEND/>\n", 2,
                  "language text source"}),
    skingen_test::NameByWhat());

// Section 2 holds two IMAGE records although the limit is 1, as that limit names section 1 alone;
// a new section also starts the count of runs afresh.
TEST(LayoutStructureTest, OneTypeInRunsOfDifferentSectionsIsFine) {
  FaultList faults = CheckedFaults(
      "limit IMAGE 1 section 1\n"
      "<START/>\n<Type=IMAGE Name=a/>\n<Type=ICON Name=b Location=0,0/>\n<END/>\n"
      "<START/>\n<Type=IMAGE Name=c/>\n<Type=IMAGE Name=d/>\n<END/>\n"
      "<FILEEND/>\n");
  EXPECT_TRUE(faults.Empty()) << skingen_test::FaultText(faults);
}

class LayoutImagesTest : public ::testing::Test {
 protected:
  // Leaves out the structure check, so the faults returned come from splitting, parsing or the
  // image names.
  FaultList CheckImages(const std::string& content) {
    FaultList faults;
    auto layout = Parse(content, faults);
    EXPECT_TRUE(layout.has_value()) << skingen_test::FaultText(faults);
    if (layout) skingen::CheckLayoutImages(*layout, catalogue_, faults);
    return faults;
  }
  // Pack names with the images each holds. The tests rely on clock being in Dynamic alone, and on
  // no pack being called Setting.
  skingen::ImageCatalogue catalogue_{{"Tuner", {"radio_bg", "btn_fm"}}, {"Dynamic", {"clock"}}};
};

// The two names of the FLAG come from different packs, so both used packs must be searched. The
// name @ is in neither and still gives no fault.
TEST_F(LayoutImagesTest, NamesOfEveryUsedPackAreFound) {
  FaultList faults = CheckImages(
      "uses Tuner Dynamic\n<START/>\n<Type=FLAG Name0=btn_fm Name1=clock Location=0,0/>\n"
      "<Type=ICON Name=@ Location=0,0/>\n<END/>\n<FILEEND/>\n");
  EXPECT_TRUE(faults.Empty()) << skingen_test::FaultText(faults);
}

// The catalogue does hold clock, but in Dynamic, which this layout does not use. Radio_BG differs
// from radio_bg in case alone and is refused too.
TEST_F(LayoutImagesTest, ANameOfNoUsedPackIsAFaultOfItsLine) {
  FaultList faults = CheckImages(
      "uses Tuner\n<START/>\n<Type=FLAG Name0=btn_fm Name1=clock Location=0,0/>\n"
      "<Type=ICON Name=Radio_BG Location=0,0/>\n<END/>\n<FILEEND/>\n");
  EXPECT_EQ(skingen_test::LineOfFault(faults, "\"clock\""), 3) << skingen_test::FaultText(faults);
  EXPECT_EQ(skingen_test::LineOfFault(faults, "\"Radio_BG\""), 4) << "names are matched as written";
}

// The comment above it puts the uses line at 2, so a fault reported for the file or its first line
// would fail here.
TEST_F(LayoutImagesTest, AnUnknownPackIsAFaultOfTheUsesLine) {
  FaultList faults = CheckImages("# x\nuses Setting\n<START/>\n<END/>\n<FILEEND/>\n");
  EXPECT_EQ(skingen_test::LineOfFault(faults, "Setting"), 2) << skingen_test::FaultText(faults);
}

// No pack holds "anything", so a check that ran without a uses line would report it.
TEST_F(LayoutImagesTest, ALayoutWithoutUsesIsNotChecked) {
  FaultList faults = CheckImages("<START/>\n<Type=IMAGE Name=anything/>\n<END/>\n<FILEEND/>\n");
  EXPECT_TRUE(faults.Empty());
}

}  // namespace
