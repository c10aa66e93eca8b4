// The sample skin as Setting reads it on a unit laid out from this build: every record in its
// section, every button sized by Setting's pack, the places the screens rely on, and every text
// that a record names in the text file of every language.
#include <algorithm>

#include "framework/language_text.h"
#include "platform/pixbase/image_pack.h"
#include "setting/button_rects.h"
#include "setting/home_skin.h"
#include "setting/tests/setting_fixture.h"
#include "setting/text_table.h"

namespace setting_testing {
namespace {

using namespace setting;

class SettingSampleLayoutTest : public SettingTest {
 protected:
  void SetUp() override {
    SettingTest::SetUp();
    LinkSampleSkin();
    // Only the pack's index matters here: the sizes of the images.
    region_.assign(pixbase::kSlotRegionBytes[0] / 2, 0);
    ASSERT_TRUE(pixbase::LoadImagePack("\\NandStore\\VRN\\Skin\\Setting_Red.pak", 0, region_.data(), region_.size() * 2));
    LoadHomeSkin();
    BuildButtonRects();
  }

  // The names of the records of every section that name an image, and what each is.
  template <class Section>
  static void CollectNames(const Section& section, const std::string& where, std::vector<std::pair<std::string, std::u16string>>& names) {
    for (std::size_t i = 0; i < section.Icon.size(); ++i) names.emplace_back(where + " ICON " + std::to_string(i), FieldText(section.Icon[i].Name));
    for (std::size_t i = 0; i < section.Button1.size(); ++i) names.emplace_back(where + " BUTTON1 " + std::to_string(i), FieldText(section.Button1[i].Name));
    for (std::size_t i = 0; i < section.Flag.size(); ++i) {
      names.emplace_back(where + " FLAG " + std::to_string(i), FieldText(section.Flag[i].Name0));
      names.emplace_back(where + " FLAG " + std::to_string(i), FieldText(section.Flag[i].Name1));
    }
    for (std::size_t i = 0; i < section.Flash.size(); ++i) {
      for (const auto& name : section.Flash[i].Name) names.emplace_back(where + " FLASH " + std::to_string(i), FieldText(name));
    }
  }
  template <class Section>
  static void CollectTexts(const Section& section, const std::string& where, std::vector<std::pair<std::string, std::u16string>>& ids) {
    for (std::size_t i = 0; i < section.Text.size(); ++i) ids.emplace_back(where + " TEXT " + std::to_string(i), FieldText(section.Text[i].TextId));
  }
  template <class Collect>
  static std::vector<std::pair<std::string, std::u16string>> EverySection(Collect collect) {
    std::vector<std::pair<std::string, std::u16string>> all;
    const HomeSkin& k = Skin();
    collect(k.HomeSection, "S1", all);
    collect(k.GeneralSection, "S2", all);
    collect(k.EqSection, "S3", all);
    collect(k.SoundSection, "S4", all);
    collect(k.LevelSection, "S5", all);
    collect(k.MarkedKeysSection, "S6", all);
    collect(k.OptionListSection, "S7", all);
    return all;
  }

};

TEST_F(SettingSampleLayoutTest, EveryRecordIsThereAndEveryImageItNamesIsInThePack) {
  EXPECT_TRUE(SeenLines().empty()) << fs::ToUtf8(SeenLines().front());
  const auto names = EverySection([](const auto& s, const std::string& w, auto& all) { CollectNames(s, w, all); });
  for (const auto& [where, name] : names) {
    EXPECT_FALSE(name.empty()) << where << ": every index holds a record";
    if (name.empty() || name == u"@") continue;
    int width = 0, height = 0;
    EXPECT_EQ(Mem_GetUiObjectInfo(std::u16string(name).c_str(), &width, &height, 0), 1) << where << " " << fs::ToUtf8(name);
  }
}

TEST_F(SettingSampleLayoutTest, TheScreensFindTheirFixedPlaces) {
  const HomeSkin& k = Skin();
  const ButtonRectSets& r = ButtonRects();
  // The title-bar buttons of the settings screens: 80 x 80 images at (0, 0), (80, 0), (160, 0).
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r.GeneralRects[i], (HitRect{80 * i, 0, 80 * i + 80, 80}));
    EXPECT_EQ(r.EqRects[i], (HitRect{80 * i, 0, 80 * i + 80, 80}));
    EXPECT_EQ(r.SoundRects[i], (HitRect{80 * i, 0, 80 * i + 80, 80}));
    EXPECT_EQ(k.GeneralSection.Button1[i].width, 80);
    EXPECT_EQ(k.GeneralSection.Button1[i].height, 80);
  }
  EXPECT_EQ(k.GeneralSection.Icon[3].x, 476);
  // The EQ knobs' centres, and the carousel strip from x 92 to the previous-type button, y 410..480.
  const int centres[] = {145, 399, 655};
  for (int i = 0; i < 3; ++i) EXPECT_EQ((r.EqRects[3 + i].left + r.EqRects[3 + i].right) / 2, centres[i]) << "knob " << i;
  EXPECT_EQ(r.EqRects[7].top, 410);
  EXPECT_EQ(r.EqRects[7].bottom, 480);
  EXPECT_GT(r.EqRects[7].left, 92);
  // The level slider's knob, at level 10 and at level 0 (136 pixels lower), centred inside its touch
  // area {711, 234, 767, 395}, level 10 at the top; the language confirm button inside its area.
  const SkinIcon& knob = k.LevelSection.Icon[2];
  int knobWidth = 0, knobHeight = 0;
  Mem_GetUiObjectInfo(knob.Name, &knobWidth, &knobHeight, 0);
  const int knobCentreX = knob.x + knobWidth / 2;
  for (const int centreY : {knob.y + knobHeight / 2, knob.y + 136 + knobHeight / 2}) {
    EXPECT_TRUE(knobCentreX >= 711 && knobCentreX < 767 && centreY >= 234 && centreY < 395) << centreY;
  }
  const SkinIcon& confirm = k.GeneralSection.Icon[13];
  int width = 0, height = 0;
  Mem_GetUiObjectInfo(confirm.Name, &width, &height, 0);
  EXPECT_TRUE(confirm.x >= 550 && confirm.y >= 398 && confirm.x + width <= 800 && confirm.y + height <= 480);
  // The popup rows stand 80 px apart from (ICON 3 x + 2, ICON 3 y - 164).
  const SkinIcon& top = k.GeneralSection.Icon[3];
  for (int j = 0; j < 5; ++j) {
    EXPECT_EQ(r.GeneralRects[14 + j].left, top.x + 2) << "popup row " << j;
    EXPECT_EQ(r.GeneralRects[14 + j].top, top.y - 164 + 80 * j) << "popup row " << j;
  }
  EXPECT_GE(k.GeneralSection.Icon[4].y - top.y, 104) << "room for six popup items";
  EXPECT_EQ(k.HomeSection.Icon[1].y, 369) << "the dock bar where the closed panel ends";
  // The point the whole-unit tap uses is on no button of the main menu.
  EXPECT_EQ(FindRect(r.DockRects, 400, 30), -1);
}

