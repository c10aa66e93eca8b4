// The geometry rules: a record that with the programs' fixed offsets draws off the screen, into its
// neighbour, with an image of the wrong size or at another pitch than its touch rows stops the build
// with its line and the screen; the sample skin keeps every rule.
#include "skin/generator/layout_geometry.h"

#include <gtest/gtest.h>

#include <string>

#include "skin/generator/tests/fault_matchers.h"

namespace {

using skingen::FaultList;
using skingen::GeometryCheck;
using skingen::GeometryRule;
using skingen::RecordType;
using skingen_test::FaultText;
using skingen_test::LineOfFault;

constexpr RecordType T = RecordType::Text, I = RecordType::Icon, B = RecordType::Button1, F = RecordType::Flash;

// One rule of each kind, as the sample's table writes them.
constexpr GeometryRule kRules[] = {
    {"Screen", 1, {T, 1}, GeometryCheck::OnScreen, 386, -6, 586, 48, false, {I, 1}, "rows, the value box"},
    {"Screen", 1, {F, 0}, GeometryCheck::OnScreen, 120, 0, 120, 0, true, {}, "knob, its right half"},
    {"Screen", 1, {F, 0}, GeometryCheck::SizeIs, 122, 242, 0, 0, false, {}, "knob, its marks"},
    {"Screen", 1, {T, 0}, GeometryCheck::RowPitch, 0, 0, 0, 0, false, {}, "list, the texts' pitch"},
};

const skingen::ImageSizes kSizes = {
    {"track", {12, 340}}, {"half", {122, 242}}, {"whole", {242, 242}}, {"row", {500, 74}},
};

// A layout "Screen" of one section: a list pitch TEXT, a row TEXT at `rowX`, the scroll track at
// x 782, a knob FLASH at `knobX` drawing `knobImage`, and touch rows `touchPitch` apart.
std::string Layout(int rowX, int knobX, const std::string& knobImage, int textPitch, int touchPitch) {
  return "<START/>\n"
         "<Type=TEXT TextId=Style Location=0," + std::to_string(textPitch) +
         " TextColor0=255,255,255 TextColor1=255,255,255 FontSize=26 Weight=400/>\n"
         "<Type=TEXT TextId=Style Location=" + std::to_string(rowX) +
         ",106 TextColor0=255,255,255 TextColor1=255,255,255 FontSize=26 Weight=400/>\n"
         "<Type=ICON Name=@ Location=0,0/>\n"
         "<Type=ICON Name=track Location=782,100/>\n"
         "<Type=BUTTON1 Name=row Location=100,86/>\n"
         "<Type=BUTTON1 Name=row Location=100," + std::to_string(86 + touchPitch) + "/>\n"
         "<Type=FLASH Name0=" + knobImage + " Name1=" + knobImage + " Name2=@ Name3=@ Name4=@ Name5=@ Location=" +
         std::to_string(knobX) + ",89/>\n"
         "<END/>\n"
         "<FILEEND/>\n";
}

FaultList Checked(const std::string& content) {
  FaultList faults;
  auto lines = skingen::SplitSourceLines("layouts/Screen.txt", content, faults);
  EXPECT_TRUE(lines) << FaultText(faults);
  auto layout = skingen::ParseLayoutSource("layouts/Screen.txt", *lines, faults);
  EXPECT_TRUE(layout) << FaultText(faults);
  if (layout) skingen::CheckLayoutGeometry(*layout, kSizes, kRules, faults);
  return faults;
}

TEST(LayoutGeometry, ALayoutThatKeepsEveryRulePasses) {
  const FaultList faults = Checked(Layout(150, 534, "half", 80, 80));
  EXPECT_TRUE(faults.Empty()) << FaultText(faults);
}

TEST(LayoutGeometry, EachBrokenRuleNamesItsLineAndItsScreen) {
  struct Case {
    const char* what;
    std::string layout;
    std::string fault;
    int line;
  } cases[] = {
      {"a value box past the right edge", Layout(280, 534, "half", 80, 80),
       "rows, the value box: section 1 TEXT 1 draws {666, 100, 866, 154}, off the 800 x 480 screen", 3},
      {"a value box under the scroll track", Layout(200, 534, "half", 80, 80),
       "rows, the value box: section 1 TEXT 1 draws {586, 100, 786, 154}, into ICON 1 at x 782", 3},
      {"a knob half past the right edge", Layout(150, 600, "half", 80, 80),
       "knob, its right half: section 1 FLASH 0 draws {720, 89, 842, 331}, off the 800 x 480 screen", 8},
      {"a knob image of the wrong size", Layout(150, 400, "whole", 80, 80),
       "knob, its marks: section 1 FLASH 0 image whole is 242 x 242; it must be 122 x 242", 8},
      {"texts at another pitch than the touch rows", Layout(150, 534, "half", 76, 80),
       "list, the texts' pitch: section 1 TEXT 0 gives a pitch of 76 where the touch rows (BUTTON1 0, line 6) are 80 apart",
       2},
      {"touch rows at another pitch than the texts", Layout(150, 534, "half", 80, 76),
       "list, the texts' pitch: section 1 TEXT 0 gives a pitch of 80 where the touch rows (BUTTON1 0, line 6) are 76 apart",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FaultList faults = Checked(c.layout);
    ASSERT_EQ(faults.Count(), 1u) << FaultText(faults);
    EXPECT_EQ(faults.All()[0].message, c.fault);
    EXPECT_EQ(LineOfFault(faults, c.fault), c.line);
  }
}

TEST(LayoutGeometry, ARuleWhoseRecordIsMissingIsAFault) {
  const FaultList faults = Checked("<START/>\n<END/>\n<FILEEND/>\n");
  EXPECT_EQ(faults.Count(), std::size(kRules)) << FaultText(faults);
  EXPECT_NE(LineOfFault(faults, "knob, its marks: section 1 FLASH 0 is missing"), -1);
}

}  // namespace
