/*
 * Paints small images from one-line descriptions and probes single pixels or counts of pixels, so
 * no reference pictures are needed. Pack wraps a description in a two-colour pack source and runs
 * it through the real parser; Paint then draws its one image in a chosen colour. The refusal cases
 * at the end reuse Pack but call PaintImage and CheckImage themselves, as they expect faults where
 * Paint would fail the test. Probe positions follow from the sizes in the description, so changing
 * a size means working them out again.
 */
#include "skin/generator/image_painter.h"
#include "skin/generator/numbered_card_colour.h"
#include "platform/pixbase/rgb565.h"

#include <gtest/gtest.h>

#include <set>

#include <ostream>
#include <string>

#include "skin/generator/tests/case_name.h"
#include "skin/generator/tests/fault_matchers.h"
#include "skin/generator/tests/temp_folder.h"

namespace {

using skingen::FaultList;
using skingen::Picture;

// A pack of two colours (accent red and blue) holding the one image described by `values`.
class ImagePainterTest : public ::testing::Test {
 protected:
  const skingen::PackSource& Pack(const std::string& values) {
    FaultList faults;
    const std::string content =
        "pak demo.pak\n"
        "dat Red demo_Red.dat accent=#ff0000\n"
        "dat Blue demo_Blue.dat accent=#0000ff\n"
        "image sample " +
        values + "\n";
    auto lines = skingen::SplitSourceLines("images/demo.txt", content, faults);
    auto pack = skingen::ParsePackSource("images/demo.txt", *lines, faults);
    EXPECT_TRUE(pack.has_value()) << skingen_test::FaultText(faults);
    pack_ = std::move(*pack);
    return pack_;
  }

  // The image in colour `colour` (0 red, 1 blue); fails the test when it does not draw.
  Picture Paint(const std::string& values, size_t colour = 0) {
    const auto& pack = Pack(values);
    auto picture = skingen::PaintImage(pack, pack.images[0], pack.colours[colour], faults_);
    EXPECT_TRUE(picture.has_value()) << skingen_test::FaultText(faults_);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed painting is
    // recorded above and a 1 by 1 picture is returned in place of reading an empty optional.
    return picture ? std::move(*picture) : Picture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
  }

  // A member, so that the pack outlives Pack() and the references it hands out stay valid while
  // PaintImage runs.
  skingen::PackSource pack_;
  FaultList faults_;
};

// Counts by alpha alone, whatever the colour; a pixel at half opacity (128) or less does not
// count. The right and bottom edges are exclusive, so 0,0,64,4 covers rows 0 to 3.
int InkedPixels(const Picture& picture, int left, int top, int right, int bottom) {
  int inked = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (picture.At(x, y).a > 128) ++inked;
  return inked;
}

TEST_F(ImagePainterTest, BackdropFillsTheScreenOpaqueFromTopToBottomColour) {
  Picture picture = Paint("kind=backdrop size=800,480 top=#204060 bottom=#000000 dither=no");
  ASSERT_EQ(picture.Width(), 800);
  ASSERT_EQ(picture.Height(), 480);
  // A sample of the pixels is enough for opacity; the last row sampled is 476, and row 479 is read
  // for its colour below.
  for (int y = 0; y < 480; y += 7)
    for (int x = 0; x < 800; x += 13) ASSERT_EQ(picture.At(x, y).a, 255) << x << "," << y;
  const auto top = picture.At(400, 0);
  const auto bottom = picture.At(400, 479);
  // Blue falls by 96 over 480 rows, about 0.2 a row, so the first and last rows lie within one
  // step of the end colours even after rounding.
  EXPECT_NEAR(top.r, 0x20, 1);
  EXPECT_NEAR(top.b, 0x60, 1);
  EXPECT_LE(bottom.b, 1);
}

TEST_F(ImagePainterTest, BackdropDitherKeepsTheAverageTheScreenShows) {
  // A flat colour whose channels fall between two of the screen's steps: 0x13 red shows as 0x10
  // everywhere without dither; with it, the 565 colours of a 4 by 4 square average back to 0x13.
  Picture flat = Paint("kind=backdrop size=16,16 top=#132a53 bottom=#132a53 dither=no");
  // The picture holds 8-bit channels and is not yet reduced to 565, so without dither the colour
  // comes back exactly.
  EXPECT_EQ(flat.At(5, 5), (Picture::Pixel{0x13, 0x2a, 0x53, 255}));
  Picture dithered = Paint("kind=backdrop size=16,16 top=#132a53 bottom=#132a53");
  double red = 0;
  double green = 0;
  double blue = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const auto p = dithered.At(x, y);
      // The masks keep the 5, 6 and 5 bits that a 565 screen shows. Red 0x13 is 19, between the
      // steps 16 and 24: six of the 16 pixels at 24 and ten at 16 average 16 + 8 * 6 / 16 = 19.
      // One pixel more or less at the higher step moves the red average by 0.5, so the tolerance
      // of 1.0 allows two.
      red += p.r & 0xF8;
      green += p.g & 0xFC;
      blue += p.b & 0xF8;
    }
  EXPECT_NEAR(red / 16, 0x13, 1.0);
  EXPECT_NEAR(green / 16, 0x2a, 1.0);
  EXPECT_NEAR(blue / 16, 0x53, 1.0);
}

