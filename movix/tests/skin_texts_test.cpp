// Movix's skin and texts: sizes from the pack, four-value locations, the LANGSTR record, the DVD
// language names, the conversion by language and the text lookup.
#include <gtest/gtest.h>

#include <filesystem>

#include "movix/movix_skin.h"
#include "movix/movix_texts.h"
#include "movix/osd/osd_text.h"
#include "movix/tests/movix_fixture.h"
#include "platform/pixbase/image_pack.h"
#include "platform/pixbase/pak_format.h"

namespace {

using movix_testing::DebugLines;
using movix_testing::MovixTest;
using movix_testing::WriteUnitTextFile;

// Gives each test a Skin folder under the unit's root and zeroed skin, text and language tables,
// so that a lookup finds just what the test itself wrote and loaded.
class SkinTextsTest : public MovixTest {
 protected:
  void SetUp() override {
    MovixTest::SetUp();
    skin_ = std::filesystem::path(unit_.root()) / "NandStore" / "VRN" / "Skin";
    std::filesystem::create_directories(skin_);
    movix::Skin() = movix::MovixSkin{};
    for (auto& entry : movix::TextTable()) entry = MovixTextEntry{};
    for (auto& entry : movix::DvdLanguageNames()) entry = MovixTextEntry{};
  }
  void TearDown() override {
    // LoadKnobPack hands region_ to the pack loader as pixel memory, and region_ dies with the
    // fixture, so the packs are unloaded while it still exists.
    pixbase::UnloadImagePacks();
    MovixTest::TearDown();
  }
  // A pack holding one 64 x 48 image "knob".
  void LoadKnobPack() {
    pixbase::PakIndex index;
    index.entries.push_back({"knob", 0, 64, 48, pixbase::PixelFormat::Rgb565});
    // Two bytes for each Rgb565 pixel: 64 * 48 * 2 = 6144, the same number of bytes that region_
    // offers below.
    index.dataLength = 64 * 48 * 2;
    const auto pak = pixbase::EncodePakIndex(index);
    std::ofstream(skin_ / "Movix_Red.pak", std::ios::binary)
        .write(reinterpret_cast<const char*>(pak.data()), static_cast<std::streamsize>(pak.size()));
    region_.assign(64 * 48, 0);
    ASSERT_TRUE(pixbase::LoadImagePack("\\NandStore\\VRN\\Skin\\Movix_Red.pak", 0, region_.data(), region_.size() * 2));
  }

