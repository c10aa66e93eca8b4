/*
 * Feeds pack sources held in string literals through the line splitter and then the pack parser,
 * and checks either the pack that comes out or the faults collected on the way. Parse joins the
 * two steps for all the tests here and gives no value when either step refuses. The first three
 * tests check values, order and line numbers of accepted sources. The BadPack table drives
 * PackRefusedTest, where a row pairs one refused source with the line its fault must carry and a
 * part of the fault's message.
 */
#include "skin/generator/pack_source.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "skin/generator/tests/case_name.h"
#include "skin/generator/tests/fault_matchers.h"

namespace {

using skingen::FaultList;

// Both steps add to the caller's fault list, so a test can still print or search the reasons after
// a refusal. The path is just a label here: the content comes from the string, not from a file.
std::optional<skingen::PackSource> Parse(const std::string& content, FaultList& faults) {
  auto lines = skingen::SplitSourceLines("images/Setting.txt", content, faults);
  if (!lines) return std::nullopt;
  return skingen::ParsePackSource("images/Setting.txt", *lines, faults);
}

TEST(PackSourceTest, ReadsThePackItsColoursAndItsImages) {
  FaultList faults;
  auto pack = Parse(
      "pak Setting_Red.pak\n"
      "region 8388608\n"
      "dat Red Setting_Red.dat accent=#d03030 glow=#ff000080\n"
      "dat amber Setting_amber.dat accent=#f0a020 glow=#ffa00080\n"
      "# the dock\n"
      "image btn_radio kind=button size=128,128\n"
      "  glyph=e03e label=\"SD card\"\n"
      "\tfill=accent/40\n"
      "image bg_home kind=backdrop size=800,480 top=#101010 bottom=#000000\n",
      faults);
  ASSERT_TRUE(pack.has_value()) << skingen_test::FaultText(faults);
  // Setting is the stem of the path that Parse passes; the pak line itself says Setting_Red.pak.
  EXPECT_EQ(pack->name, "Setting");
  EXPECT_EQ(pack->pakFile, "Setting_Red.pak");
  EXPECT_FALSE(pack->raw);
  EXPECT_EQ(pack->region, 8388608u);
  ASSERT_EQ(pack->colours.size(), 2u);
  EXPECT_EQ(pack->colours[1].word, "amber");
  EXPECT_EQ(pack->colours[1].datFile, "Setting_amber.dat");
  // The glow #ff000080 has four bytes: ff becomes 1, the two 00 become 0, and the last, hex 80, is
  // 128 and is kept as 128/255, about 0.502.
  EXPECT_EQ(pack->colours[0].colours.at("glow"), (skingen::Colour{1, 0, 0, 128 / 255.0}));
  ASSERT_EQ(pack->images.size(), 2u);
  const auto& button = pack->images[0];
  EXPECT_EQ(button.name, "btn_radio");
  EXPECT_EQ(button.line, 6);
  EXPECT_EQ(button.values.at("label").text, "SD card");
  EXPECT_EQ(button.values.at("label").line, 7);
  EXPECT_EQ(button.values.at("fill").text, "accent/40");
  EXPECT_EQ(button.values.at("fill").line, 8);
  // The four are kind, size, top and bottom. The name is not among the values, and nothing from
  // the image above carries over.
  EXPECT_EQ(pack->images[1].values.size(), 4u);
}

TEST(PackSourceTest, RawPackOfOneColour) {
  FaultList faults;
  auto pack = Parse("pak bg.pak\nraw\ndat default bg.dat\nimage bg_a kind=backdrop\n", faults);
  ASSERT_TRUE(pack.has_value()) << skingen_test::FaultText(faults);
  EXPECT_TRUE(pack->raw);
  // Without a region line the region stays 0, and a dat line without key=value words gives an
  // empty colour map rather than a fault.
  EXPECT_EQ(pack->region, 0u);
  EXPECT_TRUE(pack->colours[0].colours.empty());
}

TEST(PackSourceTest, ASeriesIsItsCountOfNumberedImagesOfOneRule) {
  FaultList faults;
  auto pack = Parse(
      "pak 2600_Demo.pak\n"
      "pictures\n"
      "dat Demo 2600_Demo.dat\n"
      "series Demo_pic 12 kind=numbered_card size=800,480\n"
      "  colour=#000000\n"
      "image Demo_button kind=panel size=114,56\n",
      faults);
  ASSERT_TRUE(pack.has_value()) << skingen_test::FaultText(faults);
  EXPECT_TRUE(pack->pictures);
  // Twelve cards from the series and the single image after it.
  ASSERT_EQ(pack->images.size(), 13u);
  for (int n = 0; n < 12; ++n) {
    const auto& image = pack->images[static_cast<std::size_t>(n)];
    // The padding follows the highest number, which is 11: n = 9 gives Demo_pic09 and n = 10 gives
    // Demo_pic10. The number value checked next is not padded, so card 9 has "9".
    EXPECT_EQ(image.name, (n < 10 ? "Demo_pic0" : "Demo_pic") + std::to_string(n)) << "two digits: the last is 11";
    EXPECT_EQ(image.values.at("number").text, std::to_string(n));
    EXPECT_EQ(image.values.at("kind").text, "numbered_card");
    EXPECT_EQ(image.values.at("colour").text, "#000000") << "the indented line goes on with every card";
    EXPECT_EQ(image.line, 4);
  }
  EXPECT_FALSE(pack->images[12].values.contains("colour"));
}

// A `line` of 0 is expected where the fault concerns the pack as a whole, such as a missing pak
// line or a picture pack with two dat lines.
struct BadPack {
  const char* what;
  const char* content;
  int line;
  const char* because;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's label instead of the raw
// bytes of the struct.
void PrintTo(const BadPack& row, std::ostream* out) { *out << row.what; }

class PackRefusedTest : public ::testing::TestWithParam<BadPack> {};

TEST_P(PackRefusedTest, NamesTheLine) {
  FaultList faults;
  EXPECT_FALSE(Parse(GetParam().content, faults).has_value());
  EXPECT_EQ(skingen_test::LineOfFault(faults, GetParam().because), GetParam().line) << skingen_test::FaultText(faults);
}

INSTANTIATE_TEST_SUITE_P(
    BadPacks, PackRefusedTest,
    ::testing::Values(
        BadPack{"no pak", "dat Red p_Red.dat\nimage a kind=panel\n", 0, "no pak"},
        BadPack{"no dat", "pak p.pak\nimage a kind=panel\n", 0, "no dat"},
        BadPack{"no image", "pak p.pak\ndat Red p_Red.dat\n", 0, "no image"},
        BadPack{"pak without its extension", "pak p\ndat Red p_Red.dat\nimage a\n", 1, "does not end with .pak"},
        BadPack{"second pak", "pak p.pak\npak q.pak\ndat Red p_Red.dat\nimage a\n", 2, "second pak"},
        BadPack{"colours that differ between dat lines",
                "pak p.pak\ndat Red p_Red.dat accent=#ff0000\ndat Blue p_Blue.dat glow=#0000ff\nimage a\n", 3,
                "names other colours"},
        BadPack{"colour word twice", "pak p.pak\ndat Red p_Red.dat\ndat red p_red2.dat\nimage a\n", 3,
                "colour red again"},
        BadPack{"bad colour on a dat line", "pak p.pak\ndat Red p_Red.dat accent=#ff00\nimage a\n", 2, "not #rrggbb"},
        BadPack{"image names that differ in case only",
                "pak p.pak\ndat Red p_Red.dat\nimage Btn_Radio\nimage btn_radio\n", 4, "again (line 3)"},
        BadPack{"image name over 31 units", "pak p.pak\ndat Red p_Red.dat\nimage abcdefghijklmnopqrstuvwxyz012345\n", 3,
                "at most 31"},
        BadPack{"indented line before any image", "pak p.pak\n  kind=panel\ndat Red p_Red.dat\nimage a\n", 2,
                "no image line is above"},
        BadPack{"value twice", "pak p.pak\ndat Red p_Red.dat\nimage a kind=panel\n  kind=icon\n", 4, "kind twice"},
        BadPack{"word without a value", "pak p.pak\ndat Red p_Red.dat\nimage a kind=panel big\n", 3,
                "expected key=value"},
        BadPack{"unclosed quote", "pak p.pak\ndat Red p_Red.dat\nimage a label=\"SD card\n", 3, "closing quote"},
        BadPack{"unknown line", "pak p.pak\ndat Red p_Red.dat\npicture a\n", 3, "neither pak"},
        BadPack{"series without a count", "pak p.pak\ndat Red p_Red.dat\nseries card kind=numbered_card\n", 3,
                "series takes"},
        BadPack{"series of none", "pak p.pak\ndat Red p_Red.dat\nseries card 0\n", 3, "series takes"},
        BadPack{"series over an image", "pak p.pak\ndat Red p_Red.dat\nimage card3\nseries card 5\n", 4,
                "again (line 3)"},
        BadPack{"series setting its own numbers", "pak p.pak\ndat Red p_Red.dat\nseries card 2 number=4\n", 3,
                "number twice"},
        BadPack{"picture pack of two colours",
                "pak p.pak\npictures\ndat Red p_Red.dat\ndat Blue p_Blue.dat\nimage a\n", 0, "one dat line"},
        BadPack{"raw picture pack", "pak p.pak\npictures\nraw\ndat Red p_Red.dat\nimage a\n", 0, "always compressed"},
        BadPack{"region of letters", "pak p.pak\nregion lots\ndat Red p_Red.dat\nimage a\n", 2, "region takes"}),
    skingen_test::NameByWhat());

}  // namespace