TEST_F(ImagePainterTest, EveryPatternDrawsOverTheGradient) {
  for (const char* pattern : {"arcs", "waves", "rays", "hex", "carbon", "bokeh", "lines"}) {
    // Black at both ends and no dither give an even ground, so a pixel that differs can come from
    // the pattern alone. The threshold is 200 of 24000 pixels, low enough for thin lines.
    Picture plain = Paint("kind=backdrop size=200,120 top=#000000 bottom=#000000 dither=no");
    Picture patterned = Paint(std::string("kind=backdrop size=200,120 top=#000000 bottom=#000000 dither=no ") +
                              "pattern=" + pattern + " pattern_colour=#ffffff80");
    int changed = 0;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 200; ++x) changed += !(patterned.At(x, y) == plain.At(x, y));
    EXPECT_GT(changed, 200) << pattern;
  }
}

TEST_F(ImagePainterTest, PanelIsTransparentOutsideItsRoundedCorners) {
  Picture picture = Paint("kind=panel size=120,60 radius=16 fill=#305070 rim=#ffffff rim_width=2");
  EXPECT_EQ(picture.At(0, 0).a, 0);
  EXPECT_EQ(picture.At(119, 59).a, 0);
  const auto centre = picture.At(60, 30);
  // Far from the 2 pixel rim the opaque fill has nothing blended into it, so an exact match is
  // asked for; the rim pixel below gets limits instead, as its edge may be antialiased.
  EXPECT_EQ(centre, (Picture::Pixel{0x30, 0x50, 0x70, 255}));
  const auto rim = picture.At(60, 0);
  EXPECT_GT(rim.a, 200);
  EXPECT_GT(rim.r, 0xF0);
}

TEST_F(ImagePainterTest, ColourNamesTakeTheColourOfTheDatLineAndAnOpacity) {
  Picture red = Paint("kind=panel size=40,40 radius=0 fill=accent/50", 0);
  Picture blue = Paint("kind=panel size=40,40 radius=0 fill=accent/50", 1);
  const auto r = red.At(20, 20);
  const auto b = blue.At(20, 20);
  // Half of 255 is 127.5, hence 128 give or take 1. The colour channel is still expected near 255,
  // so At must give colours that are not multiplied by alpha; a multiplied red would read about
  // 128.
  EXPECT_NEAR(r.a, 128, 1);
  EXPECT_GT(r.r, 250);
  EXPECT_LT(r.b, 5);
  EXPECT_GT(b.b, 250);
  EXPECT_LT(b.r, 5);
}

TEST_F(ImagePainterTest, IconDrawsItsGlyphInTheMiddleOfItsDisc) {
  Picture bare = Paint("kind=icon size=64,64 glyph=e88a");
  EXPECT_EQ(bare.At(0, 0).a, 0);
  EXPECT_GT(InkedPixels(bare, 16, 16, 48, 48), 200) << "the home glyph fills much of the middle";
  EXPECT_EQ(InkedPixels(bare, 0, 0, 64, 4), 0) << "nothing at the top edge";

  Picture onDisc = Paint("kind=icon size=64,64 glyph=e88a colour=#ffffff disc=accent ring=#00ff00");
  EXPECT_EQ(onDisc.At(0, 0).a, 0) << "the corner lies outside the disc";
  // This point is 24 pixels above the centre, over the glyph and inside the ring; a pixel of the
  // green ring would fail the check for red.
  const auto plate = onDisc.At(32, 8);
  EXPECT_EQ(plate.a, 255);
  EXPECT_GT(plate.r, 200) << "the red accent";
}

