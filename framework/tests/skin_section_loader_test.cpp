/*
 * Checks LoadSkinSections, which reads a skin file and spreads its records over arrays the caller
 * owns. Each test writes a small file into a temporary skin folder, describes the arrays as a list
 * of SkinSection entries, loads, and then looks at what the arrays hold. The n-th START to END
 * block of the file goes to the n-th entry, whose mask picks the record types and whose array
 * sizes limit how many are kept. The tests cover that mapping, the ways a section or the whole
 * load can end, a file that is missing, and several sections sharing one array.
 */
#include "framework/skin_section_loader.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "framework/tests/skin_test_files.h"

namespace {

using namespace framework_testing;

// A program's skin as the loader sees it: three sections with masks and capacities of their own.
struct ThreeSectionSkin {
  // The digit at the end of each name is the section's number. All arrays start zeroed, so a
  // record the loader never touched reads as an empty text, which the tests use as proof that
  // nothing was stored.
  std::array<SkinText, 2> texts1{};
  std::array<SkinIcon, 3> buttons1{};
  std::array<SkinFlash, 1> flashes1{};
  std::array<SkinFlag, 2> flags2{};
  std::array<SkinFlag, 2> buttons2{};
  std::array<SkinImage, 2> images3{};
  std::array<SkinImage, 2> btnMasks3{};
  std::array<SkinIcon, 2> icons3{};

