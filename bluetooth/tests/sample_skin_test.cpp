// The sample skin as BlueTooth reads it on a unit laid out from this build: every record in its
// section with its image in BlueTooth's pack, the places the screens and the hit test rely on, and
// all 68 texts of every language in its own script.
#include <algorithm>

#include "bluetooth/bt_skin.h"
#include "bluetooth/bt_texts.h"
#include "corvane/tests/unit_fixture.h"
#include "framework/language_text.h"
#include "platform/fs/utf.h"
#include "platform/pixbase/image_pack.h"

namespace corvane_testing {
namespace {

using namespace bluetooth;

class BtSampleSkinTest : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    Skin() = BtSkin{};
    ButtonRects() = BtButtonRects{};
    // Only the pack's index matters here: the sizes of the images.
    region_.assign(pixbase::kSlotRegionBytes[0] / 2, 0);
    ASSERT_TRUE(pixbase::LoadImagePack("\\NandStore\\VRN\\Skin\\BlueTooth.pak", 0, region_.data(), region_.size() * 2));
    LoadBlueToothSkin();
    BuildBluetoothButtonRects();
  }
  void TearDown() override {
    pixbase::UnloadImagePacks();
    UnitTest::TearDown();
  }

  // The image names of every record of the skin, with where each stands.
  static std::vector<std::pair<std::string, std::u16string>> Names() {
    std::vector<std::pair<std::string, std::u16string>> names;
    const BtSkin& s = Skin();
    const auto icons = [&](const auto& table, const std::string& where) {
      for (std::size_t i = 0; i < table.size(); ++i) names.emplace_back(where + " " + std::to_string(i), FieldText(table[i].Name));
    };
    const auto flashes = [&](const auto& table, const std::string& where) {
      for (std::size_t i = 0; i < table.size(); ++i) {
        for (const auto& name : table[i].Name) names.emplace_back(where + " " + std::to_string(i), FieldText(name));
      }
    };
    icons(s.Icons, "S1 ICON");
    icons(s.Buttons1, "S1 BUTTON1");
    for (std::size_t i = 0; i < s.Flags.size(); ++i) {
      names.emplace_back("S1 FLAG " + std::to_string(i), FieldText(s.Flags[i].Name0));
      names.emplace_back("S1 FLAG " + std::to_string(i), FieldText(s.Flags[i].Name1));
    }
    flashes(s.Flashes, "S1 FLASH");
    icons(s.S2Buttons1, "S2 BUTTON1");
    icons(s.S3Icons, "S3 ICON");
    icons(s.S3Buttons1, "S3 BUTTON1");
    flashes(s.S3Flashes, "S3 FLASH");
    icons(s.S4Icons, "S4 ICON");
    icons(s.S4Buttons1, "S4 BUTTON1");
    flashes(s.S4Flashes, "S4 FLASH");
    return names;
  }

  // An image's size in the pack.
  static std::pair<int, int> SizeOf(const char16_t* name) {
    int width = 0, height = 0;
    Mem_GetUiObjectInfo(name, &width, &height, 0);
    return {width, height};
  }

  std::vector<std::uint16_t> region_;
};

TEST_F(BtSampleSkinTest, EveryRecordIsThereAndEveryImageItNamesIsInThePack) {
  for (const auto& [where, name] : Names()) {
    EXPECT_FALSE(name.empty()) << where << ": every index holds a record";
    if (name.empty() || name == u"@") continue;
    int width = 0, height = 0;
    EXPECT_EQ(Mem_GetUiObjectInfo(std::u16string(name).c_str(), &width, &height, 0), 1) << where << " " << fs::ToUtf8(name);
  }
  for (std::size_t i = 0; i < Skin().Texts.size(); ++i) EXPECT_FALSE(FieldText(Skin().Texts[i].TextId).empty()) << "S1 TEXT " << i;
}

