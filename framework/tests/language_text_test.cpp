/*
 * Checks how a language index becomes a file path, how that file's records fill a table of text
 * entries, and how an entry is found by its id. The loading tests write small files through the
 * SkinFilesTest fixture, load them over a table whose texts all read "before", and compare every
 * text. An entry the load did not reach or could not parse therefore stays visible. The return
 * value is 1 in all of these loads, even when nothing was read, so the table is what tells the
 * outcome.
 */
#include "framework/language_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/tests/skin_test_files.h"

namespace {

using namespace framework_testing;

// An index outside the list, such as 12 or -1, falls back to the English file. The same happens
// for an index a program has no file for: 7 is English for Setting but has its own file for Movix,
// and 6 is English for Demo.
TEST(LanguageFiles, EachProgramChoosesItsFileByLanguageIndex) {
  const struct {
    const LanguageFiles* files;
    int index;
    std::u16string_view file;
  } cases[] = {
      {&SETTING_LANGUAGE_FILES, 0, u"Setting_homeTxtEN.inf"},
      {&SETTING_LANGUAGE_FILES, 3, u"Setting_homeTxtChina.inf"},
      {&SETTING_LANGUAGE_FILES, 4, u"Setting_homeTxtChina_jian.inf"},
      {&SETTING_LANGUAGE_FILES, 6, u"Setting_homeTxtHebrew.inf"},
      {&SETTING_LANGUAGE_FILES, 7, u"Setting_homeTxtEN.inf"},
      {&SETTING_LANGUAGE_FILES, 10, u"Setting_homeTxtDutch.inf"},
      {&SETTING_LANGUAGE_FILES, 11, u"Setting_homeTxtFrench.inf"},
      {&SETTING_LANGUAGE_FILES, 12, u"Setting_homeTxtEN.inf"},
      {&SETTING_LANGUAGE_FILES, -1, u"Setting_homeTxtEN.inf"},
      {&MOVIX_LANGUAGE_FILES, 0, u"MovixTextEN.inf"},
      {&MOVIX_LANGUAGE_FILES, 7, u"MovixTextArbic.inf"},
      {&MOVIX_LANGUAGE_FILES, 10, u"MovixTextdutch.inf"},
      {&MOVIX_LANGUAGE_FILES, 12, u"MovixTextEN.inf"},
      {&DEMO_LANGUAGE_FILES, 0, u"DemoxtEN.inf"},
      {&DEMO_LANGUAGE_FILES, 3, u"DemoxtChina_Fan.inf"},
      {&DEMO_LANGUAGE_FILES, 5, u"DemoxtRussia.inf"},
      {&DEMO_LANGUAGE_FILES, 6, u"DemoxtEN.inf"},
  };
  for (const auto& c : cases) {
    // Both paths are turned into UTF-8 so that a mismatch is printed as readable text.
    EXPECT_EQ(fs::ToUtf8(LanguageFilePath(c.index, *c.files)), fs::ToUtf8(SkinPath(c.file))) << c.index;
  }
}

class LanguageTextTest : public SkinFilesTest {
 protected:
  // Four entries are enough to show both a table filled to its last entry and one left partly
  // untouched.
  std::vector<TextEntry> table = std::vector<TextEntry>(4);

  void SetUp() override {
    // The count of 7 includes the terminator after the six letters.
    for (TextEntry& entry : table) std::char_traits<char16_t>::copy(entry.Text, u"before", 7);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const TextEntry& entry : table) texts.push_back(Text(entry.Text));
    return texts;
  }
};

