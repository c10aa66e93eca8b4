// Tuner's start-up on the sample skin: the sections of "Radio.inf" with their capacities, the hit
// rectangles built from the packs' image sizes, and the text file and code page of each language.
#include <filesystem>
#include <fstream>

#include "framework/tests/skin_test_files.h"

#include "platform/pixbase/code_page.h"
#include "platform/sorbel/sorbel.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_texts.h"
#include "tuner/status_block.h"
#include "tuner/tests/tuner_fixture.h"
#include "tuner/tuner_start.h"

namespace tuner_testing {
namespace {

using tuner::ButtonRect;
using tuner::ButtonRectsOf;
using tuner::RadioSkin;
using tuner::SkinSectionOf;

class TunerStartSkinTextsTest : public TunerTest {};

TEST_F(TunerStartSkinTextsTest, StartUpLoadsTheSkinBuildsTheRectanglesAndCallsTheMediaLibrary) {
  const int sorbelCalls = sorbel::InitCallCount();
  StartShell();
  EXPECT_EQ(sorbel::InitCallCount(), sorbelCalls + 1);
  EXPECT_EQ(tuner::Started().LoadedLanguage.load(), tuner::NO_LANGUAGE) << "the first show loads the texts";
  EXPECT_NE(tuner::Started().BackgroundBuffer.load(), 0u);
  EXPECT_NE(tuner::Started().SyncEvent, kernel::kNoHandle);

  // Every section filled to its capacity, nothing beyond.
  EXPECT_EQ(FieldText(SkinSectionOf(1).Buttons1[28].Name), u"Tuner_btn_home");
  EXPECT_EQ(FieldText(SkinSectionOf(1).Texts[76].TextId).empty(), false);
  EXPECT_EQ(FieldText(SkinSectionOf(2).Flashes[12].Name[0]), u"Tuner_mark");
  EXPECT_EQ(FieldText(SkinSectionOf(3).Buttons1[10].Name), u"Tuner_pty_row");
  EXPECT_TRUE(FieldText(SkinSectionOf(3).Flags[0].Name0).empty()) << "section 3 keeps no FLAG";

  // The title-bar squares along the run, the others from their images.
  const auto s1 = ButtonRectsOf(1);
  ASSERT_EQ(s1.size(), 29u);
  EXPECT_EQ(s1[0], (ButtonRect{0, 0, 80, 80}));
  EXPECT_EQ(s1[3], (ButtonRect{720, 0, 800, 80}));
  EXPECT_EQ(s1[4], (ButtonRect{2, 404, 98, 476})) << "96 by 72 from the pack";
  EXPECT_EQ(s1[12], (ButtonRect{10, 90, 130, 150}));
  EXPECT_EQ(s1[28], (ButtonRect{160, 0, 240, 80}));
  EXPECT_EQ(SkinSectionOf(1).Buttons1[12].width, 120);
  EXPECT_EQ(ButtonRectsOf(3)[2], (ButtonRect{720, 0, 800, 80})) << "three squares in section 3";
  EXPECT_EQ(ButtonRectsOf(3)[3], (ButtonRect{10, 100, 90, 180})) << "the music tab, 80 by 80 from the pack";

  // The panel's tabs and cells.
  const auto& cells = RadioSkin().PanelCellRects;
  EXPECT_EQ(cells[0], s1[24]);
  EXPECT_EQ(cells[3], s1[27]);
  EXPECT_EQ(cells[4], (ButtonRect{157, s1[24].top, 257, s1[24].bottom}));
  EXPECT_EQ(cells[9], (ButtonRect{697, s1[24].top, 797, s1[24].bottom}));
  EXPECT_EQ(cells[10], (ButtonRect{157, s1[25].top, 243, s1[25].bottom}));
  EXPECT_EQ(cells[16], (ButtonRect{703, s1[25].top, 789, s1[25].bottom}));
  EXPECT_EQ(cells[28], (ButtonRect{697, s1[27].top, 797, s1[27].bottom}));
}

TEST_F(TunerStartSkinTextsTest, AMissingSkinFileLeavesEmptyTablesWithOneDebugLine) {
  std::filesystem::remove(unit_.root() + "/NandStore/VRN/Skin/Radio.inf");
  StartShell();
  EXPECT_EQ(CountLines(Saw().Copy(), u"[Tuner] LoadRadioSkin: no \\NandStore\\VRN\\Skin\\Radio.inf"), 1u);
  EXPECT_TRUE(FieldText(SkinSectionOf(1).Buttons1[0].Name).empty());
  EXPECT_EQ(ButtonRectsOf(1)[5], ButtonRect{});
  Show(0x20);  // the program runs on
  EXPECT_EQ(tuner::LoadRadioSkin(1), 0) << "a non-zero flag reads nothing";
}

struct LanguageCase {
  std::uint32_t language;
  std::uint8_t codePageIndex;  // frame byte 31, for the English file
  std::u16string firstText;    // entry 0 names the file's language
  std::uint32_t codePage;
};

TEST_F(TunerStartSkinTextsTest, EachLanguageLoadsItsFileWithItsCodePage) {
  const LanguageCase cases[] = {
      {7, 0, u"עברית", 1256},     // Arabic: the Hebrew texts with the Arabic code page
      {6, 0, u"עברית", 1255},
      {3, 0, u"中文", 950},
      {4, 0, u"简体中文", 936},
      {5, 0, u"Русский", 1251},
      {11, 0, u"Français", 1252},
      {0, 8, u"English", 1256},   // English: the code page of byte 31
      {0, 0, u"English", 936},
      {12, 5, u"English", 1253},  // an index past the table reads English
      {0, 11, u"English", 1253},  // no code page for 11: the one before stays
  };
  for (const LanguageCase& c : cases) {
    SCOPED_TRACE(c.language);
    tuner::Status().CodePageIndex = c.codePageIndex;
    EXPECT_EQ(tuner::LoadRadioTexts(c.language, tuner::TextTable()), 1);
    EXPECT_EQ(FieldText(tuner::TextTable()[0].Text), c.firstText);
    EXPECT_EQ(pixbase::CurrentCodePage(), c.codePage);
    EXPECT_EQ(FieldText(tuner::TextTable()[143].TextId), u"Code15") << "all 144 entries";
  }
}

TEST_F(TunerStartSkinTextsTest, AMissingTextFileKeepsTheTextsLoadedBefore) {
  ASSERT_EQ(tuner::LoadRadioTexts(5, tuner::TextTable()), 1);
  std::filesystem::remove(unit_.root() + "/NandStore/VRN/Skin/RadioTxtGerman.inf");
  ASSERT_EQ(tuner::LoadRadioTexts(8, tuner::TextTable()), 1);
  EXPECT_EQ(FieldText(tuner::TextTable()[0].Text), u"Русский");
  EXPECT_EQ(pixbase::CurrentCodePage(), 1252u) << "the code page is set all the same";
  EXPECT_EQ(CountLines(Saw().Copy(), u"[Tuner] LoadRadioTexts: no \\NandStore\\VRN\\Skin\\RadioTxtGerman.inf"), 1u);
}

TEST_F(TunerStartSkinTextsTest, AShorterTextFileLeavesNoTextsOfTheLanguageBefore) {
  ASSERT_EQ(tuner::LoadRadioTexts(5, tuner::TextTable()), 1);
  // A German file of two texts in place of the sample's.
  const std::string path = unit_.root() + "/NandStore/VRN/Skin/RadioTxtGerman.inf";
  std::filesystem::remove(path);
  std::ofstream(path, std::ios::binary) << framework_testing::Utf16Bytes(framework_testing::Lines(
      {u"<START/>", u"<Type=LANGUAGE TextId=Language TextFont=Tahoma Text=Deutsch/>",
       u"<Type=LANGUAGE TextId=Tuner TextFont=Tahoma Text=Tuner/>", u"<END/>"}));
  ASSERT_EQ(tuner::LoadRadioTexts(8, tuner::TextTable()), 1);
  EXPECT_EQ(FieldText(tuner::TextTable()[0].Text), u"Deutsch");
  EXPECT_EQ(FieldText(tuner::TextTable()[2].Text), u"") << "not the Russian text of entry 2";
  EXPECT_EQ(FieldText(tuner::TextTable()[143].TextId), u"");
}

}  // namespace
}  // namespace tuner_testing