  // The entries refer to this object's arrays, so the loader writes straight into the members. An
  // array left out of an entry stays empty.
  int Load(std::u16string_view name) {
    const SkinSection sections[] = {
        {.Mask = SKIN_MASK_TEXT | SKIN_MASK_BUTTON1 | SKIN_MASK_FLASH,
         .Texts = texts1,
         .Buttons1 = buttons1,
         .Flashes = flashes1},
        {.Mask = SKIN_MASK_FLAG | SKIN_MASK_BUTTON2, .Flags = flags2, .Buttons2 = buttons2},
        // ICON has an array but is not in the mask, so it is not stored.
        {.Mask = SKIN_MASK_IMAGE | SKIN_MASK_BTNMASK, .Images = images3, .Icons = icons3, .BtnMasks = btnMasks3},
    };
    // The result does not tell whether anything was loaded: the tests expect 1 for a missing file
    // too.
    return LoadSkinSections(SkinPath(name).c_str(), sections);
  }
};

using SkinSectionLoaderTest = SkinFilesTest;

// Records are counted per type within a section: b0 follows three TEXT records and still lands in
// buttons1[0]. The file gives TEXT one record more than its array holds and BUTTON1 one fewer, so
// both a full and a partly filled array are seen.
TEST_F(SkinSectionLoaderTest, EachSectionStoresTheTypesOfItsMaskUpToTheirCapacity) {
  WriteSkinFile("Skin.inf", Lines({
                                u"<!-- layout of the test program -->",
                                u"<Type=BUTTON1 Name=before_start/>",
                                u"<START/>",
                                u"<Type=TEXT TextId=t0/>",
                                u"<Type=TEXT TextId=t1/>",
                                u"<Type=TEXT TextId=t2/>",
                                u"<Type=BUTTON1 Name=b0 Location=1,2/>",
                                u"<Type=BUTTON1 Name=b1/>",
                                u"<Type=ICON Name=not_in_mask/>",
                                u"<Type=FLASH Name0=f0 Name1=f1 Name2=f2 Name3=f3 Name4=f4 Name5=f5 Location=7,8/>",
                                u"<END/>",
                                u"<Type=ICON Name=between_sections/>",
                                u"<START/>",
                                u"<Type=FLAG Name0=g0 Name1=g1/>",
                                u"<Type=BUTTON2 Name0=p0/>",
                                u"<Type=BUTTON2 Name0=p1/>",
                                u"<Type=BUTTON2 Name0=p2/>",
                                u"<END/>",
                                u"<START/>",
                                u"<Type=BTNMASK Name=m0/>",
                                u"<Type=IMAGE Name=i0/>",
                                u"<Type=ICON Name=c0/>",
                                u"<END/>",
                                u"<FILEEND/>",
                            }));
  ThreeSectionSkin skin;
  EXPECT_EQ(skin.Load(u"Skin.inf"), 1);

  EXPECT_EQ(Text(skin.texts1[0].TextId), "t0");
  EXPECT_EQ(Text(skin.texts1[1].TextId), "t1") << "t2 is past the capacity of 2";
  EXPECT_EQ(Text(skin.buttons1[0].Name), "b0");
  // Location=1,2 is x then y, so y is 2. The FLASH record's Location=7,8 is checked through its x.
  EXPECT_EQ(skin.buttons1[0].y, 2);
  EXPECT_EQ(Text(skin.buttons1[1].Name), "b1");
  EXPECT_EQ(Text(skin.buttons1[2].Name), "") << "records before START are skipped";
  // Index 5 is the last of the record's six names, Name0 to Name5.
  EXPECT_EQ(Text(skin.flashes1[0].Name[5]), "f5");
  EXPECT_EQ(skin.flashes1[0].x, 7);

  EXPECT_EQ(Text(skin.flags2[0].Name1), "g1");
  EXPECT_EQ(Text(skin.buttons2[0].Name0), "p0");
  // p2 finds the array of 2 full and is dropped. It must not replace p1 in the last place.
  EXPECT_EQ(Text(skin.buttons2[1].Name0), "p1");

  // m0 comes before i0 in the file, although the entry names IMAGE first: the order of types
  // inside a section does not matter.
  EXPECT_EQ(Text(skin.btnMasks3[0].Name), "m0");
  EXPECT_EQ(Text(skin.images3[0].Name), "i0");
  EXPECT_EQ(Text(skin.icons3[0].Name), "") << "a type outside the mask is read and dropped";
}

// Each case is loaded with the same three entries. In the third, the fourth START has no entry
// left, so "fourth" reaches no array. In the fourth, FILEEND stops everything: b is lost and so is
// x, though a complete section follows. In the fifth, the second START closes section 1 and opens
// section 2 at once, so x is stored there. The last two also write a debug line, because section 1
// never met its END.
TEST_F(SkinSectionLoaderTest, WhereSectionsAndTheLoadEnd) {
  const struct {
    const char* name;
    std::u16string file;
    std::vector<std::string> texts1;  // TextIds of section 1
    std::string flag2;                // Name0 of section 2's first FLAG
    std::string debugLine;            // a part of a debug line written, or empty for none
  } cases[] = {
      {"FILEEND before a section ends the load",
       Lines({u"<START/>", u"<Type=TEXT TextId=a/>", u"<END/>", u"<FILEEND/>", u"<START/>", u"<Type=FLAG Name0=x/>",
              u"<END/>"}),
       {"a", ""},
       "",
       ""},
      {"the end of the data ends the load without FILEEND",
       Lines({u"<START/>", u"<Type=TEXT TextId=a/>", u"<END/>"}),
       {"a", ""},
       "",
       ""},
      {"the START of a section past the last ends the load",
       Lines({u"<START/>", u"<END/>", u"<START/>", u"<END/>", u"<START/>", u"<END/>", u"<START/>",
              u"<Type=TEXT TextId=fourth/>", u"<END/>"}),
       {"", ""},
       "",
       ""},
      {"FILEEND inside a section ends the load",
       Lines({u"<START/>", u"<Type=TEXT TextId=a/>", u"<FILEEND/>", u"<Type=TEXT TextId=b/>", u"<END/>", u"<START/>",
              u"<Type=FLAG Name0=x/>", u"<END/>"}),
       {"a", ""},
       "",
       "section 1 has no END"},
      {"START inside a section ends that section and opens the next",
       Lines({u"<START/>", u"<Type=TEXT TextId=a/>", u"<START/>", u"<Type=FLAG Name0=x/>", u"<END/>"}),
       {"a", ""},
       "x",
       "section 1 has no END"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSkinFile("Skin.inf", c.file);
    // Must exist before Load, as lines are collected only while it lives. Its constructor empties
    // the list all DebugLines objects share, so a line from an earlier case cannot satisfy this
    // one.
    DebugLines debug;
    ThreeSectionSkin skin;
    EXPECT_EQ(skin.Load(u"Skin.inf"), 1);
    // Both places are compared, so a text stored by mistake in the second one fails the case too.
    EXPECT_EQ((std::vector<std::string>{Text(skin.texts1[0].TextId), Text(skin.texts1[1].TextId)}), c.texts1);
    EXPECT_EQ(Text(skin.flags2[0].Name0), c.flag2);
    if (c.debugLine.empty()) {
      // With no text expected, there must be no line at all: a load that ends between sections is
      // not reported.
      EXPECT_TRUE(debug.lines().empty());
    } else {
      EXPECT_TRUE(debug.Contains(c.debugLine));
    }
  }
}

TEST_F(SkinSectionLoaderTest, AMissingFileLeavesTheArraysAsTheyWere) {
  ThreeSectionSkin skin;
  // Five units are the four letters and the terminating zero. The text stands for an earlier
  // content, which the loader must not clear before it knows that the file can be read.
  std::char_traits<char16_t>::copy(skin.texts1[0].TextId, u"kept", 5);
  EXPECT_EQ(skin.Load(u"Missing.inf"), 1);
  EXPECT_EQ(Text(skin.texts1[0].TextId), "kept");
}

TEST_F(SkinSectionLoaderTest, TheLaunchersBackgroundFileFillsTheSameSixRecordsFromEverySection) {
  // Every section of bg.inf uses the settings of the first: later sections overwrite earlier ones.
  WriteSkinFile("bg.inf", Lines({u"<START/>", u"<Type=IMAGE Name=a0/>", u"<Type=IMAGE Name=a1/>", u"<END/>",
                                 u"<START/>", u"<Type=IMAGE Name=b0/>", u"<END/>"}));
  std::array<SkinImage, 6> backgrounds{};
  std::array<SkinSection, 7> sections;
  // All seven entries are copies and refer to the same six records. Counting starts at 0 again in
  // each section, so b0 replaces a0, while a1 stays because the second section has no second
  // image. The file has just two sections, which leaves five entries unused.
  sections.fill({.Mask = SKIN_MASK_IMAGE, .Images = backgrounds});
  EXPECT_EQ(LoadSkinSections(SkinPath(u"bg.inf").c_str(), sections), 1);
  EXPECT_EQ(Text(backgrounds[0].Name), "b0");
  EXPECT_EQ(Text(backgrounds[1].Name), "a1");
}

}  // namespace
