// BlueTooth's skin and texts: the four sections with their capacities, the hit rectangles with their
// margins and strips, and the text files by language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bluetooth/bt_skin.h"
#include "bluetooth/bt_state.h"
#include "bluetooth/bt_texts.h"
#include "framework/tests/skin_test_files.h"
#include "platform/pixbase/image_pack.h"
#include "platform/pixbase/pak_format.h"

namespace bluetooth {
namespace {

using framework_testing::Text;

// Each test writes skin or text files, has the loaders read them, and compares the shared objects
// they fill: Skin(), ButtonRects() and BtTextTable(). Image sizes come from a small pack that only
// the rectangle test loads.
class BtSkinTextsTest : public framework_testing::SkinFilesTest {
 protected:
  // These objects outlive a test. Without the clearing, a record left by an earlier test could
  // pass for a loaded one, and the test without a skin file would not find zeros.
  void SetUp() override {
    ResetBtState();
    Skin() = BtSkin{};
    ButtonRects() = BtButtonRects{};
    for (TextEntry& entry : BtTextTable()) entry = TextEntry{};
  }
  // The loaded pack was given region_ as its memory, so it is unloaded here, before the fixture
  // and that buffer are destroyed.
  void TearDown() override { pixbase::UnloadImagePacks(); }

  // A pack of two images: "key" 100 x 60 and "row" 700 x 80.
  void LoadPack() {
    pixbase::PakIndex index;
    index.entries.push_back({"key", 0, 100, 60, pixbase::PixelFormat::Rgb565});
    // An Rgb565 pixel takes two bytes, so "row" begins after the 100 * 60 * 2 = 12000 bytes of
    // "key". Both images together take 124000 bytes.
    index.entries.push_back({"row", 100 * 60 * 2, 700, 80, pixbase::PixelFormat::Rgb565});
    index.dataLength = (100 * 60 + 700 * 80) * 2;
    const std::vector<unsigned char> pak = pixbase::EncodePakIndex(index);
    WriteRawSkinFile("BlueTooth.pak", std::string(pak.begin(), pak.end()));
    // The buffer counts 16-bit units and the loader bytes: 62000 elements for a length of 124000.
    region_.assign(index.dataLength / 2, 0);
    ASSERT_TRUE(pixbase::LoadImagePack("\\NandStore\\VRN\\Skin\\BlueTooth.pak", 0, region_.data(), index.dataLength));
  }

  // `count` records of one type, the n-th at (n, 2n) and named by `name` (n replaces "%").
  static std::u16string Records(const std::u16string& type, int count, const std::u16string& name = u"key") {
    std::u16string text;
    for (int n = 0; n < count; ++n) {
      const std::u16string number = fs::ToUtf16(std::to_string(n));
      std::u16string named = name;
      // Only the first "%" is replaced. A name without one is the same in all records, which then
      // differ only in their location.
      if (const auto at = named.find(u'%'); at != std::u16string::npos) named.replace(at, 1, number);
      // The names by the type's form: one, two (FLAG) or six (FLASH), the first `named`.
      std::u16string names = (type == u"TEXT" ? u"TextId=" : type == u"ICON" || type == u"BUTTON1" ? u"Name=" : u"Name0=") + named;
      if (type == u"FLAG") names += u" Name1=@";
      if (type == u"FLASH") names += u" Name1=@ Name2=@ Name3=@ Name4=@ Name5=@";
      // The location encodes the index, so a test can tell which record landed in a slot: record
      // 21 stands at 21,42.
      text += u"<Type=" + type + u" " + names + u" Location=" + number + u"," + fs::ToUtf16(std::to_string(2 * n)) + u"/>\r\n";
    }
    return text;
  }

