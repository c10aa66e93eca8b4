// Setting's SettingCommandTables hold exactly the McuCommands the microcontroller knows, entry by entry,
// and an entry reaches "IRC1:" as its two bytes in one write.
#include "setting/command_tables.h"

#include <cstdio>
#include <string>

#include "setting/tests/setting_fixture.h"

namespace setting_testing {
namespace {

using namespace setting;

// "08 01, 08 02, ..." for a table.
std::string Listed(CommandTable table) {
  // Writes a table as one line of hex pairs, so that a mismatch prints both lists in full and the
  // wrong entry can be found by eye. An empty table gives an empty string.
  std::string text;
  for (const McuPair& entry : table) {
    // Two hex bytes and a space take five characters and the terminator, which fits the eight.
    char pair[8];
    std::snprintf(pair, sizeof pair, "%02X %02X", entry[0], entry[1]);
    if (!text.empty()) text += ", ";
    text += pair;
  }
  return text;
}

// The order counts as much as the bytes, because SendTableCommand picks an entry by its index.
// Repeats such as 34 0C in the source tables are expected. SourceTableB has no 34 07, so its
// entries from 34 06 on sit one index lower than in SourceTableA.
TEST(SettingCommandTables, EveryTableHoldsItsCommandsInOrder) {
  struct Case {
    const char* name;
    CommandTable table;
    const char* bytes;
  } cases[] = {
      {"KeyCommands", KeyCommands,
       "08 01, 08 02, 08 03, 08 04, 08 05, 08 06, 08 07, 08 08, 08 09, 08 0A, 08 0B, 08 FF, 08 10, 08 FE"},
      {"EqCommands", EqCommands,
       "C3 01, C3 02, C3 03, C3 04, C3 05, C3 06, C3 07, C3 08, C3 09, C3 0A, C3 0B, C3 0C, C3 0D, C3 0E, C3 0F, "
       "C3 10, C3 11, C3 12, C3 20, C3 21, C3 22, C3 23, C3 24, C3 25, C3 26, C3 27, C3 28, C3 29, C3 2A, "
       "C3 50, C3 52, C3 54, C3 56, C3 58, C3 5A, C3 5C, C3 5E, C3 60, C3 62, C3 64, "
       "C3 51, C3 53, C3 55, C3 57, C3 59, C3 5B, C3 5D, C3 5F, C3 61, C3 63, C3 65, "
       "C3 30, C3 31, C3 32, C3 33, C3 34, C3 35, C3 36, C3 37"},
      {"LanguageCommands", LanguageCommands,
       "C4 01, C4 02, C4 03, C4 04, C4 05, C4 06, C4 07, C4 09, C4 0A, C4 0B, C4 0C"},
      {"LevelCommands", LevelCommands, "C2 01, C2 02, C2 03, C2 04, C2 05, C2 06, C2 10"},
      {"SourceTableA", SourceTableA,
       "34 01, 34 02, 34 03, 34 04, 34 10, 34 07, 34 06, 34 11, 34 0A, 34 13, 34 0C, 34 0D, 34 0C, 34 08, "
       "34 05, 34 09, 34 12, 34 FF, 34 FE, 34 20"},
      {"SourceTableB", SourceTableB,
       "34 01, 34 02, 34 03, 34 04, 34 10, 34 06, 34 11, 34 0A, 34 13, 34 0C, 34 0D, 34 0C, 34 08, "
       "34 05, 34 09, 34 12, 34 FF, 34 FE, 34 20"},
      {"GeneralCommands", GeneralCommands,
       "C0 01, C0 02, C0 03, C0 04, C0 05, C0 06, C0 07, C0 10, C0 11, C0 12, C0 13, C0 14, C0 15, C0 16, C0 17, "
       "C0 18, C0 20, C0 21, C0 22, C0 23, C0 30, C0 31, C0 32, C0 33, C0 50, C0 51, C0 70, C0 71, C0 72, C0 73, "
       "C0 90, C0 91, C0 97, C0 93, C0 94, C0 95, C0 96, 20 08, C0 B1, C0 B2, C0 B3, C0 80, C0 19, C0 24, C0 25, "
       "C0 26, C0 B4, C0 B5, C0 27, C0 2D"},
      {"SoundCommands", SoundCommands,
       "C0 34, C0 35, C0 36, C0 37, C0 38, C0 39, C0 3A, C0 3B, C0 3C, C0 3D, C0 3E, C0 40, C0 41, C0 42, C0 43, "
       "C0 44, C0 45, C0 46, C0 4A, C0 4B, C0 4C, C0 4D, C0 D0, C0 D1, C0 D2, C0 D3, C0 D4, C0 D5, C0 D6, C0 D7, "
       "C0 D8"},
      {"DelayCommands", DelayCommands,
       "C0 E0, C0 E1, C0 E2, C0 E3, C0 E4, C0 E5, C0 E6, C0 E7, C0 E8, C0 E9, C0 EC, C0 F0, C0 F1, C0 F2, C0 F3, "
       "C0 F4, C0 F5, C0 F6, C0 F7, C0 FA, C0 FB, C0 FC"},
      {"MarkedKeyCommands", MarkedKeyCommands,
       "C5 01, C5 02, C5 10, C5 11, C5 12, C5 13, C5 14, C5 15, C5 16, C5 17, C5 18, C5 19, C5 1A, C5 1B, "
       "C5 30, C5 31, C5 32"},
      {"OptionListCommands", OptionListCommands,
       "C6 01, C6 10, C6 11, C6 12, C6 13, C6 14, C6 15, C6 16, C6 17, C6 18, C6 19, C6 21, C6 22, C6 23, C6 FF, "
       "C6 30"},
  };
  // The table's name is added to the message, since all the cases share this one check.
  for (const Case& c : cases) EXPECT_EQ(Listed(c.table), c.bytes) << c.name;
}

class SettingCommandWriteTest : public SettingTest {};

// Covers an entry in the middle of a table, one just past the end and a named index.
TEST_F(SettingCommandWriteTest, AnEntryIsWrittenAsItsTwoBytesAndAnEntryPastTheEndNotAtAll) {
  OpenMcuLink();
  // The first 29 entries, 0 to 28, run from C3 01 to C3 2A, so index 29 is C3 50.
  SendTableCommand(EqCommands, 29);
  // SourceTableB has 19 entries, 0 to 18. Index 19 would be valid in SourceTableA, so the limit
  // must come from the table passed in.
  SendTableCommand(SourceTableB, 19);  // one past the end
  SendTableCommand(KeyCommands, KEY_EMPTY_PRESS);
  // The list holds two commands for three calls: the refused entry writes nothing and does not
  // hold up the next one.
  EXPECT_EQ(CommandsSoFar(), (std::vector<Bytes>{{0xC3, 0x50}, {0x08, 0xFE}}));
  // The refusal must be logged exactly once, with the index and the table's size.
  EXPECT_EQ(LinesWith(u"SendTableCommand --entry 19 is past the table's 19"), 1u);
}

}  // namespace
}  // namespace setting_testing
