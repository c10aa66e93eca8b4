/*
 * Checks how a skin's text record becomes a text texture. CreateTextTexture and
 * CreateTextTextureWidth look up the record's TextId in the text table, take the face and the text
 * from the entry found and the size, weight and colours from the record, and pass the result to a
 * texture maker. The fixture puts a recorder in the maker's place, so most tests compare the
 * recorded arguments and draw nothing. The last test runs without the recorder and looks at a real
 * texture slot. Table and maker are program-wide settings: they must be set before a call and
 * taken back after the test.
 */
#include "framework/skin_text_texture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/tests/skin_test_files.h"
#include "platform/pixbase/text_texture.h"

namespace {

using namespace framework_testing;

// One call of the texture maker.
struct MadeTexture {
  std::string text;
  pixbase::FontDescription font;
  // Handed to the maker apart from the font, and expected to equal font.height.
  int fontHeight;
  std::uint32_t colour;
  int slot;
};

// One list for all tests, because the recorder captures nothing and needs a place it can reach. It
// has to be cleared before each round whose calls are counted or indexed.
std::vector<MadeTexture>& Made() {
  static std::vector<MadeTexture> made;
  return made;
}

template <std::size_t N>
void Copy(char16_t (&field)[N], std::u16string_view text) {
  // Strictly less, to leave a unit for the terminating zero. On failure ASSERT leaves only this
  // function: the field stays as it was and the test goes on, marked as failed.
  ASSERT_LT(text.size(), N);
  std::char_traits<char16_t>::copy(field, text.data(), text.size());
  field[text.size()] = 0;
}

TextEntry Entry(std::u16string_view id, std::u16string_view font, std::u16string_view text) {
  TextEntry entry{};
  Copy(entry.TextId, id);
  Copy(entry.TextFont, font);
  Copy(entry.Text, text);
  return entry;
}

SkinText Skin(std::u16string_view id, int fontSize = 24, int weight = 400) {
  SkinText skin{};
  Copy(skin.TextId, id);
  // Every colour byte is different, so a swapped component or the wrong one of the two colours
  // shows in the result.
  skin.TextColor0 = {0x11, 0x22, 0x33};
  skin.TextColor1 = {0xAA, 0xBB, 0xCC};
  skin.FontSize = fontSize;
  skin.Weight = weight;
  return skin;
}

class TextTextureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Made().clear();
    SetTextTextureMaker(
        [](const char16_t* text, const pixbase::FontDescription& font, int fontHeight, std::uint32_t colour, int slot) {
          // Returning 1 reports a texture as made, so the code under test goes on as it would
          // after real drawing.
          Made().push_back({fs::ToUtf8(text), font, fontHeight, colour, slot});
          return 1;
        });
    UseTextTable(table_);
  }
  void TearDown() override {
    SetTextTextureMaker(nullptr);
    UseTextTable({});
  }

  // "Title" appears twice to show which entry wins, and "@@" stands beside "@" to show that only
  // the exact mark means an empty text.
  std::vector<TextEntry> table_ = {
      Entry(u"Title", u"Tahoma", u"Main_Menu_"),
      Entry(u"Empty", u"Arial", u"@"),
      Entry(u"At", u"Arial", u"@@"),
      Entry(u"Title", u"Other", u"second"),
      Entry(u"Clock", u"Arial Narrow", u"12:00"),
  };
};

// The expected sizes match 1.4 times the font size for the height and 0.38 times for the width,
// with fractions cut off: 24 gives 33.6, so 33, and 9.12, so 9. The percentage applies to the
// width already cut: 18 gives 6.84, so 6, and 80 percent of that is 4.8, so 4. Scaling before the
// cut would give 5.
TEST_F(TextTextureTest, TheFontFollowsTheFontSize) {
  const struct {
    int fontSize, height, width, widthAt80;
  } cases[] = {{18, 25, 6, 4}, {20, 28, 7, 5}, {24, 33, 9, 7}, {30, 42, 11, 8}, {40, 56, 15, 12}};
  for (const auto& c : cases) {
    Made().clear();
    EXPECT_EQ(CreateTextTexture(Skin(u"Title", c.fontSize), nullptr, 0, 3), 1);
    EXPECT_EQ(CreateTextTextureWidth(Skin(u"Title", c.fontSize), nullptr, 0, 4, 80), 1);
    // Stops here unless both calls were recorded, since the lines below index the list. Entry 0 is
    // the plain call and entry 1 the one at 80 percent.
    ASSERT_EQ(Made().size(), 2u);
    EXPECT_EQ(Made()[0].font.height, c.height) << c.fontSize;
    EXPECT_EQ(Made()[0].fontHeight, c.height) << c.fontSize;
    EXPECT_EQ(Made()[0].font.width, c.width) << c.fontSize;
    EXPECT_EQ(Made()[1].font.height, c.height) << "the height is not scaled";
    EXPECT_EQ(Made()[1].font.width, c.widthAt80) << c.fontSize;
  }
}

TEST_F(TextTextureTest, TheFontTakesTheRecordsWeightAndTheEntrysFace) {
  ASSERT_EQ(CreateTextTexture(Skin(u"Clock", 20, 700), nullptr, 0, 9), 1);
  ASSERT_EQ(Made().size(), 1u);
  const pixbase::FontDescription& font = Made()[0].font;
  EXPECT_EQ(fs::ToUtf8(pixbase::FaceName(font)), "Arial Narrow");
  EXPECT_EQ(font.weight, 700);
  EXPECT_EQ(font.charSet, 1);
  EXPECT_EQ(font.quality, 5);
  EXPECT_EQ(font.pitchAndFamily, 0x20);
  EXPECT_EQ(font.escapement, 0);
  EXPECT_EQ(font.orientation, 0);
  EXPECT_EQ(font.italic, 0);
  EXPECT_EQ(font.underline, 0);
  EXPECT_EQ(font.strikeOut, 0);
  EXPECT_EQ(Made()[0].slot, 9);
}

