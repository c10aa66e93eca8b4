// Rendering of text lines: glyphs of every script of the suite, cell height, width scaling, weight,
// anti-aliasing and the order of right-to-left text.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "platform/pixbase/font_handle.h"
#include "platform/pixbase/tests/text_test_support.h"
#include "platform/pixbase/text_blend.h"
#include "platform/pixbase/text_render.h"
#include "platform/pixbase/text_texture.h"

namespace pixbase {
namespace {

using test::InkOf;
using test::PlainFont;
using test::SkinFont;

struct ScriptCase {
  const char* name;
  std::u16string text;
  std::uint32_t colour;  // 0x00BBGGRR
  friend void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }
};

class ScriptTexture : public ::testing::TestWithParam<ScriptCase> {};

// Drawn over black, a texture's pixels are the colour asked for where the glyphs cover them fully
// and darker shades of exactly that colour at their edges, all inside the texture's cell.
TEST_P(ScriptTexture, DrawsGlyphsInTheColourAtTheCellHeight) {
  const ScriptCase& c = GetParam();
  const FontDescription description = SkinFont(20);  // height 28, width 7
  ScopedTextFont font(description);
  ASSERT_EQ(DD_CreateTexture(c.text.c_str(), font.get(), description.height, c.colour, 3), 1);
  const auto size = SizeOfTexture(3);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->height, 28);

  auto buffer = test::ScreenBuffer(0x0000);
  ASSERT_EQ(DD_DrawTexture(buffer.data(), PixRect{100, 100, 200, 120}, kPlaceAtCorner, 3), 1);
  const std::uint16_t colour = TextColour565(c.colour);
  EXPECT_GT(test::CountPixels(buffer, colour), 20) << "few fully covered pixels";

  const test::InkBox changed = test::ChangedPixels(buffer, 0x0000);
  EXPECT_GE(changed.left, 100);
  EXPECT_LE(changed.right, 100 + size->width);
  EXPECT_GT(changed.top, 100) << "ink reaches the top of the cell";
  EXPECT_LE(changed.bottom, 100 + 28);
  EXPECT_GE(changed.height(), 28 * 4 / 10) << "glyphs much smaller than the cell";
  for (std::uint16_t pixel : buffer) {
    ASSERT_EQ(pixel & ~colour, 0) << "a pixel has a channel the colour lacks: " << std::hex << pixel;
  }
  DD_ReleaseTexture(3);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptTexture,
    ::testing::Values(ScriptCase{"Latin", u"Radio Tuner", 0x000000FF}, ScriptCase{"Chinese", u"收音机设置", 0x0000FF00},
                      ScriptCase{"TraditionalChinese", u"藍牙電話", 0x00FF0000},
                      ScriptCase{"Hebrew", u"שלום עולם", 0x0000FFFF}, ScriptCase{"Arabic", u"مرحبا بكم", 0x00FF00FF},
                      ScriptCase{"Cyrillic", u"Настройки", 0x00FFFF00}, ScriptCase{"Greek", u"Ρυθμίσεις", 0x000000FF}),
    [](const auto& info) { return std::string(info.param.name); });

// The cell is the height asked for; the glyphs grow with it.
TEST(TextRender, CellHeightIsTheFontHeight) {
  int previousInk = 0;
  for (int fontSize : {18, 20, 24, 30, 40}) {
    const FontDescription font = SkinFont(fontSize);
    const auto image = RenderText(u"Hg", font);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->height, font.height) << "font size " << fontSize;
    const auto ink = InkOf(*image);
    EXPECT_GE(ink.height(), font.height * 6 / 10) << "font size " << fontSize;
    EXPECT_GT(ink.height(), previousInk);
    previousInk = ink.height();
  }
}

// A negative height is the em height, so the cell (which holds ascent and descent) is taller.
TEST(TextRender, NegativeHeightIsTheEmHeight) {
  const auto image = RenderText(u"Hg", PlainFont(-20));
  ASSERT_TRUE(image);
  EXPECT_GT(image->height, 20);
  EXPECT_LT(image->height, 30);
}

TEST(TextRender, WidthScalesTheTextHorizontally) {
  const std::u16string text = u"Hello world";
  const auto natural = RenderText(text, PlainFont(28, 0));
  const auto seven = RenderText(text, PlainFont(28, 7));
  const auto fourteen = RenderText(text, PlainFont(28, 14));
  ASSERT_TRUE(natural && seven && fourteen);
  EXPECT_LT(seven->width, natural->width);
  EXPECT_EQ(seven->height, 28);
  // The average character is as wide as asked, so twice the width gives twice the line.
  EXPECT_NEAR(fourteen->width, 2 * seven->width, seven->width / 8);
  EXPECT_NEAR(seven->width, 7 * static_cast<int>(text.size()), 12);
}