TEST_F(ImagePainterTest, ButtonPutsItsLabelUnderItsGlyph) {
  Picture labelled = Paint("kind=button size=128,128 fill=#202020 glyph=e03e label=\"Radio\"");
  Picture plain = Paint("kind=button size=128,128 fill=#202020 glyph=e03e");
  // Counts bright pixels across the full width of a band of rows. The fill has a red of 0x20, far
  // below 200, so it is not counted and what remains is glyph or label.
  auto white = [](const Picture& p, int top, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < 128; ++x) count += p.At(x, y).r > 200 ? 1 : 0;
    return count;
  };
  EXPECT_GT(white(labelled, 90, 122), 50) << "the label's letters";
  EXPECT_EQ(white(plain, 100, 122), 0) << "no label, nothing below the glyph";
  EXPECT_GT(white(labelled, 20, 80), 100) << "the glyph";
}

TEST_F(ImagePainterTest, LabelDrawsTextOfTheFontsItKnows) {
  Picture label = Paint("kind=label size=200,40 text=\"Navigation\" font_size=24 bold=yes align=left");
  EXPECT_GT(InkedPixels(label, 0, 0, 100, 40), 100);
  // The exact width of the text is left open: the left half must hold ink and the last 40 columns
  // none, which centred or right aligned text would be less likely to satisfy.
  EXPECT_EQ(InkedPixels(label, 160, 0, 200, 40), 0) << "left aligned text leaves the right end empty";
}

TEST_F(ImagePainterTest, ANumberedCardIsTheFlatColourOfItsNumberWithTheNumberInLargeDigits) {
  for (const int number : {0, 31, 32, 367, 383}) {
    const Picture card = Paint("kind=numbered_card size=800,480 number=" + std::to_string(number));
    // Pixel 8,8 lies clear of the digits. Its colour is reduced to 565 before the lookup, so the
    // test also shows that the number survives the loss of the low bits.
    const Picture::Pixel corner = card.At(8, 8);
    EXPECT_EQ(skingen::NumberedCardOf(pixbase::Rgb565(corner.r, corner.g, corner.b)), number);
    EXPECT_EQ(corner.a, 255);
    int digits = 0;
    // Only exact white counts, so blended edges of the digits are left out; 2000 is about 2
    // percent of the 400 by 240 box, which small digits would not reach.
    for (int y = 120; y < 360; ++y)
      for (int x = 200; x < 600; ++x) digits += card.At(x, y) == Picture::Pixel{255, 255, 255, 255} ? 1 : 0;
    EXPECT_GT(digits, 2000) << "the number in white across the middle";
  }
}

TEST(NumberedCardColour, EveryCardHasItsOwnColourAndNoOtherColourNamesACard) {
  std::set<std::uint16_t> colours;
  for (int n = 0; n < skingen::kNumberedCardCount; ++n) {
    const std::uint16_t colour = skingen::NumberedCardColour(n);
    // insert gives false when an earlier card already has the colour; the line after it checks
    // that the lookup leads back to the same number.
    EXPECT_TRUE(colours.insert(colour).second) << n;
    EXPECT_EQ(skingen::NumberedCardOf(colour), n);
  }
  // Black, white and pure red are among these: a screen showing a common colour must not be read
  // as a card.
  for (const std::uint16_t other : {0x0000, 0xFFFF, 0x18E3, 0xF800})
    EXPECT_FALSE(skingen::NumberedCardOf(other).has_value()) << other;
}

TEST_F(ImagePainterTest, TheSameDescriptionDrawsTheSameBytes) {
  skingen_test::TempFolder folder;
  // The bokeh pattern is given a seed, so its placing has to follow from the description; any
  // other source of chance, or a time written into the PNG, would make the two files differ.
  const std::string values =
      "kind=backdrop size=320,200 top=#10244a bottom=#02060e glow=#3f86e060 pattern=bokeh "
      "pattern_colour=#ffffff30 seed=3 vignette=40";
  ASSERT_TRUE(Paint(values).WritePng(folder / "a.png"));
  ASSERT_TRUE(Paint(values).WritePng(folder / "b.png"));
  EXPECT_EQ(skingen_test::ReadBytes(folder / "a.png"), skingen_test::ReadBytes(folder / "b.png"));
}