  std::filesystem::path skin_;
  std::vector<std::uint16_t> region_;
};

// The pack is loaded first, because LoadMovixSkin looks the sizes up in it. Two location values
// take the pack's 64 x 48, four values give 30 x 40 in spite of the pack, and a name the pack
// lacks gives 0 x 0.
TEST_F(SkinTextsTest, ImageSizesComeFromThePackOrTheFourValueLocation) {
  LoadKnobPack();
  WriteUnitTextFile(skin_ / "Movix.inf",
                    "<START/>\n"
                    "<Type=ICON Name=knob Location=10,20/>\n"
                    "<Type=ICON Name=knob Location=10,20,30,40/>\n"
                    "<Type=ICON Name=missing Location=5,6/>\n"
                    "<END/>\n<START/>\n<END/>\n<START/>\n"
                    "<Type=FLAG Name0=knob Name1=missing Location=1,2/>\n"
                    "<END/>\n<FILEEND/>\n");
  EXPECT_EQ(movix::LoadMovixSkin(), 1);
  const auto& icons = movix::Skin().Icons;
  EXPECT_EQ(icons[0].width, 64);
  EXPECT_EQ(icons[0].height, 48);
  EXPECT_EQ(icons[1].x, 10);
  EXPECT_EQ(icons[1].width, 30);
  EXPECT_EQ(icons[1].height, 40);
  EXPECT_EQ(icons[2].width, 0) << "an image the pack lacks: 0 x 0";
  EXPECT_EQ(icons[2].height, 0);
  // The empty second section makes the FLAG record part of the third, which fills S3Flags; its
  // width is that of knob although Name1 is not in the pack.
  EXPECT_EQ(movix::Skin().S3Flags[0].width, 64);
  movix::BuildMovixRects();
  EXPECT_EQ(movix::Rects().MirrorSideRects[1].top, 250);
}

TEST_F(SkinTextsTest, ALangstrRecordIsDroppedButRestartsTheRunOfItsSection) {
  WriteUnitTextFile(skin_ / "Movix.inf",
                    "<START/>\n"
                    "<Type=TEXT TextId=first Location=1,1/>\n"
                    "<Type=TEXT TextId=second Location=2,2/>\n"
                    "<Type=LANGSTR TextId=lang/>\n"
                    "<Type=TEXT TextId=third Location=3,3/>\n"
                    "<END/>\n<FILEEND/>\n");
  movix::LoadMovixSkin();
  // The first two texts took places 0 and 1; LANGSTR sent the next place back to 0, so "third"
  // overwrote "first" and "second" stayed.
  EXPECT_EQ(FieldText(movix::Skin().Texts[0].TextId), u"third");
  EXPECT_EQ(FieldText(movix::Skin().Texts[1].TextId), u"second");
  // In a text file every record after START is a text, LANGSTR too.
  WriteUnitTextFile(skin_ / "MovixTextEN.inf",
                    "<START/>\n<Type=LANGUAGE TextId=a TextFont=Tahoma Text=A/>\n"
                    "<Type=LANGSTR TextId=b TextFont=Tahoma Text=B/>\n<END/>\n");
  movix::LoadMovixTexts(0);
  EXPECT_EQ(movix::FindOsdText(u"b"), u"B");
  EXPECT_EQ(movix::FindOsdText(u"nothing"), u" ");
  EXPECT_EQ(movix::FindOsdText(u"a"), u"A");
}

// The 216 names are 12 blocks of 18, one for each language, and the index is language * 18 plus
// the code's place in the block. Code 21 has place 9, so language 2 gives 36 + 9 = 45 and language
// 11 gives 198 + 9 = 207. A language outside the blocks gives 0, without a place added.
TEST_F(SkinTextsTest, DvdLanguageNamesByCodeAndLanguage) {
  std::string names = "<START/>\n";
  for (int i = 0; i < 216; ++i) names += "<Type=LANGUAGE TextId=n" + std::to_string(i) + " TextFont=Tahoma Text=N" + std::to_string(i) + "/>\n";
  WriteUnitTextFile(skin_ / "MovixDvdSub.inf", names + "<END/>\n");
  EXPECT_EQ(movix::LoadDvdSubtitleNames(movix::DvdLanguageNames()), 1);
  EXPECT_EQ(FieldText(movix::DvdLanguageNames()[215].Text), u"N215");
  struct Case {
    std::uint32_t language, code;
    std::size_t index;
  };
  const Case cases[] = {
      {255, 21, 0},  // before the first show
      {14, 21, 0},   // no such language
      {0, 21, 9},    {2, 21, 45}, {2, 99, 36},  // an unknown code: the block's code 0
      {11, 23, 215}, {11, 0x115, 207},          // the low byte: 0x15 is 21
  };
  for (const Case& c : cases) {
    S().CurLanguage = c.language;
    EXPECT_EQ(movix::DvdLanguageIndex(c.code), c.index) << c.language << " " << c.code;
  }
}

TEST_F(SkinTextsTest, MByteToWCharTakesTheCodePageOfTheLanguageAndKeepsToTheBuffer) {
  struct Case {
    std::uint32_t language;
    const char* text;
    std::u16string expected;
  };
  // Code page 936 reads the first text's four bytes as two characters of two bytes each; 1251
  // takes each byte as one character, so C0 E1 gives two.
  const Case cases[] = {
      {255, "\xC4\xE3\xBA\xC3", u"\u4F60\u597D"},  // 936 before the first show
      {14, "\xC4\xE3", u"\u4F60"},                 // and for a language past the list
      {5, "\xC0\xE1", u"\u0410\u0431"},            // 1251
      {6, "\xE0", u"\u05D0"},                      // 1255
      {1, "\xE9", u"\u00E9"},                      // 1252
  };
  for (const Case& c : cases) {
    S().CurLanguage = c.language;
    // Not initialised, so the comparison below relies on the conversion to end the text itself.
    char16_t out[16];
    movix::MByteToWChar(c.text, out);
    EXPECT_EQ(std::u16string(out), c.expected) << c.language;
  }
  S().CurLanguage = 1;
  char16_t small[4] = {u'x', u'x', u'x', u'x'};
  // No length is passed; the bound is the array's own size of 4, three characters and the ending
  // zero.
  movix::MByteToWChar("abcdefgh", small);
  EXPECT_EQ(std::u16string(small), u"abc") << "at most the buffer, always ended";
  DebugLines().clear();
  movix::MByteToWChar("", small);
  EXPECT_EQ(std::u16string(small), u"abc") << "an empty text leaves the buffer";
  EXPECT_EQ(LinesWith("[MByteToWChar] Failled").size(), 1u);
}

TEST_F(SkinTextsTest, ATextureOfAnUnknownTextIdIsNotMade) {
  SkinText text{};
  // Copies the seven characters without an ending zero, which the zeroed record supplies. SetUp
  // cleared the text table, so the id has no entry.
  std::copy_n(u"nothing", 7, text.TextId);
  text.FontSize = 20;
  EXPECT_EQ(movix::CreateOsdTextTexture(text, nullptr, 0, 0), 0);
}

}  // namespace