// The entry moves on with each record, known or not. In the Garbage record, Text= stands where
// TextId= is expected, so nothing is stored and entry 2 keeps "before", while the next record goes
// to entry 3.
TEST_F(LanguageTextTest, EveryRecordAfterStartFillsTheNextEntryWhateverItsType) {
  WriteSkinFile("Setting_homeTxtEN.inf",
                Lines({u"<START/>", u"<Type=LANGUAGE TextId=Title TextFont=Arial Text=Main_Menu/>",
                       u"<Type=LANGSTR TextId=Lang TextFont=Tahoma Text=English/>", u"<Garbage Text=no_key_match/>",
                       u"<Type=TEXT TextId=Last TextFont=Arial Text=Fourth/>", u"<END/>"}));
  EXPECT_EQ(LoadLanguageText(0, table), 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Main_Menu", "English", "before", "Fourth"}))
      << "the unknown record takes an entry but its words are at the wrong positions";
  EXPECT_EQ(Text(table[0].TextId), "Title");
  EXPECT_EQ(Text(table[1].TextFont), "Tahoma");
}

TEST_F(LanguageTextTest, LoadingStopsAtEndOrAFullTable) {
  WriteSkinFile("Setting_homeTxtPOR.inf", Lines({u"<START/>", u"<Type=LANGUAGE TextId=a TextFont=f Text=one/>",
                                                 u"<END/>", u"<Type=LANGUAGE TextId=b TextFont=f Text=after_end/>"}));
  // Six records and no END: only the size of the table can stop this load.
  WriteSkinFile("Setting_homeTxtESP.inf", [] {
    std::u16string text = u"<START/>\r\n";
    for (int i = 0; i < 6; ++i)
      text += u"<Type=LANGUAGE TextId=e TextFont=f Text=e" + fs::ToUtf16(std::to_string(i)) + u"/>\r\n";
    return text;
  }());
  EXPECT_EQ(LoadLanguageText(1, table), 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"one", "before", "before", "before"}));
  // The span covers three of the four entries. e0 to e2 are stored, and entry 3 must still hold
  // the text from SetUp.
  EXPECT_EQ(LoadLanguageText(2, std::span<TextEntry>(table).first(3)), 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"e0", "e1", "e2", "before"})) << "nothing past the table's end";
}

// START has to be the very first record; a later one does not begin the load, whether a known or
// an unknown record precedes it. Files are written for two of the three indices only, and the
// remaining one stands for the missing file.
TEST_F(LanguageTextTest, NothingIsLoadedFromAMissingFileOrOneThatDoesNotBeginWithStart) {
  WriteSkinFile("Setting_homeTxtRussia.inf", Lines({u"<Type=LANGUAGE TextId=a TextFont=f Text=x/>", u"<START/>",
                                                    u"<Type=LANGUAGE TextId=a TextFont=f Text=y/>"}));
  WriteSkinFile("Setting_homeTxtITA.inf",
                Lines({u"<Bad/>", u"<START/>", u"<Type=LANGUAGE TextId=a TextFont=f Text=y/>"}));
  for (int index : {5, 8, 9}) {
    EXPECT_EQ(LoadLanguageText(index, table), 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>(4, "before"))) << index;
  }
}

// The first record is 39 characters before its value and 239 in all, below the 255 of a record.
// The cut to 127 is therefore made by the entry's field, and the following record still lands in
// entry 1.
TEST_F(LanguageTextTest, MovixEntriesHoldTextsOf127Characters) {
  WriteSkinFile("MovixTextGerman.inf",
                Lines({u"<START/>", u"<Type=LANGUAGE TextId=t TextFont=f Text=" + std::u16string(200, u'm') + u"/>",
                       u"<Type=LANGSTR TextId=de TextFont=f Text=Deutsch/>", u"<END/>"}));
  std::vector<MovixTextEntry> movixTable(52);
  EXPECT_EQ(LoadLanguageText(8, movixTable, MOVIX_LANGUAGE_FILES), 1);
  EXPECT_EQ(Text(movixTable[0].Text), std::string(127, 'm'));
  EXPECT_EQ(Text(movixTable[1].TextId), "de");
  EXPECT_EQ(Text(movixTable[1].Text), "Deutsch");
}

// Case and full length count, so "Titl" and "TITLE" find nothing. Of the two "Title" entries the
// one at 0 wins, and an empty id matches the first entry whose id is empty, here 4.
TEST(FindTextEntry, TakesTheFirstEntryWithExactlyThatId) {
  std::vector<TextEntry> table(5);
  const char16_t* ids[] = {u"Title", u"title", u"Title2", u"Title", u""};
  for (std::size_t i = 0; i < table.size(); ++i) {
    std::char_traits<char16_t>::copy(table[i].TextId, ids[i], std::char_traits<char16_t>::length(ids[i]) + 1);
  }
  const struct {
    std::u16string_view id;
    int index;  // -1: none
  } cases[] = {{u"Title", 0}, {u"title", 1}, {u"Title2", 2}, {u"Titl", -1}, {u"TITLE", -1}, {u"", 4}};
  for (const auto& c : cases) {
    const TextEntry* found = FindTextEntry(table, c.id);
    // The distance from the table's start turns the returned pointer into an index, and also shows
    // that it points into the table rather than at a copy.
    EXPECT_EQ(found ? found - table.data() : -1, c.index) << fs::ToUtf8(c.id);
  }
}

}  // namespace