// Bold takes the face's bold, or emboldens a face that has none (the Chinese face): more ink.
TEST(TextRender, BoldWeightGivesHeavierGlyphs) {
  for (const std::u16string text : {u"Bluetooth", u"蓝牙设置"}) {
    const auto regular = RenderText(text, SkinFont(24, u"Tahoma", 400));
    const auto bold = RenderText(text, SkinFont(24, u"Tahoma", 700));
    ASSERT_TRUE(regular && bold);
    EXPECT_GT(test::CoverageSum(*bold), test::CoverageSum(*regular) * 115 / 100);
    EXPECT_EQ(bold->height, regular->height);
  }
}

TEST(TextRender, NonAntialiasedQualityHasHardEdges) {
  FontDescription font = SkinFont(20);
  font.quality = kNonAntialiasedQuality;
  const auto hard = RenderText(u"Radio 98.1", font);
  ASSERT_TRUE(hard);
  for (std::uint8_t c : hard->coverage) ASSERT_TRUE(c == 0 || c == 255);
  const auto soft = RenderText(u"Radio 98.1", SkinFont(20));
  ASSERT_TRUE(soft);
  EXPECT_TRUE(std::any_of(soft->coverage.begin(), soft->coverage.end(), [](std::uint8_t c) { return c > 0 && c < 255; }));
}

// Italic takes the face's italic, or slants a face that has none (the Chinese face): the top of an
// upright stroke lies right of its foot.
TEST(TextRender, ItalicSlantsTheGlyphs) {
  for (const std::u16string text : {u"l", u"丨"}) {
    FontDescription font = PlainFont(56);
    font.italic = 1;
    const auto image = RenderText(text, font);
    ASSERT_TRUE(image);
    const auto ink = InkOf(*image, 128);
    auto centreOfRow = [&](int y) {
      long sum = 0, count = 0;
      for (int x = 0; x < image->width; ++x) {
        if (image->At(x, y) >= 128) sum += x, ++count;
      }
      return count ? static_cast<double>(sum) / count : -1.0;
    };
    EXPECT_GT(centreOfRow(ink.top + 1), centreOfRow(ink.bottom - 2) + 4) << "in " << (text == u"l" ? "Latin" : "Chinese");
  }
}

TEST(TextRender, ControlCharactersTakeNoRoom) {
  const auto plain = RenderText(u"AB", SkinFont(20));
  const auto withControls = RenderText(u"A\r\n\tB\x7F", SkinFont(20));
  ASSERT_TRUE(plain && withControls);
  EXPECT_EQ(withControls->width, plain->width);
  EXPECT_EQ(test::CoverageSum(*withControls), test::CoverageSum(*plain));
}

struct OrderCase {
  const char* name;
  std::u16string text;  // one tall letter (first in logical order) among short ones
  bool tallLetterRight;
  friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

class TextOrder : public ::testing::TestWithParam<OrderCase> {};

// Where the one tall letter's ink lies tells the line's order: right-to-left text puts its first
// letter at the right, and the paragraph takes the direction of its first strong letter.
TEST_P(TextOrder, FirstLetterLiesOnTheSideOfItsDirection) {
  const auto image = RenderText(GetParam().text, SkinFont(30));
  ASSERT_TRUE(image);
  const auto ink = InkOf(*image);
  const int band = ink.top + ink.height() / 5;  // only the tall letter reaches this high
  int left = image->width, right = 0;
  for (int y = ink.top; y < band; ++y) {
    for (int x = 0; x < image->width; ++x) {
      if (image->At(x, y) < 128) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
    }
  }
  ASSERT_LT(left, right);
  if (GetParam().tallLetterRight) {
    EXPECT_GT(left, ink.left + ink.width() * 2 / 3);
  } else {
    EXPECT_LT(right, ink.left + ink.width() / 3);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Directions, TextOrder,
    ::testing::Values(OrderCase{"Latin", u"lnnnnn", false}, OrderCase{"Hebrew", u"לננננ", true},
                      OrderCase{"Arabic", u"اسسسس", true}, OrderCase{"HebrewInLatinParagraph", u"l נננננ", false},
                      OrderCase{"LatinInHebrewParagraph", u"ל nnnnn", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pixbase