TEST_F(SettingSampleLayoutTest, EveryLanguageHoldsTheTextOfEveryRecord) {
  const auto ids = EverySection([](const auto& s, const std::string& w, auto& all) { CollectTexts(s, w, all); });
  for (int language = 0; language <= 11; ++language) {
    SCOPED_TRACE(testing::Message() << "language " << language);
    ResetTextTable();
    LoadLanguageText(language, TextTable());
    EXPECT_FALSE(FieldText(TextTable()[SETTING_TEXT_ENTRIES - 1].TextId).empty()) << "all 206 entries";
    EXPECT_FALSE(EntryText(INDICATOR_TEXT_ENTRY).empty());
    for (const auto& [where, id] : ids) {
      EXPECT_NE(FindTextEntry(TextTable(), id), nullptr) << where << " " << fs::ToUtf8(id);
    }
  }
}

TEST_F(SettingSampleLayoutTest, TheGeneralScreensRowsReadTopToBottomTheLabelsOfWhatTheyDo) {
  // Each row's label as the general screen makes it: the TEXT record's id looked up in the text
  // table the program loaded (English), or the entry the screen takes by its number.
  ResetTextTable();
  LoadLanguageText(0, TextTable());
  const HomeSkin& k = Skin();
  auto label = [&k](int record) {
    const TextEntry* entry = FindTextEntry(TextTable(), FieldText(k.GeneralSection.Text[static_cast<std::size_t>(record)].TextId));
    std::u16string shown = entry == nullptr ? std::u16string(u"(none)") : std::u16string(FieldText(entry->Text));
    std::ranges::replace(shown, u'_', u' ');  // as the screen shows it
    return shown;
  };
  struct Row {
    const char* does;
    int text;  // -1: entry 136, the ninth row's label
    std::u16string label;
  } tab1[] = {
      {"popup 1, the six regions", 7, u"Region"},
      {"[C0 12], an on/off setting", 8, u"Key beep"},
      {"popup 3, the language", 9, u"Language"},
      {"the calibration question", 10, u"Touch calibration"},
      {"[C0 15], 12 or 24 hours", 11, u"Clock format"},
      {"popup 6, the date", 12, u"Date"},
      {"popup 7, the time", 13, u"Time"},
      {"[C0 24], an on/off setting", 14, u"Parking guide"},
      {"[C0 26], an on/off setting", -1, u"Steering keys"},
      {"[C0 2A n], the camera number", 63, u"Rear camera"},
  };
  int lastY = 0;
  for (const Row& row : tab1) {
    SCOPED_TRACE(row.does);
    EXPECT_EQ(row.text < 0 ? EntryText(136) : label(row.text), row.label);
    if (row.text >= 7 && row.text <= 11) {
      EXPECT_GT(k.GeneralSection.Text[static_cast<std::size_t>(row.text)].y, lastY) << "top to bottom";
      lastY = k.GeneralSection.Text[static_cast<std::size_t>(row.text)].y;
    }
  }
  const Row others[] = {
      {"tab 2: the version tag", 16, u"Software version"},  {"tab 2: VersionTexts 1", 17, u"DVD version"},
      {"tab 2: VersionTexts 0", 18, u"MCU version"},         {"tab 2: the Bluetooth version", 19, u"Bluetooth version"},
      {"tab 2: the address above it", 62, u"Bluetooth address"}, {"tab 2: the reset dialog", 22, u"Factory reset"},
      {"tab 3: [C0 90]", 23, u"Display mode"},               {"tab 3: the level page", 24, u"Level settings"},
      {"tab 4: the title", 4, u"Bluetooth"},                 {"tab 4: the PIN", 29, u"PIN code"},
      {"tab 4: the device name", 30, u"Device name"},
  };
  for (const Row& row : others) {
    SCOPED_TRACE(row.does);
    EXPECT_EQ(label(row.text), row.label);
  }
  EXPECT_EQ(EntryText(96), u"Start") << "the value of the rows that act";
}

}  // namespace
}  // namespace setting_testing
