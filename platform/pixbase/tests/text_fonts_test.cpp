// Face lookup: named faces, the fallback to faces that have the text's glyphs, and font files added
// to the process and listed for the unit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/fs/utf.h"
#include "platform/pixbase/font_files.h"
#include "platform/pixbase/font_library.h"
#include "platform/pixbase/font_list.h"
#include "platform/pixbase/font_match.h"
#include "platform/pixbase/tests/text_test_support.h"
#include "platform/pixbase/text_shaping.h"

namespace pixbase {
namespace {

FaceChoice Choose(std::u16string_view face, std::u16string_view text) {
  FontSession session;
  return ChooseFaces(session, test::PlainFont(28, 0, face), DecodeUtf16(text).text);
}

// Every character that is drawn has a real glyph in the face chosen for it.
void ExpectRealGlyphs(const FaceChoice& choice, std::u16string_view text) {
  const CodePoints codePoints = DecodeUtf16(text);
  ASSERT_EQ(choice.faceOf.size(), codePoints.text.size());
  FontSession session;
  for (std::size_t i = 0; i < codePoints.text.size(); ++i) {
    const FaceRef& ref = choice.faces[choice.faceOf[i]];
    FT_Face face = session.Face(ref.file, ref.index);
    ASSERT_NE(face, nullptr) << ref.file;
    EXPECT_NE(FT_Get_Char_Index(face, codePoints.text[i]), 0u)
        << "U+" << std::hex << static_cast<unsigned>(codePoints.text[i]) << " has no glyph in " << ref.file;
  }
}

std::string FileName(const FaceRef& ref) { return std::filesystem::path(ref.file).filename().string(); }

struct FallbackCase {
  const char* name;
  std::u16string text;
  friend void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }
};

class MissingFace : public ::testing::TestWithParam<FallbackCase> {};

// Tahoma is not installed: the text is drawn by one sans face that has all its glyphs.
TEST_P(MissingFace, FallsBackToOneSansFaceWithTheTextsGlyphs) {
  const FaceChoice choice = Choose(u"Tahoma", GetParam().text);
  ASSERT_EQ(choice.faces.size(), 1u);
  ExpectRealGlyphs(choice, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Scripts, MissingFace,
                         ::testing::Values(FallbackCase{"Latin", u"Équaliseur 98.1"},
                                           FallbackCase{"Cyrillic", u"Громкость"}, FallbackCase{"Greek", u"Ένταση"},
                                           FallbackCase{"Hebrew", u"עוצמת קול"}, FallbackCase{"Arabic", u"مستوى الصوت"},
                                           FallbackCase{"Simplified", u"音量设置"}, FallbackCase{"Traditional", u"音量設定"},
                                           FallbackCase{"ChineseWithLatin", u"FM 收音机"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FaceLookup, InstalledNamedFaceIsUsed) {
  const FaceChoice choice = Choose(u"dejavu serif", u"Setting");
  ASSERT_EQ(choice.faces.size(), 1u);
  EXPECT_EQ(FileName(choice.faces[0]), "DejaVuSerif.ttf");
}

TEST(FaceLookup, BoldAsksForTheBoldFace) {
  FontSession session;
  FontDescription font = test::PlainFont(28, 0, u"Tahoma");
  font.weight = 700;
  const FaceChoice choice = ChooseFaces(session, font, DecodeUtf16(u"Bold").text);
  ASSERT_EQ(choice.faces.size(), 1u);
  EXPECT_TRUE(choice.faces[0].bold);
}

// A named face that lacks the text's glyphs gives way to a face that has them all.
TEST(FaceLookup, NamedFaceWithoutTheGlyphsGivesWay) {
  const FaceChoice choice = Choose(u"DejaVu Serif", u"Radio 收音机");
  ASSERT_EQ(choice.faces.size(), 1u);
  EXPECT_NE(FileName(choice.faces[0]), "DejaVuSerif.ttf");
  ExpectRealGlyphs(choice, u"Radio 收音机");
}

// When no face has every glyph, each character goes to the first face that has it, and the spaces
// and digits stay with the letters before them.
TEST(FaceLookup, TextNoFaceCoversIsDrawnFaceByFace) {
  const std::u16string text = u"مرحبا 中文 1";
  const FaceChoice choice = Choose(u"Tahoma", text);
  EXPECT_EQ(choice.faces.size(), 2u);
  ExpectRealGlyphs(choice, text);
  EXPECT_EQ(choice.faceOf[5], choice.faceOf[4]) << "the space left its word's face";
}

class AddedFonts : public ::testing::Test {
 protected:
  // A copy of DejaVu Sans under a family name that only the copy has.
  std::filesystem::path Place(const char* unitRelative, std::string_view family) {
    const auto target = unit_.root() / unitRelative;
    EXPECT_TRUE(test::WriteRenamedFont(test::kDejaVuSans, target, family));
    return target;
  }
  static std::string ListText() {
    std::ifstream in(UnitFontListPath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  test::ScratchUnit unit_;
};

TEST_F(AddedFonts, AddedFileMakesItsFaceNameResolve) {
  const auto file = Place("NandStore/VRN/FONT/SM.ttf", "Unitsm Face");
  EXPECT_NE(Choose(u"Unitsm Face", u"abc").faces[0].file, file.string());
  EXPECT_EQ(AddFontFile(u"\\NandStore\\VRN\\FONT\\SM.ttf"), 1);
  EXPECT_EQ(AddFontFile(u"\\nandstore\\vrn\\font\\sm.ttf"), 1);
  EXPECT_EQ(Choose(u"Unitsm Face", u"abc").faces[0].file, file.string());
  EXPECT_EQ(ListText(), "\\NandStore\\VRN\\FONT\\SM.ttf\n") << "one file is listed once";
}

TEST_F(AddedFonts, HostPathsAreListedWhole) {
  const auto file = Place("windows/tahoma.ttf", "Unit Host");
  EXPECT_EQ(AddFontFile(fs::ToUtf16(file.string())), 1);
  EXPECT_EQ(AddFontFile(fs::ToUtf16(file.string())), 1);
  EXPECT_EQ(ListText(), file.string() + "\n");
}

// Another process (the launcher) listed the files; this one takes them up on the font change.
TEST_F(AddedFonts, ReloadTakesUpFilesListedByAnotherProcess) {
  const auto file = Place("windows/other.ttf", "Unit Other");
  {
    std::ofstream list(UnitFontListPath());
    list << "\\windows\\other.ttf\n\\windows\\missing.ttf\n\\windows\\half-writ";
  }
  EXPECT_EQ(ReloadUnitFonts(), 1);
  EXPECT_EQ(Choose(u"Unit Other", u"abc").faces[0].file, file.string());
}

TEST_F(AddedFonts, FilesThatAreNoFontsAreRefused) {
  {
    std::ofstream notAFont(unit_.root() / "NandStore/VRN/FONT/notes.ttf");
    notAFont << "not a font";
  }
  EXPECT_EQ(AddFontFile(u"\\NandStore\\VRN\\FONT\\notes.ttf"), 0);
  EXPECT_EQ(AddFontFile(u"\\NandStore\\VRN\\FONT\\absent.ttf"), 0);
  EXPECT_EQ(AddFontFile(u"\\Nowhere\\x.ttf"), 0);
  EXPECT_EQ(AddFontFile(u""), 0);
  EXPECT_EQ(ListText(), "");
}

}  // namespace
}  // namespace pixbase
