// BlueTooth's text texture variants, the choice by language, and the fitting of the music view's
// lines on the count of narrow characters.
#include "bluetooth/text_fitting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bluetooth/bt_state.h"
#include "framework/skin_text_texture.h"
#include "platform/pixbase/font_description.h"

namespace bluetooth {
namespace {

// What one call to the texture maker asked for; the tests compare these requests, and no texture
// is drawn.
struct Made {
  std::u16string text;
  int height, width, slot;
};

// The maker installed by the fixture captures nothing, so it reaches the list through this
// function. The list lasts for the whole process and is cleared in SetUp.
std::vector<Made>& MadeTextures() {
  static std::vector<Made> made;
  return made;
}

// The text must be shorter than N, because the terminating zero takes one more place.
template <std::size_t N>
void Put(char16_t (&field)[N], std::u16string_view text) {
  std::char_traits<char16_t>::copy(field, text.data(), text.size());
  field[text.size()] = 0;
}

class TextFittingTest : public ::testing::Test {
 protected:
  // Sets up a table with a text to draw, an "@" text and an empty entry, and puts a recording
  // maker in place of the real one. It returns 1, so a result of 1 with nothing recorded means
  // that the maker was not called.
  void SetUp() override {
    ResetBtState();
    MadeTextures().clear();
    table_.resize(3);
    Put(table_[0].TextId, u"Notice");
    Put(table_[0].TextFont, u"Arial");
    Put(table_[0].Text, u"Phone_paired_");
    Put(table_[1].TextId, u"None");
    Put(table_[1].Text, u"@");
    UseTextTable(table_);
    SetTextTextureMaker([](const char16_t* text, const pixbase::FontDescription& font, int, std::uint32_t, int slot) {
      MadeTextures().push_back({text, font.height, font.width, slot});
      return 1;
    });
    Put(record_.TextId, u"Notice");
    record_.FontSize = 24;
  }
  // The maker and the table are set outside the fixture, so both are taken back before table_ is
  // destroyed.
  void TearDown() override {
    SetTextTextureMaker(nullptr);
    UseTextTable({});
  }

  std::vector<TextEntry> table_;
  SkinText record_{};
};

// The fitted choice matches the slim sizes for language 5, the 80 % sizes for 9 and the full 33 by
// 9 for 1. The 26 by 7 agrees with 80 % of those with the fractions dropped (26.4 and 7.2).
TEST_F(TextFittingTest, TheVariantsAskForTheirSizesAndTheLanguagePicksOne) {
  const struct {
    const char* what;
    std::uint32_t language;  // for the fitted choice
    int (*make)(const SkinText&, const char16_t*, int, int);
    int height, width;
  } cases[] = {
      {"slim", 0, [](const SkinText& r, const char16_t* t, int f, int s) { return CreateSlimTextTexture(r, t, f, s); }, 32, 6},
      {"scaled 80 %", 0,
       [](const SkinText& r, const char16_t* t, int f, int s) { return CreateScaledTextTexture(r, t, f, s, 80); }, 26, 7},
      {"fitted, language 5", 5, CreateFittedTextTexture, 32, 6},
      {"fitted, language 9", 9, CreateFittedTextTexture, 26, 7},
      {"fitted, language 1", 1, CreateFittedTextTexture, 33, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MadeTextures().clear();
    Bt().TextLanguage = c.language;
    // A null replacement makes the text come from the table entry that the record's id names.
    EXPECT_EQ(c.make(record_, nullptr, 1, 15), 1);
    ASSERT_EQ(MadeTextures().size(), 1u);
    EXPECT_EQ(MadeTextures()[0].height, c.height);
    EXPECT_EQ(MadeTextures()[0].width, c.width);
    EXPECT_EQ(MadeTextures()[0].text, u"Phone paired ") << "every _ drawn as a space";
    EXPECT_EQ(MadeTextures()[0].slot, 15);
  }
}

TEST_F(TextFittingTest, AReplacementStandsAsItIsAnAtDrawsNothingAndAMissingIdGivesZero) {
  EXPECT_EQ(CreateSlimTextTexture(record_, u"a_b", 1, 4), 1);
  ASSERT_EQ(MadeTextures().size(), 1u);
  EXPECT_EQ(MadeTextures()[0].text, u"a_b");
  SkinText none = record_;
  Put(none.TextId, u"None");
  EXPECT_EQ(CreateScaledTextTexture(none, nullptr, 1, 4, 80), 1);
  SkinText missing = record_;
  Put(missing.TextId, u"Missing");
  EXPECT_EQ(CreateSlimTextTexture(missing, nullptr, 1, 4), 0);
  // The id is needed even when a replacement is given: "x" is not drawn, because the record's id
  // is not in the table.
  EXPECT_EQ(CreateScaledTextTexture(missing, u"x", 1, 4, 80), 0);
  EXPECT_EQ(MadeTextures().size(), 1u) << "nothing made for the @ text or the missing id";
}

TEST(TextFitting, NarrowCharactersWidenTheWindowAndLongLinesScroll) {
  const char16_t mixed[] = u"AB\u4E2DCD";
  EXPECT_EQ(CountNarrowChars(mixed, 5, 0, 20), 4u);
  // A window of 0 still examines the unit at the start, here the "C" at index 3. A start at or
  // past the end counts nothing.
  EXPECT_EQ(CountNarrowChars(mixed, 5, 3, 0), 1u) << "one unit examined";
  EXPECT_EQ(CountNarrowChars(mixed, 5, 5, 20), 0u);
  EXPECT_EQ(CountNarrowChars(mixed, 5, 7, 20), 0u);
  const std::u16string wide(30, u'\u4E2D');
  // The windows agree with 20 plus 0.35 per narrow unit, fraction dropped, over at most 21 units
  // from the start: 6 narrow units give 2.1, so 22.
  const struct {
    std::u16string line;
    std::size_t start;
    std::uint32_t window;
    bool fits;
  } cases[] = {
      {std::u16string(24, u'a'), 0, 27, true},   // window 28 by the whole text, and 24 <= 27
      {std::u16string(30, u'a'), 0, 27, false},  // 21 narrow units from the start: 7 more
      {std::u16string(28, u'a'), 0, 27, false},  // never fits: longer than 27
      {wide.substr(0, 28), 0, 20, false},
      {wide.substr(0, 20), 0, 20, true},
      {std::u16string(6, u'a') + wide.substr(0, 14), 0, 22, true},
      {std::u16string(20, u'a') + wide.substr(0, 8), 0, 27, false},  // 0.35 x 20 is 7
      {std::u16string(30, u'a'), 25, 21, false},                     // 5 narrow units left
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.line.size() << " units from " << c.start);
    EXPECT_EQ(MarqueeWindow(c.line.c_str(), c.line.size(), c.start), c.window);
    // Fitting takes no start and judges the whole line: the 30 units do not fit, though only 5
    // remain from unit 25.
    EXPECT_EQ(LineFits(c.line.c_str(), c.line.size()), c.fits);
  }
}

}  // namespace
}  // namespace bluetooth