TEST_F(ImagePainterTest, DialHasMarksAtTheRimACapAndIsClearBetween) {
  Picture dial = Paint("kind=dial size=200,200 colour=#ffffff radius=90 cap=#ff0000 cap_radius=8");
  // The rim is 90 from the centre at 100,100, so y 14 and x 186 both lie 4 pixels inside it.
  EXPECT_GT(dial.At(100, 14).a, 200) << "the 12 o'clock mark";
  EXPECT_GT(dial.At(186, 100).a, 200) << "the 3 o'clock mark";
  EXPECT_GT(dial.At(100, 100).a, 200) << "the cap";
  // The box ends at row 91, just above the cap, whose radius of 8 puts its top at 92.
  EXPECT_EQ(InkedPixels(dial, 70, 40, 130, 92), 0) << "the hands show between the cap and the marks";
}

TEST_F(ImagePainterTest, CellsLightTheChosenCellOrTheChosenRowAsOne) {
  // Columns and rows are left to their default of 3. Two gaps of 30 leave 240 pixels, so cells are
  // 80 wide and begin at 0, 110 and 220: 40, 150 and 260 are cell centres, and 95 is the middle of
  // the first gap.
  const std::string grid = "kind=cells size=300,300 gap=30 margin=0 fill=#202020 lit_fill=#ffffff ";
  Picture cell = Paint(grid + "lit=2,0");
  EXPECT_GT(cell.At(260, 40).r, 250) << "column 2 of row 0 lit";
  EXPECT_LT(cell.At(40, 40).r, 40) << "column 0 of row 0 not lit";
  EXPECT_LT(cell.At(40, 150).r, 40) << "row 1 not lit";
  EXPECT_EQ(cell.At(95, 150).a, 0) << "nothing between two cells";
  Picture row = Paint(grid + "lit_row=1");
  EXPECT_GT(row.At(95, 150).r, 250) << "the lit row is one cell across its gaps";
  EXPECT_LT(row.At(150, 40).r, 40);
}

TEST_F(ImagePainterTest, AWaveCrossesTheImageAndMovesWithItsPhase) {
  // The middle is y 30, and amplitude 20 plus half the width of 4 puts the highest ink at about y
  // 8, so rows 0 to 5 stay empty. At x 100, half of the 200 wavelength, phase 0 is back at the
  // middle; phase 90 puts the curve 20 pixels away from it.
  const std::string wave = "kind=wave size=400,60 colour=#ffffff width=4 amplitude=20 wavelength=200 ";
  Picture still = Paint(wave + "phase=0");
  Picture moved = Paint(wave + "phase=90");
  EXPECT_GT(InkedPixels(still, 0, 0, 400, 60), 1000);
  EXPECT_EQ(InkedPixels(still, 0, 0, 400, 6), 0) << "nothing above the amplitude";
  EXPECT_GT(still.At(100, 30).a, 200) << "phase 0 crosses the middle at half a wavelength";
  EXPECT_LT(moved.At(100, 30).a, 50) << "a quarter turn later it is at its peak there";
}

TEST_F(ImagePainterTest, AnIconsLevelRunsClockwiseFromBottomLeft) {
  // The small glyph stays near the centre, so the probes at x 5 and x 94 meet the level ring
  // alone.
  Picture half = Paint("kind=icon size=100,100 glyph=e32d glyph_size=20 level=0.5 level_colour=#ff0000 level_width=6");
  Picture none = Paint("kind=icon size=100,100 glyph=e32d glyph_size=20 level=0 level_colour=#ff0000 level_width=6");
  const auto left = half.At(5, 50);
  EXPECT_GT(left.a, 200);
  EXPECT_LT(left.g, 60) << "the lit part reaches 9 o'clock";
  EXPECT_LT(half.At(94, 50).a, 100) << "3 o'clock keeps the faint track only";
  EXPECT_LT(none.At(5, 50).a, 100) << "level 0 lights nothing";
}

// One description that must be refused, with a part of the message that names the reason. The rows
// match on parts, so the rest of a message can be reworded freely.
struct BadImage {
  const char* what;
  const char* values;
  const char* because;
};

