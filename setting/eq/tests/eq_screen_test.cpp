// The EQ screen's text textures on entry and on later frames: the knob values and frequencies, the
// band values and captions, the type names by language, and a frequency choice with no text.
#include "setting/tests/eq_fixture.h"
#include "setting/text_table.h"

namespace setting_testing {
namespace {

using namespace setting;

class EqScreenTextTest : public EqScreenTest {
 protected:
  void SetUp() override {
    EqScreenTest::SetUp();
    SetScreen(SCREEN_EQ);
  }
  static std::u16string Slot(int slot) {
    const auto found = TexturesBySlot().find(slot);
    return found == TexturesBySlot().end() ? u"(none)" : found->second;
  }
};

TEST_F(EqScreenTextTest, TheKnobFaceShowsValuesAndFrequenciesOfTheFrame) {
  EqValues values;
  values.knobs = {0, 14, 28};
  values.choices = {1, 2, 4};
  ShowEq(values);
  Paint();
  EXPECT_EQ(Slot(0), u"12 : 00");
  EXPECT_EQ(Slot(3), EntryText(60) + u" -14");
  EXPECT_EQ(Slot(4), EntryText(61) + u" 0");
  EXPECT_EQ(Slot(5), EntryText(62) + u" 14");
  EXPECT_EQ(Slot(9), u"60Hz");
  EXPECT_EQ(Slot(10), u"1.0KHz");
  EXPECT_EQ(Slot(11), u"17.5KHz");
  EXPECT_EQ(Slot(14), u"User");
  EXPECT_EQ(Slot(21), u"Dance");
  EXPECT_EQ(Slot(23), u"63");
  EXPECT_EQ(Slot(33), u"16K");

  // A later frame changes the frequency texts; the knob values stay the user's.
  TexturesBySlot().clear();
  values.knobs = {5, 5, 5};
  values.choices = {3, 2, 9};
  ShowEq(values);
  Paint();
  EXPECT_EQ(Slot(9), u"100Hz");
  EXPECT_EQ(Slot(10), u"(none)") << "unchanged, not rendered again";
  EXPECT_EQ(Slot(11), u"(none)") << "a choice outside 1..4 shows no text";
  EXPECT_EQ(Slot(3), u"(none)");
}

TEST_F(EqScreenTextTest, TheBandFaceShowsEachBandAsTwoDigits) {
  EqValues values;
  values.type = EQ_TYPE_BANDS;
  values.bands = {0, 14, 28, 20, 13, 14, 14, 14, 14, 14, 4};
  ShowEq(values);
  Paint();
  EXPECT_EQ(Slot(3), u"-14");
  EXPECT_EQ(Slot(4), u"00");
  EXPECT_EQ(Slot(5), u"14");
  EXPECT_EQ(Slot(6), u"06");
  EXPECT_EQ(Slot(7), u"-1");
  EXPECT_EQ(Slot(13), u"-10");

  TexturesBySlot().clear();
  values.bands[3] = 21;
  ShowEq(values);
  Paint();
  EXPECT_EQ(TexturesBySlot(), (std::map<int, std::u16string>{{6, u"07"}})) << "only the changed band";
}

TEST_F(EqScreenTextTest, AChangeOfTypeSwitchesTheFace) {
  ShowEq({});
  Paint();
  TexturesBySlot().clear();
  EqValues bands;
  bands.type = EQ_TYPE_BANDS;
  ShowEq(bands);
  Paint();
  EXPECT_EQ(Slot(3), u"00");
  EXPECT_EQ(Slot(13), u"00");
}

TEST_F(EqScreenTextTest, HebrewTakesTheNamesOfTypesThreeAndEightFromTheirOwnRecords) {
  // The test points the Hebrew records at texts of their own, to tell them from the names.
  auto setId = [](SkinText& record, std::u16string_view id) {
    std::fill(std::begin(record.TextId), std::end(record.TextId), u'\0');
    std::copy(id.begin(), id.end(), record.TextId);
  };
  setId(Skin().EqSection.Text[20], u"KnobBass");
  setId(Skin().EqSection.Text[21], u"KnobTreble");
  const auto textOf = [](std::u16string_view id) { return std::u16string(FieldText(FindTextEntry(TextTable(), id)->Text)); };
  ShowEq({});
  Paint();
  EXPECT_EQ(Slot(16), textOf(u"EqTypeRock"));
  EXPECT_EQ(Slot(21), textOf(u"EqTypeDance"));

  LoadLanguageText(6, TextTable());
  Screens().ConfigCopy.LanguageIndex = 6;
  Screens().LastDrawnScreen = 0;
  Paint();
  EXPECT_EQ(Slot(16), textOf(u"KnobBass"));
  EXPECT_EQ(Slot(21), textOf(u"KnobTreble"));
  EXPECT_EQ(Slot(15), textOf(u"EqTypePop"));
}

}  // namespace
}  // namespace setting_testing
