// LoadHomeSkin keeps each section's record types up to their capacities, in runs, skips section 8
// and stops at a ninth; BuildButtonRects sizes the buttons from the image pack.
#include "setting/home_skin.h"

#include "setting/tests/setting_fixture.h"

namespace setting_testing {
namespace {

using namespace setting;

// The tests compose a Setting_home.inf from small builders, load it with LoadHomeSkin() and read
// the records back through Skin(). A builder such as this one returns a single record line,
// Section() puts lines between START and END, and Join() strings sections together; a section's
// position in the file decides which member of HomeSkin it fills. The last test also loads images
// and calls BuildButtonRects(), which needs both the records and the image sizes, then probes the
// rectangles with FindRect().
std::u16string Text(const std::u16string& id, int x = 0) {
  return u"<Type=TEXT TextId=" + id + u" Location=" + fs::ToUtf16(std::to_string(x)) +
         u",5 TextColor0=1,2,3 TextColor1=4,5,6 FontSize=20 Weight=400/>";
}
std::u16string Icon(const std::u16string& name, int x = 0, int y = 0) {
  return u"<Type=ICON Name=" + name + u" Location=" + fs::ToUtf16(std::to_string(x) + "," + std::to_string(y)) + u"/>";
}
// The record carries a place but no size; the width and height come from the image of that name.
std::u16string Button(const std::u16string& name, int x, int y) {
  return u"<Type=BUTTON1 Name=" + name + u" Location=" + fs::ToUtf16(std::to_string(x) + "," + std::to_string(y)) + u"/>";
}
std::u16string Flag(const std::u16string& name) { return u"<Type=FLAG Name0=" + name + u" Name1=" + name + u"_p Location=1,2/>"; }
// Just Name0 varies, so a flash record is recognised by Name[0] after loading.
std::u16string Flash(const std::u16string& name) {
  return u"<Type=FLASH Name0=" + name + u" Name1=b Name2=c Name3=d Name4=e Name5=f Location=3,4/>";
}

// A section of `lines` between START and END.
std::vector<std::u16string> Section(std::vector<std::u16string> lines) {
  // The lines are taken by value, so the caller's vector stays as it was.
  lines.insert(lines.begin(), u"<START/>");
  lines.push_back(u"<END/>");
  return lines;
}

std::vector<std::u16string> Join(std::initializer_list<std::vector<std::u16string>> parts) {
  std::vector<std::u16string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::u16string NameOf(const char16_t (&field)[SKIN_NAME_UNITS]) { return std::u16string(FieldText(field)); }

class SettingHomeSkinTest : public SettingTest {};

// A run is a stretch of neighbouring records of one type. A, B and C fill Text 0..2, i0 ends that
// run, and D opens a new one at Text 0, replacing A. In the same way i1 replaces i0 and i2 goes to
// Icon 1.
TEST_F(SettingHomeSkinTest, RecordsOfOneTypeStandTogetherAndASecondRunWritesFromEntryZero) {
  WriteSkinFile("Setting_home.inf",
                Join({Section({Text(u"A"), Text(u"B"), Text(u"C"), Icon(u"i0"), Text(u"D"), Icon(u"i1"), Icon(u"i2")}),
                      {u"<FILEEND/>"}}));
  EXPECT_EQ(LoadHomeSkin(), 1);
  const auto& home = Skin().HomeSection;
  EXPECT_EQ(NameOf(home.Text[0].TextId), u"D") << "the second run starts at entry 0 again";
  EXPECT_EQ(NameOf(home.Text[1].TextId), u"B");
  EXPECT_EQ(NameOf(home.Text[2].TextId), u"C");
  EXPECT_EQ(NameOf(home.Icon[0].Name), u"i1");
  EXPECT_EQ(NameOf(home.Icon[1].Name), u"i2");
  // Replacing earlier records is not reported in the log.
  EXPECT_EQ(SeenLines().size(), 0u);
}

TEST_F(SettingHomeSkinTest, EachSectionKeepsItsTypesUpToItsCapacities) {
  // Seventy records of every type in each of the seven sections.
  auto many = [](auto make, const std::u16string& stem) {
    std::vector<std::u16string> lines;
    // Seventy is more than the largest capacity checked below, 65 texts in section 2, so every
    // array is offered more than it can hold.
    for (int i = 0; i < 70; ++i) lines.push_back(make(stem + fs::ToUtf16(std::to_string(i))));
    return lines;
  };
  std::vector<std::u16string> file;
  for (int section = 1; section <= 7; ++section) {
    // The section number in each name shows up a record that landed in the wrong section.
    const std::u16string s = fs::ToUtf16("s" + std::to_string(section) + "_");
    file = Join({file, Section(Join({many([](const std::u16string& n) { return Text(n); }, s + u"t"),
                                     many(Flag, s + u"f"), many([](const std::u16string& n) { return Icon(n); }, s + u"i"),
                                     many([](const std::u16string& n) { return Button(n, 0, 0); }, s + u"b"),
                                     many(Flash, s + u"x")}))});
  }
  file.push_back(u"<FILEEND/>");
  WriteSkinFile("Setting_home.inf", file);
  LoadHomeSkin();

  // The last entry of each type holds record (capacity - 1); an array of no capacity has nothing.
  auto last = [](const auto& records) { return records.empty() ? std::u16string() : NameOf(records.back().TextId); };
  auto lastName = [](const auto& records) { return records.empty() ? std::u16string() : NameOf(records.back().Name); };
  auto lastFlag = [](const auto& records) { return records.empty() ? std::u16string() : NameOf(records.back().Name0); };
  auto lastFlash = [](const auto& records) { return records.empty() ? std::u16string() : NameOf(records.back().Name[0]); };
  const HomeSkin& k = Skin();
  // Entry 19 is the last of 20. Had the surplus records gone on into the last entry, it would read
  // s1_t69.
  EXPECT_EQ(last(k.HomeSection.Text), u"s1_t19");
  EXPECT_EQ(lastFlag(k.HomeSection.Flag), u"s1_f2");
  EXPECT_EQ(lastName(k.HomeSection.Icon), u"s1_i12");
  EXPECT_EQ(lastName(k.HomeSection.Button1), u"s1_b25");
  EXPECT_EQ(lastFlash(k.HomeSection.Flash), u"s1_x3");
  EXPECT_EQ(last(k.GeneralSection.Text), u"s2_t64");
  EXPECT_EQ(lastFlag(k.GeneralSection.Flag), u"s2_f3");
  EXPECT_EQ(lastName(k.GeneralSection.Icon), u"s2_i17");
  EXPECT_EQ(lastName(k.GeneralSection.Button1), u"s2_b18");
  EXPECT_EQ(lastFlash(k.GeneralSection.Flash), u"s2_x16");
  EXPECT_EQ(last(k.EqSection.Text), u"s3_t21");
  EXPECT_EQ(lastFlag(k.EqSection.Flag), u"s3_f4");
  EXPECT_EQ(lastName(k.EqSection.Icon), u"s3_i5");
  EXPECT_EQ(lastName(k.EqSection.Button1), u"s3_b8");
  EXPECT_EQ(lastFlash(k.EqSection.Flash), u"s3_x4");
  EXPECT_EQ(last(k.SoundSection.Text), u"s4_t28");
  EXPECT_EQ(lastFlag(k.SoundSection.Flag), u"s4_f9");
  EXPECT_EQ(lastName(k.SoundSection.Icon), u"s4_i7");
  EXPECT_EQ(lastName(k.SoundSection.Button1), u"s4_b28");
  EXPECT_EQ(lastFlash(k.SoundSection.Flash), u"s4_x7");
  EXPECT_EQ(last(k.LevelSection.Text), u"s5_t13");
  EXPECT_EQ(lastFlag(k.LevelSection.Flag), u"s5_f4");
  EXPECT_EQ(lastName(k.LevelSection.Icon), u"s5_i2");
  EXPECT_EQ(lastName(k.LevelSection.Button1), u"s5_b7");
  // The file offers seventy flash records here too; an array without room simply takes none.
  EXPECT_EQ(k.LevelSection.Flash.size(), 0u);
  EXPECT_EQ(last(k.MarkedKeysSection.Text), u"s6_t16");
  EXPECT_EQ(lastFlag(k.MarkedKeysSection.Flag), u"s6_f1");
  EXPECT_EQ(lastName(k.MarkedKeysSection.Icon), u"s6_i8");
  EXPECT_EQ(lastName(k.MarkedKeysSection.Button1), u"s6_b15");
  EXPECT_EQ(lastFlash(k.MarkedKeysSection.Flash), u"s6_x5");
  EXPECT_EQ(last(k.OptionListSection.Text), u"s7_t14");
  EXPECT_EQ(k.OptionListSection.Flag.size(), 0u);
  // With room for one icon, the first of the run stays and the other 69 are dropped.
  EXPECT_EQ(lastName(k.OptionListSection.Icon), u"s7_i0");
  EXPECT_EQ(lastName(k.OptionListSection.Button1), u"s7_b11");
}

TEST_F(SettingHomeSkinTest, SectionEightIsSkippedAndANinthEndsLoading) {
  std::vector<std::u16string> file;
  for (int section = 1; section <= 7; ++section) file = Join({file, Section({Icon(u"kept")})});
  // Section 8 holds records of every type; the ninth would overwrite section 1 if it were read.
  file = Join({file, Section({Text(u"eight"), Icon(u"eight"), Button(u"eight", 0, 0)}), Section({Icon(u"nine")}),
               Section({Icon(u"ten")}), {u"<FILEEND/>"}});
  WriteSkinFile("Setting_home.inf", file);
  LoadHomeSkin();
  // Were loading to start over at the first section, this icon would read "nine" or "ten".
  EXPECT_EQ(NameOf(Skin().HomeSection.Icon[0].Name), u"kept");
  EXPECT_EQ(NameOf(Skin().OptionListSection.Icon[0].Name), u"kept");
  // The sections before the eighth hold icons alone, so a text here could come just from section
  // 8.
  EXPECT_EQ(NameOf(Skin().HomeSection.Text[0].TextId), u"");

  // An empty section 8 is still section 8.
  ResetHomeSkin();
  file.clear();
  for (int section = 1; section <= 7; ++section) file = Join({file, Section({Icon(u"kept")})});
  file = Join({file, Section({}), Section({Icon(u"nine")}), {u"<FILEEND/>"}});
  WriteSkinFile("Setting_home.inf", file);
  LoadHomeSkin();
  EXPECT_EQ(NameOf(Skin().HomeSection.Icon[0].Name), u"kept");
}

TEST_F(SettingHomeSkinTest, AMissingOrDamagedFileGivesOneLineAndTheRecordsThatCouldBeRead) {
  // Nothing has been written yet, so the file cannot be opened. The result is still 1, the same as
  // for a good file; the log line is what tells the two apart.
  EXPECT_EQ(LoadHomeSkin(), 1);
  EXPECT_EQ(LinesWith(u"LoadHomeSkin --cannot open \\NandStore\\VRN\\Skin\\Setting_home.inf"), 1u);
  EXPECT_EQ(SeenLines().size(), 1u);
  EXPECT_EQ(NameOf(Skin().HomeSection.Icon[0].Name), u"");

  // The second section lacks its END and the file ends inside it.
  SeenLines().clear();
  // This file has neither the second END nor a FILEEND line.
  WriteSkinFile("Setting_home.inf", Join({Section({Icon(u"first")}), {u"<START/>", Icon(u"second")}}));
  EXPECT_EQ(LoadHomeSkin(), 1);
  EXPECT_EQ(NameOf(Skin().HomeSection.Icon[0].Name), u"first");
  // The record read before the file ran out is kept, although its section was never closed.
  EXPECT_EQ(NameOf(Skin().GeneralSection.Icon[0].Name), u"second");
  EXPECT_EQ(SeenLines().size(), 1u) << "one line for the section without END";
}

TEST_F(SettingHomeSkinTest, ButtonsAreTheirImagesAtTheirPlacesAndTheTopButtonsSquaresOnTheTopEdge) {
  LoadImages({PlainImage("Btn", 120, 70, 0x1234), PlainImage("Wide", 200, 40, 0x4321)});
  // The first three buttons test the top-edge squares, the fourth an ordinary button and the fifth
  // a name without an image.
  std::vector<std::u16string> general = {Button(u"Btn", 100, 300), Button(u"Btn", 180, 300), Button(u"Wide", 420, 10),
                                         Button(u"Btn", 20, 100), Button(u"Unknown", 300, 200)};
  WriteSkinFile("Setting_home.inf",
                Join({Section({Button(u"Wide", 10, 400), Button(u"Unknown", 50, 50)}), Section(general), {u"<FILEEND/>"}}));
  LoadHomeSkin();
  BuildButtonRects();
  const ButtonRectSets& r = ButtonRects();
  // An ordinary rectangle is place plus image size: 10 + 200 = 210 and 400 + 40 = 440.
  EXPECT_EQ(r.DockRects[0], (HitRect{10, 400, 210, 440}));
  EXPECT_EQ(r.DockRects[1], (HitRect{50, 50, 50, 50})) << "an image the pack does not hold: an empty rectangle";
  EXPECT_EQ(r.GeneralRects[0], (HitRect{0, 0, 80, 80}));
  EXPECT_EQ(r.GeneralRects[1], (HitRect{80, 0, 160, 80}));
  // The square ignores the image size and the record's y. Its left edge is the distance from the
  // first button's x: 420 - 100 = 320, as 180 - 100 = 80 for the second.
  EXPECT_EQ(r.GeneralRects[2], (HitRect{320, 0, 400, 80}));
  EXPECT_EQ(r.GeneralRects[3], (HitRect{20, 100, 140, 170}));
  EXPECT_EQ(r.GeneralRects[4], (HitRect{300, 200, 300, 200}));
  // The record keeps the true image size, 200 x 40, even though the touch area of this button is
  // an 80 x 80 square.
  EXPECT_EQ(Skin().GeneralSection.Button1[2].width, 200) << "the size is written into the record";
  EXPECT_EQ(Skin().GeneralSection.Button1[2].height, 40);
  EXPECT_EQ(FindRect(r.GeneralRects, 300, 200), -1) << "no touch hits an empty rectangle";
  // The last pixel inside {20, 100, 140, 170} is (139, 169), as right and bottom are exclusive.
  // That also makes a rectangle with equal edges impossible to hit.
  EXPECT_EQ(FindRect(r.GeneralRects, 139, 169), 3);
  EXPECT_EQ(FindRect(r.GeneralRects, 140, 169), -1) << "the right edge lies outside";
  // The file has two sections and EQ is the third, so this square depends on neither a loaded
  // record nor an image.
  EXPECT_EQ(FindRect(r.EqRects, 40, 40), 0) << "an empty section still has its top-edge squares";
}

}  // namespace
}  // namespace setting_testing