  // A text file of `count` LANGUAGE records, entry n "Tn" with the text `prefix` n.
  void WriteTexts(std::string_view file, int count, const std::string& prefix) const {
    // The START line is needed: a file without it loads nothing, as the last test here shows.
    std::u16string text = u"<START/>\r\n";
    for (int n = 0; n < count; ++n) {
      text += u"<Type=LANGUAGE TextId=T" + fs::ToUtf16(std::to_string(n)) + u" TextFont=Tahoma Text=" +
              fs::ToUtf16(prefix + std::to_string(n)) + u"/>\r\n";
    }
    WriteSkinFile(file, text + u"<END/>\r\n");
  }

  // The memory handed to the image pack; it must stay in place, unresized, while the pack is
  // loaded.
  std::vector<std::uint16_t> region_;
};

// Each kept type gets one record more than its table takes, for example 23 TEXT records for 22
// places. Checking the last place for its own index shows that the surplus record was dropped and
// did not overwrite it: Texts[21] holds t21, not t22.
TEST_F(BtSkinTextsTest, EachSectionKeepsItsTypesUpToItsCapacityAndAFifthStartEndsTheLoad) {
  std::u16string file = u"<START/>\r\n" + Records(u"TEXT", 23, u"t%") + Records(u"FLAG", 11) + Records(u"ICON", 40) +
                        Records(u"BUTTON1", 49) + Records(u"FLASH", 13) + u"<END/>\r\n";
  // Section 2 keeps only BUTTON1: its ICON records are read and dropped.
  file += u"<START/>\r\n" + Records(u"ICON", 3, u"s2icon") + Records(u"BUTTON1", 19, u"s2_%") + u"<END/>\r\n";
  // Section 3 keeps no TEXT. Were these records stored in the one text table, they would replace
  // t0, which is checked below; the TEXT records of the fifth section are caught the same way.
  file += u"<START/>\r\n" + Records(u"TEXT", 2, u"s3text") + Records(u"ICON", 52) + Records(u"BUTTON1", 24) +
          Records(u"FLASH", 13) + u"<END/>\r\n";
  file += u"<START/>\r\n" + Records(u"ICON", 7) + Records(u"BUTTON1", 13) + Records(u"FLASH", 10, u"s4_%") + u"<END/>\r\n";
  // A fifth section is not read.
  file += u"<START/>\r\n" + Records(u"TEXT", 3, u"fifth") + Records(u"BUTTON1", 3, u"fifth") + u"<END/>\r\n<FILEEND/>\r\n";
  WriteSkinFile("BlueTooth.inf", file);
  EXPECT_EQ(LoadBlueToothSkin(), 1);
  const BtSkin& skin = Skin();
  EXPECT_EQ(Text(skin.Texts[0].TextId), "t0");
  EXPECT_EQ(Text(skin.Texts[21].TextId), "t21");
  EXPECT_EQ(skin.Texts[21].x, 21);
  EXPECT_EQ(skin.Texts[21].y, 42);
  EXPECT_EQ(skin.Flags[9].x, 9);
  EXPECT_EQ(skin.Icons[38].x, 38);
  EXPECT_EQ(skin.Buttons1[47].x, 47);
  EXPECT_EQ(skin.Flashes[11].x, 11);
  EXPECT_EQ(Text(skin.S2Buttons1[0].Name), "s2_0") << "section 2's ICON records are dropped, its BUTTON1 run starts at 0";
  EXPECT_EQ(Text(skin.S2Buttons1[17].Name), "s2_17");
  EXPECT_EQ(skin.S3Icons[50].x, 50);
  EXPECT_EQ(skin.S3Buttons1[22].x, 22);
  EXPECT_EQ(skin.S3Flashes[11].x, 11);
  EXPECT_EQ(skin.S4Icons[5].x, 5);
  EXPECT_EQ(skin.S4Buttons1[11].x, 11);
  EXPECT_EQ(Text(skin.S4Flashes[8].Name[0]), "s4_8");
  EXPECT_EQ(skin.S4Flashes[8].x, 8);
}

TEST_F(BtSkinTextsTest, TheSmallButtonsAreThirteenPixelsLargerAndTheStripsReachTheBottom) {
  // The records carry a name and a location but no size, so the pack must be loaded before the
  // skin and the rectangles are built from it.
  LoadPack();
  // Section 1: 48 keys 10 px apart, entry 25 a list row.
  std::u16string file = u"<START/>\r\n";
  // Entry n stands at x = 10n, so the left edge of a rectangle tells which entry it came from.
  for (int n = 0; n < 48; ++n) {
    const std::u16string name = n == 25 ? u"row" : u"key";
    file += u"<Type=BUTTON1 Name=" + name + u" Location=" + fs::ToUtf16(std::to_string(n * 10)) + u",100/>\r\n";
  }
  file += u"<END/>\r\n<START/>\r\n<Type=BUTTON1 Name=key Location=5,6/>\r\n<END/>\r\n<START/>\r\n";
  // Entry 16 is the first phonebook list row and the only one whose image the pack holds; the 16
  // before it name an image that does not exist.
  for (int n = 0; n < 17; ++n) file += u"<Type=BUTTON1 Name=" + std::u16string(n == 16 ? u"row" : u"nothing") +
                                       u" Location=40," + fs::ToUtf16(std::to_string(200 + n)) + u"/>\r\n";
  file += u"<END/>\r\n<START/>\r\n<Type=BUTTON1 Name=key Location=7,8/>\r\n<END/>\r\n<FILEEND/>\r\n";
  WriteSkinFile("BlueTooth.inf", file);
  LoadBlueToothSkin();
  // A value other than zero, so that the last check proves that building the rectangles sets the
  // list back to its top.
  Bt().ListTop = 3;
  BuildBluetoothButtonRects();
  const BtButtonRects& rects = ButtonRects();
  const auto rect = [](const PixRect& r) { return std::vector<int>{r.left, r.top, r.right, r.bottom}; };
  struct Case {
    std::size_t entry;
    std::vector<int> expected;
  };
  // The entries lie on both sides of each change between enlarged and plain. Entry 3 stands at
  // 30,100 with a 100 x 60 image, so 13 pixels on every side give 17, 87, 143, 173; entry 4 keeps
  // its plain 40, 100, 140, 160.
  const Case cases[] = {
      {0, {-13, 87, 113, 173}},  {3, {17, 87, 143, 173}},   {4, {40, 100, 140, 160}},   {22, {220, 100, 320, 160}},
      {23, {217, 87, 343, 173}}, {24, {240, 100, 340, 160}}, {25, {250, 100, 950, 180}}, {31, {310, 100, 410, 160}},
      {32, {307, 87, 433, 173}}, {47, {457, 87, 583, 173}},
  };
  for (const Case& c : cases) EXPECT_EQ(rect(rects.MainButtonRects[c.entry]), c.expected) << "entry " << c.entry;
  EXPECT_EQ(Skin().Buttons1[25].width, 700) << "the entry takes its image's size";
  EXPECT_EQ(Skin().Buttons1[25].height, 80);
  // The strip takes its left, top and right edges from list row 25, but runs down to 480 instead
  // of ending with the row at 180.
  EXPECT_EQ(rect(rects.ListDragStrip), (std::vector<int>{250, 100, 950, 480}));
  EXPECT_EQ(rect(rects.InCallKeyRects[0]), (std::vector<int>{5, 6, 105, 66})) << "no margin outside section 1";
  EXPECT_EQ(rect(rects.PhonebookKeyRects[0]), (std::vector<int>{40, 200, 40, 200})) << "an image the pack lacks: 0 x 0";
  EXPECT_EQ(rect(rects.PhonebookDragStrip), (std::vector<int>{40, 216, 740, 480}));
  EXPECT_EQ(rect(rects.MusicButtonRects[0]), (std::vector<int>{7, 8, 107, 68}));
  EXPECT_EQ(Bt().ListTop, 0u);
}

// With no records, location and size are all zero, but the margin is still applied: 0 - 13 and 0 +
// 13. An enlarged entry therefore has a 26 x 26 area around the origin, while a plain one is
// empty.
TEST_F(BtSkinTextsTest, WithoutTheSkinFileTheEnlargedRectanglesSurroundTheOrigin) {
  // The result is 1 without a file too, so it does not tell whether a skin was read.
  EXPECT_EQ(LoadBlueToothSkin(), 1);
  BuildBluetoothButtonRects();
  const BtButtonRects& rects = ButtonRects();
  for (std::size_t entry : {0u, 3u, 23u, 32u, 47u}) {
    const PixRect& r = rects.MainButtonRects[entry];
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), (std::vector<int>{-13, -13, 13, 13})) << entry;
  }
  const PixRect& plain = rects.MainButtonRects[4];
  EXPECT_EQ((std::vector<int>{plain.left, plain.top, plain.right, plain.bottom}), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(rects.ListDragStrip.bottom, 480);
}

TEST_F(BtSkinTextsTest, TheTextFileComesFromTheLanguageAndEveryOtherIndexTakesEnglish) {
  WriteTexts("BlueToothTxtHebrew.inf", 3, "he");
  WriteTexts("BlueToothTxtARBIC.inf", 3, "ar");
  WriteTexts("BlueToothTxtEN.inf", 3, "en");
  // Index 12 lies past the languages with files of their own, and 0 is English itself. The English
  // cases follow the others, so they also show that the table is overwritten by each load.
  const std::pair<int, std::string> cases[] = {{6, "he1"}, {7, "ar1"}, {12, "en1"}, {0, "en1"}};
  for (const auto& [language, expected] : cases) {
    EXPECT_EQ(LoadBluetoothTexts(language, BtTextTable()), 1);
    EXPECT_EQ(Text(BtTextTable()[1].Text), expected) << "language " << language;
  }
}

// The table ends at entry 67. Records 68 and 69 are dropped, and the last place keeps x67.
TEST_F(BtSkinTextsTest, SeventyRecordsLoadSixtyEight) {
  WriteTexts("BlueToothTxtEN.inf", 70, "x");
  LoadBluetoothTexts(0, BtTextTable());
  EXPECT_EQ(Text(BtTextTable()[67].TextId), "T67");
  EXPECT_EQ(Text(BtTextTable()[67].TextFont), "Tahoma");
  EXPECT_EQ(Text(BtTextTable()[67].Text), "x67");
}

// The steps share one table and depend on their order: English fills all 68 entries, two failed
// loads must leave them alone, and the ten French records must then replace everything.
TEST_F(BtSkinTextsTest, AMissingFileOrOneWithoutStartKeepsTheTableAndAShorterFileLeavesNoOlderTexts) {
  WriteTexts("BlueToothTxtEN.inf", 68, "en");
  LoadBluetoothTexts(0, BtTextTable());
  LoadBluetoothTexts(8, BtTextTable());  // no German file
  EXPECT_EQ(Text(BtTextTable()[67].Text), "en67");
  WriteSkinFile("BlueToothTxtITA.inf", u"<Type=LANGUAGE TextId=T0 TextFont=Tahoma Text=it0/>\r\n<END/>\r\n");
  LoadBluetoothTexts(9, BtTextTable());
  EXPECT_EQ(Text(BtTextTable()[0].Text), "en0") << "a file without START loads nothing";
  WriteTexts("BlueToothTxtFrench.inf", 10, "fr");
  LoadBluetoothTexts(11, BtTextTable());
  EXPECT_EQ(Text(BtTextTable()[9].Text), "fr9");
  // A load that succeeds also empties the entries its file does not reach. The table may be
  // emptied only once START is found, or the two loads before would have lost the English texts.
  EXPECT_EQ(Text(BtTextTable()[10].TextId), "") << "no English text is left after the French ones";
  EXPECT_EQ(Text(BtTextTable()[67].Text), "");
}

}  // namespace
}  // namespace bluetooth