// The result tells whether the id was found, not whether something was drawn: "Empty" returns 1
// with no texture, "Missing" returns 0 even with an override. Underscores turn into spaces only in
// the table's text.
TEST_F(TextTextureTest, WhatIsDrawn) {
  const struct {
    const char* name;
    std::u16string_view id;
    // Null means the entry's own text. An empty string is an override like another one and
    // suppresses the texture.
    const char16_t* overrideText;
    int result;
    std::vector<std::string> drawn;  // texts made, none when empty
  } cases[] = {
      {"underscores become spaces", u"Title", nullptr, 1, {"Main Menu "}},
      {"the first entry of an id is taken", u"Title", nullptr, 1, {"Main Menu "}},
      {"@ is an empty text, made into nothing", u"Empty", nullptr, 1, {}},
      {"only a Text of exactly @ is empty", u"At", nullptr, 1, {"@@"}},
      {"an override is drawn unchanged", u"Clock", u"12_30", 1, {"12_30"}},
      {"an override replaces an empty text too", u"Empty", u"x", 1, {"x"}},
      {"an empty override makes nothing", u"Title", u"", 1, {}},
      {"an unknown id makes nothing", u"Missing", u"x", 0, {}},
      {"ids are compared with case", u"title", nullptr, 0, {}},
  };
  for (const auto& c : cases) {
    Made().clear();
    EXPECT_EQ(CreateTextTexture(Skin(c.id), c.overrideText, 0, 1), c.result) << c.name;
    std::vector<std::string> drawn;
    for (const MadeTexture& made : Made()) drawn.push_back(made.text);
    EXPECT_EQ(drawn, c.drawn) << c.name;
  }
  Made().clear();
  ASSERT_EQ(CreateTextTexture(Skin(u"Clock"), u"12_30", 0, 1), 1);
  EXPECT_EQ(fs::ToUtf8(pixbase::FaceName(Made()[0].font)), "Arial Narrow") << "an override keeps the entry's font";
}

// Flags 2 and 3 show that bit 1 has no influence. The first colour component ends up in the lowest
// byte: {0x11, 0x22, 0x33} becomes 0x00332211.
TEST_F(TextTextureTest, FlagsBit0ChoosesTextColor1) {
  const struct {
    int flags;
    std::uint32_t colour;
  } cases[] = {{0, 0x00332211}, {1, 0x00CCBBAA}, {2, 0x00332211}, {3, 0x00CCBBAA}};
  for (const auto& c : cases) {
    Made().clear();
    ASSERT_EQ(CreateTextTexture(Skin(u"Clock"), u"12:30", c.flags, 1), 1);
    EXPECT_EQ(Made()[0].colour, c.colour) << c.flags;
  }
}

// Results beyond the int range stop at its limits and do not wrap. 2147483647 times 1.4 is about
// 3.0 billion, so the height stays at 2147483647, while the width, 0.38 times as much, still fits.
// A negative size is cut towards zero: -40 gives -15.2, so -15, and 80 percent of that is -12.
TEST_F(TextTextureTest, SizesFromADamagedFileStayWithin32Bits) {
  const struct {
    int fontSize, percent, height, width;
  } cases[] = {
      {2147483647, 100, 2147483647, 816043785},
      {-2147483647 - 1, 100, -2147483647 - 1, -816043786},
      {2147483647, 2147483647, 2147483647, 2147483647},
      {-40, 80, -56, -12},
  };
  for (const auto& c : cases) {
    Made().clear();
    ASSERT_EQ(CreateTextTextureWidth(Skin(u"Title", c.fontSize), nullptr, 0, 1, c.percent), 1);
    EXPECT_EQ(Made()[0].font.height, c.height) << c.fontSize;
    EXPECT_EQ(Made()[0].font.width, c.width) << c.fontSize << " at " << c.percent;
  }
}

TEST(TextTextureWithDisplayLibrary, TheTextureIsMadeInTheSlotOrTheSlotIsLeftAlone) {
  const std::vector<TextEntry> table = {Entry(u"Title", u"DejaVu Sans", u"Main_Menu"),
                                        Entry(u"Empty", u"DejaVu Sans", u"@")};
  UseTextTable(table);
  // Empties the slots first, so that the size found in slot 5 can only come from the call below.
  DD_ReleaseAllTexture();

  EXPECT_EQ(CreateTextTexture(Skin(u"Title", 20), nullptr, 0, 5), 1);
  const std::optional<pixbase::TextureSize> made = pixbase::SizeOfTexture(5);
  ASSERT_TRUE(made);
  EXPECT_GT(made->width, 0);

  EXPECT_EQ(CreateTextTexture(Skin(u"Missing", 20), nullptr, 0, 5), 0);
  EXPECT_EQ(CreateTextTexture(Skin(u"Empty", 20), nullptr, 0, 5), 1);
  const std::optional<pixbase::TextureSize> kept = pixbase::SizeOfTexture(5);
  ASSERT_TRUE(kept) << "neither an unknown id nor an empty text touches the slot";
  // Compared after both calls, the one that returns 0 and the one that returns 1, so neither may
  // have replaced or released the texture.
  EXPECT_EQ(kept->width, made->width);

  DD_ReleaseAllTexture();
  // The table is a local of this test, so the setting is taken back before it goes out of scope.
  UseTextTable({});
}

}  // namespace