TEST_F(BtSampleSkinTest, TheScreensAndTheHitTestFindTheirPlaces) {
  const BtSkin& s = Skin();
  const BtButtonRects& r = ButtonRects();
  const auto inside = [](const PixRect& rect) { return rect.left >= -13 && rect.top >= -13 && rect.right <= 813 && rect.bottom <= 493; };
  // The list rows 80 pixels apart from the top band's end, their row text 22 pixels lower.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(s.Buttons1[25 + i].y, s.Buttons1[25].y + 80 * i) << "row " << i;
    EXPECT_EQ(s.Texts[16].y + 80 * i, 107 + 80 * i);
    EXPECT_LE(s.Buttons1[25 + i].y + s.Buttons1[25 + i].height, 480) << "row " << i;
  }
  EXPECT_GE(s.Buttons1[25].y, 85);
  EXPECT_EQ(r.ListDragStrip.bottom, 480);
  EXPECT_EQ(r.ListDragStrip.top, s.Buttons1[25].y);
  // The phonebook rows 55 pixels apart, their separators from y 250.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.S3Buttons1[16 + i].y + 55, 250 + 55 * i) << "phonebook row " << i;
  EXPECT_EQ(s.S3Icons[1].y, 250);
  EXPECT_EQ(r.PhonebookDragStrip.bottom, 480);
  // The scroll thumb's 307 pixels of travel, the bar's 453 pixels, the mirror notice's box.
  EXPECT_EQ(SizeOf(s.Icons[17].Name).second - SizeOf(s.Icons[18].Name).second, 307);
  EXPECT_EQ(SizeOf(s.Icons[37].Name).first, 453);
  EXPECT_EQ(217 + SizeOf(s.Icons[8].Name).first, 603) << "the notice lines fill its width";
  // The volume panel holds 70 segments 6 pixels apart.
  EXPECT_LE(s.Icons[26].x + 6 * 69 + SizeOf(s.Icons[26].Name).first, SizeOf(s.Icons[25].Name).first);
  // Every drawn button lies on the screen (margins included); no two enlarged ones overlap.
  for (std::size_t i = 0; i < r.MainButtonRects.size(); ++i) {
    if (FieldText(s.Buttons1[i].Name) == u"@") continue;
    EXPECT_TRUE(inside(r.MainButtonRects[i])) << "S1 BUTTON1 " << i;
    for (std::size_t j = 32; j < 42; ++j) {
      if (j == i || i < 32 || i >= 42) continue;
      const PixRect& a = r.MainButtonRects[i];
      const PixRect& b = r.MainButtonRects[j];
      EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) << i << " and " << j;
    }
  }
}

TEST_F(BtSampleSkinTest, EveryLanguageHoldsAllItsTextsInItsScript) {
  struct Case {
    int language;
    char16_t first, last;  // the script's block, found in entry 26 ("incoming call")
  } cases[] = {
      {0, u'A', u'z'},       {1, u'A', u'z'},       {2, u'A', u'z'},       {3, 0x4E00, 0x9FFF},
      {4, 0x4E00, 0x9FFF},   {5, 0x0400, 0x04FF},   {6, 0x0590, 0x05FF},   {7, 0x0600, 0x06FF},
      {8, u'A', u'z'},       {9, u'A', u'z'},       {10, u'A', u'z'},      {11, u'A', u'z'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "language " << c.language);
    for (TextEntry& entry : BtTextTable()) entry = TextEntry{};
    LoadBluetoothTexts(c.language, BtTextTable());
    for (std::size_t i = 0; i < BT_TEXT_ENTRIES; ++i) EXPECT_FALSE(FieldText(BtTextTable()[i].Text).empty()) << "entry " << i;
    const std::u16string_view incoming = FieldText(BtTextTable()[26].Text);
    EXPECT_TRUE(std::any_of(incoming.begin(), incoming.end(), [&](char16_t u) { return u >= c.first && u <= c.last; }))
        << fs::ToUtf8(incoming);
    for (std::size_t i = 0; i < Skin().Texts.size(); ++i) {
      EXPECT_NE(FindTextEntry(BtTextTable(), FieldText(Skin().Texts[i].TextId)), nullptr) << "S1 TEXT " << i;
    }
  }
}

}  // namespace
}  // namespace corvane_testing