// Found by GoogleTest when it prints the parameter of a failed case; without it the output would
// be the raw bytes of the row.
void PrintTo(const BadImage& row, std::ostream* out) { *out << row.what; }

// Joins the fixture, for Pack, with the parameter; ImagePainterTest itself stays usable by TEST_F.
class ImageRefusedTest : public ImagePainterTest, public ::testing::WithParamInterface<BadImage> {};

TEST_P(ImageRefusedTest, IsAFaultOfTheDescriptionAndDrawsNothing) {
  // The description must get through the parser, which Pack expects; what is tested here are
  // faults that the painter finds.
  const auto& pack = Pack(GetParam().values);
  FaultList painted;
  EXPECT_FALSE(skingen::PaintImage(pack, pack.images[0], pack.colours[0], painted).has_value());
  EXPECT_EQ(skingen_test::LineOfFault(painted, GetParam().because), 4) << skingen_test::FaultText(painted);
  // Checking without pixels finds the same.
  FaultList checked;
  // A separate list keeps the two sets of faults apart. Equal text means equal messages, lines and
  // order, so a rule added to PaintImage alone makes this fail.
  EXPECT_FALSE(skingen::CheckImage(pack, pack.images[0], pack.colours[0], checked));
  EXPECT_EQ(skingen_test::FaultText(checked), skingen_test::FaultText(painted));
}

// NameByWhat turns "no kind" into no_kind. Test names must be unique, so two descriptions may not
// differ in spaces or punctuation alone.
INSTANTIATE_TEST_SUITE_P(
    BadImages, ImageRefusedTest,
    ::testing::Values(
        BadImage{"no kind", "size=10,10", "no kind="},
        BadImage{"unknown kind", "kind=sprite size=10,10", "none of backdrop, panel"},
        BadImage{"no size", "kind=panel fill=#ffffff", "no size="},
        BadImage{"size zero", "kind=panel size=0,10 fill=#ffffff", "size=0,10"},
        BadImage{"fractional size", "kind=panel size=10.5,10 fill=#ffffff", "whole pixels"},
        BadImage{"misspelt key", "kind=backdrop size=10,10 top=#000000 bottm=#000000", "no bottm="},
        BadImage{"value of another kind", "kind=panel size=10,10 fill=#000000 glyph=e88a", "no glyph="},
        BadImage{"glow place without glow", "kind=backdrop size=10,10 top=#000000 bottom=#000000 glow_at=1,1",
                 "no glow_at="},
        BadImage{"colour name no dat line gives", "kind=panel size=10,10 fill=highlight", "fill=highlight"},
        BadImage{"opacity over 100", "kind=panel size=10,10 fill=accent/150", "percentage"},
        BadImage{"short hex colour", "kind=panel size=10,10 fill=#fff", "fill=#fff"},
        BadImage{"unknown pattern", "kind=backdrop size=10,10 top=#000000 bottom=#000000 pattern=plaid",
                 "none of none, arcs"},
        BadImage{"pattern without its colour", "kind=backdrop size=10,10 top=#000000 bottom=#000000 pattern=hex",
                 "no pattern_colour="},
        BadImage{"number out of range", "kind=backdrop size=10,10 top=#000000 bottom=#000000 vignette=120",
                 "vignette=120"},
        BadImage{"glyph not hexadecimal", "kind=icon size=10,10 glyph=home", "code point"},
        BadImage{"glyph the icon font lacks", "kind=icon size=10,10 glyph=3400", "no glyph of Material Icons"},
        BadImage{"icon without glyph", "kind=icon size=10,10", "no glyph="},
        BadImage{"lit cell outside the grid", "kind=cells size=90,90 columns=3 rows=3 lit=3,0", "outside the grid"},
        BadImage{"label text the font lacks", "kind=label size=100,30 text=\"汉字\"", "no glyph for U+6C49 U+5B57"},
        BadImage{"label wider than the image", "kind=label size=60,30 text=\"Navigation\" font_size=24",
                 "pixels wide at size 24"},
        BadImage{"button label wider than the button",
                 "kind=button size=64,64 fill=#000000 glyph=e88a label=\"Navigation\"", "the image gives it 64"},
        BadImage{"label without text", "kind=label size=60,30", "no text="}),
    skingen_test::NameByWhat());

}  // namespace
