// The reader on the damaged and unusual files it has to cope with: one table, each case a set of
// files, a load and what the tables hold afterwards.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "framework/language_text.h"
#include "framework/skin_section_loader.h"
#include "framework/tests/skin_test_files.h"

namespace {

using namespace framework_testing;

// What a load fills: a skin of two sections and a text table.
struct Loaded {
  // A value that is not zero, so that a font size left alone differs from one set to 0.
  static constexpr int FONT_SIZE_BEFORE = 55;

  // Each section has its own image table, so a record read into the wrong section shows up in the
  // wrong array.
  std::array<SkinImage, 4> images1{}, images2{};
  std::array<SkinText, 4> texts1{};
  std::array<SkinIcon, 4> icons1{};
  // As many entries as the longest language file in the cases below, which fills the table to its
  // last entry.
  std::vector<TextEntry> textTable = std::vector<TextEntry>(150);

  Loaded() {
    for (SkinText& text : texts1) text.FontSize = FONT_SIZE_BEFORE;
  }

  // Describes the two sections over this object's own arrays: the first takes images, texts and
  // icons, the second images only. The load writes straight into them, and the checks read them
  // afterwards.
  int LoadSkin(const char16_t* name) {
    const SkinSection sections[] = {
        {.Mask = SKIN_MASK_IMAGE | SKIN_MASK_TEXT | SKIN_MASK_ICON,
         .Images = images1,
         .Texts = texts1,
         .Icons = icons1},
        {.Mask = SKIN_MASK_IMAGE, .Images = images2},
    };
    return LoadSkinSections(SkinPath(name).c_str(), sections);
  }
  int LoadLanguage(int index) { return LoadLanguageText(index, textTable); }
};

// A file to be written before the load. The byte-order mark is there unless a case turns it off.
struct File {
  std::string name;
  std::u16string text;
  bool byteOrderMark = true;
};

// One row of the table. `load` runs the reader and may check results between several loads;
// `check` looks at the tables and the debug lines once it is done.
struct EdgeCase {
  const char* name;
  std::vector<File> files;
  std::function<void(Loaded&)> load;
  std::function<void(const Loaded&, const DebugLines&)> check;
};

// Without this, GoogleTest would print a failing parameter as raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }

// Builds a well-formed file whose entry n has the id "idn" and the text prefix plus n, such as
// "pt10". A text in the table thus tells both its file and its record.
std::u16string LanguageFile(std::u16string_view prefix, int entries) {
  std::u16string text = u"<START/>\r\n";
  for (int i = 0; i < entries; ++i) {
    const std::u16string n = fs::ToUtf16(std::to_string(i));
    text += u"<Type=LANGUAGE TextId=id" + n + u" TextFont=Arial Text=" + std::u16string(prefix) + n + u"/>\r\n";
  }
  text += u"<END/>\r\n";
  return text;
}

// A skin load returns 1 for every damaged file below, so the damage shows only in the tables and
// the debug lines.
const auto loadSkin = [](Loaded& l) { EXPECT_EQ(l.LoadSkin(u"Edge.inf"), 1); };

// Longer than the 255 characters of a record, so whatever follows it in the same record falls past
// the cut. It has to be defined before EDGE_CASES, which uses it while being initialised.
const std::u16string LONG_PADDING(300, u' ');

const EdgeCase EDGE_CASES[] = {
    {"NoByteOrderMarkLosesTheFirstCharacter",
     {{"Edge.inf",
       Lines({u"<START/>", u"<Type=IMAGE Name=a/>", u"<END/>", u"<START/>", u"<Type=IMAGE Name=b/>", u"<END/>",
              u"<FILEEND/>"}),
       /*byteOrderMark=*/false}},
     loadSkin,
     [](const Loaded& l, const DebugLines& debug) {
       // The reader drops the first character in place of the mark, so the file begins with
       // "START/>", which opens no record. Image a then precedes any START and is not stored, and
       // no START is left for the second section.
       EXPECT_EQ(Text(l.images1[0].Name), "b") << "the first START is lost, so the second section is read as the first";
       EXPECT_EQ(Text(l.images2[0].Name), "");
       EXPECT_TRUE(debug.Contains("no byte-order mark"));
     }},
    {"RecordAcrossLinesIsJoinedWithoutSeparator",
     {{"Edge.inf", Lines({u"<START/>", u"<Type=TEXT TextId=Title", u"Location=10,20/>", u"<END/>"})}},
     loadSkin,
     [](const Loaded& l, const DebugLines&) {
       // The joined record has the single word "TextId=TitleLocation=10,20". No word is left at
       // the place of Location, so x and y stay 0.
       EXPECT_EQ(Text(l.texts1[0].TextId), "TitleLocation=10,20");
       EXPECT_EQ(l.texts1[0].x, 0);
       EXPECT_EQ(l.texts1[0].y, 0);
     }},
    {"CommentAfterEndMakesTheWholeLineAComment",
     {{"Edge.inf", Lines({u"<START/>", u"<Type=IMAGE Name=a/>", u"<END/> ; section ends here", u"<Type=IMAGE Name=b/>",
                          u"<END/>", u"<START/>", u"<Type=IMAGE Name=c/>", u"<END/>"})}},
     loadSkin,
     [](const Loaded& l, const DebugLines&) {
       // The semicolon turns its line into a comment even though a record stands before it. The
       // section goes on to the next END, b becomes its second image, and c still opens the second
       // section.
       EXPECT_EQ(Text(l.images1[0].Name), "a");
       EXPECT_EQ(Text(l.images1[1].Name), "b") << "the commented END does not end the section";
       EXPECT_EQ(Text(l.images2[0].Name), "c");
     }},
    {"StartSectionAndEndingAreStartAndEnd",
     {{"Edge.inf", Lines({u"<STARTSECTION/>", u"<Type=IMAGE Name=a/>", u"<ENDING/>", u"<STARTSECTION/>",
                          u"<Type=IMAGE Name=b/>", u"<ENDING/>"})}},
     loadSkin,
     [](const Loaded& l, const DebugLines&) {
       // Only the beginning of the keyword is compared, so the longer words open and close
       // sections as usual.
       EXPECT_EQ(Text(l.images1[0].Name), "a");
       EXPECT_EQ(Text(l.images2[0].Name), "b");
     }},
    {"ColourOf300IsStoredModulo256",
     {{"Edge.inf", Lines({u"<START/>",
                          u"<Type=TEXT TextId=t Location=1,2 TextColor0=300,0,0 TextColor1=0,511,256 FontSize=20 "
                          u"Weight=400/>",
                          u"<END/>"})}},
     loadSkin,
     [](const Loaded& l, const DebugLines&) {
       // Each part of a colour is stored in 8 bits: 300 - 256 = 44, 511 - 256 = 255 and 256 - 256
       // = 0.
       EXPECT_EQ(l.texts1[0].TextColor0.red, 44);
       EXPECT_EQ(l.texts1[0].TextColor1.green, 255);
       EXPECT_EQ(l.texts1[0].TextColor1.blue, 0);
     }},
    {"FontSizeOfLettersKeepsTheFontSizeBefore",
     {{"Edge.inf",
       Lines({u"<START/>",
              u"<Type=TEXT TextId=t Location=1,2 TextColor0=1,2,3 TextColor1=4,5,6 FontSize=abc Weight=700/>",
              u"<END/>"})}},
     loadSkin,
     [](const Loaded& l, const DebugLines&) {
       // A word without a number leaves its field as it was, so the value set by the constructor
       // survives.
       EXPECT_EQ(l.texts1[0].FontSize, Loaded::FONT_SIZE_BEFORE);
       EXPECT_EQ(l.texts1[0].Weight, 700) << "the words after it are still read";
     }},
    {"TwoRunsOfOneTypeSplitByAnotherRecord",
     {{"Edge.inf", Lines({u"<START/>", u"<Type=IMAGE Name=a/>", u"<Type=IMAGE Name=b/>", u"<Type=ICON Name=i/>",
                          u"<Type=IMAGE Name=c/>", u"<END/>"})}},
     loadSkin,
     [](const Loaded& l, const DebugLines&) {
       // The place in a table starts again at 0 when the record type changes. a and b go to
       // entries 0 and 1, the icon ends that run, and c then overwrites a while b stays. Records
       // of one type must stand together to be kept whole.
       EXPECT_EQ(Text(l.images1[0].Name), "c") << "the second run writes from entry 0 again";
       EXPECT_EQ(Text(l.images1[1].Name), "b");
       EXPECT_EQ(Text(l.icons1[0].Name), "i");
     }},
    {"UnknownAndLangstrRecordsAreSkippedButSplitTheRun",
     {{"Edge.inf", Lines({u"<START/>", u"<Type=IMAGE Name=a/>", u"<Type=IMAGE Name=b/>", u"<Type=LANGSTR TextId=x/>",
                          u"<Type=IMAGE Name=c/>", u"<Garbage/>", u"<Garbage/>", u"<Type=ICON Name=i/>", u"<END/>",
                          u"<START/>", u"<Type=IMAGE Name=d/>", u"<END/>"})}},
     loadSkin,
     [](const Loaded& l, const DebugLines& debug) {
       // LANGSTR fills nothing in a skin, yet it ends the run of images just as the icon does
       // above, so c replaces a.
       EXPECT_EQ(Text(l.images1[0].Name), "c");
       EXPECT_EQ(Text(l.images1[1].Name), "b");
       EXPECT_EQ(Text(l.icons1[0].Name), "i");
       EXPECT_EQ(Text(l.images2[0].Name), "d") << "the load goes on after an unknown record";
       EXPECT_TRUE(debug.Contains("unknown record Garbage"));
     }},
    {"UnclosedRecordEndsTheLoadWithWhatPrecedesIt",
     {{"Edge.inf", Lines({u"<START/>", u"<Type=IMAGE Name=a/>", u"<Type=IMAGE Name=b", u"<Type=IMAGE Name=c", u"<END",
                          u"<START", u"<Type=IMAGE Name=d"})}},
     loadSkin,
     [](const Loaded& l, const DebugLines& debug) {
       // The record of b has no closing and takes in every line after it, including the END and
       // the next START. What was stored before it is kept; the rest of the tables stays empty.
       EXPECT_EQ(Text(l.images1[0].Name), "a");
       EXPECT_EQ(Text(l.images1[1].Name), "");
       EXPECT_EQ(Text(l.images2[0].Name), "");
       EXPECT_TRUE(debug.Contains("record not closed"));
       EXPECT_TRUE(debug.Contains("section 1 has no END"));
     }},
    {"OverLongLineIsCutAndTheNextRecordStillRead",
     {{"Edge.inf", Lines({u"<START/>", u"<Type=IMAGE Name=long" + LONG_PADDING + u"/>", u"<Type=IMAGE Name=next/>",
                          u"<Type=ICON" + LONG_PADDING + u"Name=lost/>", u"<Type=ICON Name=kept/>", u"<END/>"})}},
     loadSkin,
     [](const Loaded& l, const DebugLines& debug) {
       // The name stands before the padding, so it survives the cut that removes the end of the
       // record.
       EXPECT_EQ(Text(l.images1[0].Name), "long");
       EXPECT_EQ(Text(l.images1[1].Name), "next");
       // Here the padding comes first and pushes Name= beyond the 255 characters. The record still
       // uses up entry 0, which is why the next icon lands in entry 1.
       EXPECT_EQ(Text(l.icons1[0].Name), "") << "a word past the cut is not read";
       EXPECT_EQ(Text(l.icons1[1].Name), "kept");
       EXPECT_TRUE(debug.Contains("record cut to 255 characters"));
     }},
    {"OverLongNameIsCutTo31Characters",
     {{"Edge.inf", Lines({u"<START/>", u"<Type=ICON Name=" + std::u16string(60, u'n') + u" Location=3,4/>",
                          u"<Type=TEXT TextId=" + std::u16string(32, u't') + u" Location=5,6/>", u"<END/>"})}},
     loadSkin,
     [](const Loaded& l, const DebugLines& debug) {
       // The cut applies to the value and not to the word count, so Location is still found at its
       // place after it. For the text id, 32 characters are just one more than the field takes.
       EXPECT_EQ(Text(l.icons1[0].Name), std::string(31, 'n'));
       EXPECT_EQ(l.icons1[0].x, 3);
       EXPECT_EQ(Text(l.texts1[0].TextId), std::string(31, 't'));
       EXPECT_EQ(l.texts1[0].y, 6);
       EXPECT_TRUE(debug.Contains("Name= cut to 31 characters"));
     }},
    {"OverLongTextIsCutAndTheNextEntryStillRead",
     {{"Setting_homeTxtEN.inf",
       Lines({u"<START/>", u"<Type=LANGUAGE TextId=long TextFont=Arial Text=" + std::u16string(400, u'x') + u"/>",
              u"<Type=LANGUAGE TextId=next TextFont=Arial Text=Next/>", u"<END/>"})}},
     [](Loaded& l) { EXPECT_EQ(l.LoadLanguage(0), 1); },
     [](const Loaded& l, const DebugLines&) {
       // The words before the value take 46 characters, which leaves 255 - 46 = 209 of the 400.
       // The limit of the record is reached before that of the field, which could hold 255.
       const std::size_t prefix = std::u16string_view(u"Type=LANGUAGE TextId=long TextFont=Arial Text=").size();
       EXPECT_EQ(Text(l.textTable[0].Text), std::string(255 - prefix, 'x')) << "the record holds 255 units";
       EXPECT_EQ(Text(l.textTable[1].TextId), "next");
       EXPECT_EQ(Text(l.textTable[1].Text), "Next");
     }},
    {"LanguageIndex7And12LoadTheEnglishFile",
     {{"Setting_homeTxtEN.inf", LanguageFile(u"en", 2)},
      {"Setting_homeTxtHebrew.inf", LanguageFile(u"he", 2)},
      {"Setting_homeTxtGerman.inf", LanguageFile(u"de", 2)},
      {"Setting_homeTxtFrench.inf", LanguageFile(u"fr", 2)}},
     [](Loaded& l) {
       // Results are checked between the loads because each one overwrites the table. The French
       // load in the middle proves that index 12 really loads English again and is not just
       // showing what index 7 left behind.
       EXPECT_EQ(l.LoadLanguage(7), 1);
       EXPECT_EQ(Text(l.textTable[1].Text), "en1");
       EXPECT_EQ(l.LoadLanguage(11), 1);
       EXPECT_EQ(Text(l.textTable[1].Text), "fr1");
       EXPECT_EQ(l.LoadLanguage(12), 1);
     },
     [](const Loaded& l, const DebugLines&) { EXPECT_EQ(Text(l.textTable[1].Text), "en1"); }},
    {"ShortFileAfterALongOneLeavesTheTailOfTheLongOne",
     {{"Setting_homeTxtPOR.inf", LanguageFile(u"pt", 150)}, {"Setting_homeTxtESP.inf", LanguageFile(u"es", 10)}},
     [](Loaded& l) {
       EXPECT_EQ(l.LoadLanguage(1), 1);
       EXPECT_EQ(l.LoadLanguage(2), 1);
     },
     [](const Loaded& l, const DebugLines&) {
       // A load does not clear the table first. The second file has entries 0 to 9, so 10 to 149
       // keep the texts of the first.
       EXPECT_EQ(Text(l.textTable[0].Text), "es0");
       EXPECT_EQ(Text(l.textTable[9].Text), "es9");
       EXPECT_EQ(Text(l.textTable[10].Text), "pt10");
       EXPECT_EQ(Text(l.textTable[149].Text), "pt149");
     }},
};

// Joins the fixture that provides the skin files and the debug lines with the table's rows as
// parameters.
class ReaderEdgeCases : public SkinFilesTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ReaderEdgeCases, LoadsWhatTheFileHolds) {
  const EdgeCase& edge = GetParam();
  for (const File& file : edge.files) WriteSkinFile(file.name, file.text, file.byteOrderMark);
  // A new object for each case, so no text or image of an earlier case can satisfy a check. The
  // files must be written before the load that reads them.
  Loaded loaded;
  edge.load(loaded);
  edge.check(loaded, debug_);
}

// Each row's name becomes part of its test's name, so it must be unique in the table and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(Files, ReaderEdgeCases, ::testing::ValuesIn(EDGE_CASES),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

}  // namespace
