// The control command's view of "CommMapFile", checked on a known image.
#include "framework/comm_map_dump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Copies the units without adding a terminating zero, and without checking that they fit. The text
// ends in the dump because the rest of the field is already zero, so the field must be longer than
// the text and still clear.
void PutText(std::span<char16_t> field, std::u16string_view text) { std::copy(text.begin(), text.end(), field.begin()); }

// A unit in the middle of a switch from Tuner to Setting.
std::unique_ptr<CommMapFile> KnownImage() {
  // make_unique value-initialises the map, so each byte not set below is zero; the expected dump
  // counts on those zeros, for instance in the rows of the record and in "Reserved 0".
  auto map = std::make_unique<CommMapFile>();
  McuStateRecord& record = map->McuState;
  // The length byte holds the last index, not the count: 0x40 gives 65 bytes, 0x00 to 0x40, which
  // the dump prints as four rows of sixteen and a fifth row with one byte.
  record.LengthMinusOne = 0x40;
  record.ModeCode = 0x10;
  record[MCU_BYTE_SOURCE_TYPE] = 4;
  // Index 0x40 is the last byte the length admits, so 0x14 stands alone in the fifth row and
  // appears again as the decoded parameter.
  record[MCU_BYTE_MODE_PARAMETER] = 0x14;
  record[0x41] = 0x99;  // past the record: not shown

  SystemConfig& config = map->PublishedConfig;
  config.Head = {3, 0xFFA50200};
  config.LanguageIndex = 2;
  PutText(config.NaviPath, u"\\Storage Card\\Navi\\Navi.exe");
  // 0x400 is a bit the dump has no name for: it is printed as a number after the named flags. The
  // names come in the dump's order, not in the order they are combined here.
  config.FlagWord = SYSFLAG_BT_AUTO_RECONNECT | SYSFLAG_NAVI_PATH_VALID | SYSFLAG_BT_MUSIC_LINK | 0x400;
  config.ColourIndex = 3;
  config.BackgroundIndex = 2;
  // A value past the known colours, to show that the dump marks it "(out of range)" and still
  // prints the number.
  config.DynamicColourIndex = 7;
  PutText(config.BtModuleVersion, u"BC5 v2.1");
  config.BtModuleAddress[0] = 0x00;
  config.BtModuleAddress[1] = 0x1A;
  config.BtModuleAddress[5] = 0xFF;
  PutText(config.MirrorBoxVersionTag, u"R7316-2.0.20 MIRROR");
  config.DisplayLevel = 3;
  PutText(config.SuiteVersionTag, u"QLM604-141216 MIRROR");

  // The whole image is copied first and its head and flags replaced afterwards; in the other order
  // the copy would overwrite them with the ControlBlock's pending hide and flags.
  map->AppCommandConfig = config;
  map->AppCommandConfig.Head = {2, AvChannelCommand(1)};
  map->AppCommandConfig.FlagWord = SYSFLAG_BT_RESET_PAIRINGS;

  // The app id line is derived from two of these bytes: SkinIndex 1 in the high byte and
  // NewModeCode 0x10 in the low byte give 0x0110.
  map->Notice = {0x10, PROGRAM_SETTING, 0x20, {}};
  map->Command.Code = 0x0304;
  map->Command.Param0 = 4;
  // Data[0] is also what Param1 reads, so 'V' (0x56) is shown twice: as Param1 86 and as the first
  // byte of Data.
  map->Command.Data[0] = 'V';
  map->Command.Data[3] = '2';
  map->Magic = NOTICE_COMMAND_WAITS;
  return map;
}

// getline drops the line ends, and a newline at the very end adds no empty entry, so the
// comparisons cannot tell whether the last line was terminated. Empty lines in between are kept.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The whole list is compared, so a changed order, an additional line or a different column width
// fails as well as a wrong value.
TEST(CommMapDump, EveryBlockIsDecodedFieldByField) {
  const std::vector<std::string> expected = {
      "McuStateRecord (+0x000)",
      "  length                65 bytes (byte 0 = 0x40)",
      "  ModeCode              0x10 (Setting)",
      "  bytes                 40 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
      "                        00 00 00 00 00 00 00 00 00 04 00 00 00 00 00 00",
      "                        00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
      "                        00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
      "                        14",
      "  source type [0x19]    4",
      "  parameter [0x40]      0x14",
      "ControlBlock (+0x800)",
      "  KindWord              0x00000003 (command, pending)",
      "  CommandWord           0xFFA50200 (hide Tuner)",
      "SystemConfig (+0x800)",
      "  LanguageIndex         2",
      "  NaviPath              \"\\Storage Card\\Navi\\Navi.exe\"",
      "  FlagWord              0x24000420 BT_MUSIC_LINK BT_AUTO_RECONNECT NAVI_PATH_VALID 0x400",
      "  ColourIndex           3 (Blue)",
      "  BackgroundIndex       2",
      "  DynamicColourIndex    7 (out of range)",
      "  BtModuleVersion       \"BC5 v2.1\"",
      "  BtModuleAddress       00 1a 00 00 00 ff 00 00 00 00 00 00 00 00 00 00",
      "  MirrorBoxVersionTag   \"R7316-2.0.20 MIRROR\"",
      "  DisplayLevel          3",
      "  Reserved              0",
      "  SuiteVersionTag       \"QLM604-141216 MIRROR\"",
      "AppCommandBlock (+0xA00)",
      "  KindWord              0x00000002 (command, taken)",
      "  CommandWord           0xFFA70401 (Movix: video channel 1)",
      "  FlagWord of its image 0x00000080 BT_RESET_PAIRINGS",
      "ModeNotice (+0xC00)",
      "  NewModeCode           0x10 (Setting)",
      "  SkinIndex             1 (Setting)",
      "  PreviousModeCode      0x20 (Tuner)",
      "  app id                0x0110",
      "LauncherCommand (+0xD00)",
      "  Code                  0x00000304 (from BlueTooth, number 4)",
      "  Param0                4",
      "  Param1                86",
      "  Data                  56 00 00 32",
      "NoticeMagic (+0xFFC)",
      "  value                 0xA5A50001 (a LauncherCommand waits)",
  };
  EXPECT_EQ(LinesOf(DescribeCommMap(*KnownImage())), expected);
}

// Each case sets both heads, the application's flags and the magic, and lists just the lines that
// depend on them.
TEST(CommMapDump, CommandWordsAreNamed) {
  const struct {
    ControlBlock control;
    AppCommandBlock app;
    // Part of the input because the text of one command depends on it: APP_CMD_BT_FLAGS_REFRESHED
    // with SYSFLAG_BT_RESET_PAIRINGS set reads "flags refreshed, factory reset".
    std::uint32_t appFlags;
    std::uint32_t magic;
    std::vector<std::string> lines;
  } cases[] = {
      {{0x73, 0x220}, {3, APP_CMD_BT_FLAGS_REFRESHED}, SYSFLAG_BT_RESET_PAIRINGS, NOTICE_CONFIG_SAVED,
       {"  KindWord              0x00000073 (switch notice, pending)",
        "  CommandWord           0x00000220 (show Tuner for ModeCode 0x20)",
        "  CommandWord           0xFFA90300 (BlueTooth: flags refreshed, factory reset)",
        "  value                 0xA5A50100 (the SystemConfig was saved)"}},
      {{0x72, 0x619}, {3, APP_CMD_AV_STOP}, 0, 0,
       {"  KindWord              0x00000072 (switch notice, taken)",
        "  CommandWord           0x00000619 (show Demo for ModeCode 0x19)",
        "  CommandWord           0xFFA60400 (Movix: stop the audio/video layer)",
        "  value                 0x00000000 (nothing yet)"}},
      {{0, 0}, {0, 0}, 0, 0x12345678,
       {"  KindWord              0x00000000 (nothing)", "  CommandWord           0x00000000",
        "  value                 0x12345678 (unknown)"}},
      {{3, 0x12345678}, {3, 0xFFA60300}, 0, 0,
       {"  CommandWord           0x12345678 (unknown)",
        "  CommandWord           0xFFA60300 (BlueTooth: the source type left 7)"}},
  };
  for (const auto& c : cases) {
    // A new zeroed map for each case keeps values of the previous one out of the dump.
    auto map = std::make_unique<CommMapFile>();
    map->PublishedConfig.Head = c.control;
    map->AppCommandConfig.Head = c.app;
    map->AppCommandConfig.FlagWord = c.appFlags;
    map->Magic = c.magic;
    const std::vector<std::string> lines = LinesOf(DescribeCommMap(*map));
    for (const std::string& line : c.lines) {
      // Only whole lines match, but their place is not checked: both blocks print a CommandWord
      // line, and this search would accept either one. The words within a case therefore differ
      // wherever the block matters.
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
  }
}

// The path fills its field to the last unit, so the field's size is the only thing that can end
// the text.
TEST(CommMapDump, NaviPathWithoutItsZeroStopsAtTheField) {
  auto map = std::make_unique<CommMapFile>();
  std::fill(std::begin(map->PublishedConfig.NaviPath), std::end(map->PublishedConfig.NaviPath), u'x');
  map->PublishedConfig.FlagWord = 0x41;  // the next field, read as text it would add "A"
  const std::string text = DescribeCommMap(*map);
  // The closing quote and newline are part of the search; without them the text would still be
  // found if the dump had read on into the flag word.
  EXPECT_NE(text.find("  NaviPath              \"" + std::string(NAVI_PATH_UNITS, 'x') + "\"\n"), std::string::npos);
}

TEST(CommMapDump, RawDumpShowsAllBytesSixteenALine) {
  const auto map = KnownImage();
  const std::vector<std::string> lines = LinesOf(HexDumpCommMap(*map));
  // An assertion rather than an expectation, since the lines below index up to 0xFF and would read
  // past a shorter list.
  ASSERT_EQ(lines.size(), 256u);
  EXPECT_EQ(lines[0], "0x000: 40 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
  // Three little-endian words, 3, 0xFFA50200 and the language 2, followed by the first two path
  // units, "\" and "S".
  EXPECT_EQ(lines[0x80], "0x800: 03 00 00 00 00 02 a5 ff 02 00 00 00 5c 00 53 00");
  // Param0 takes one byte and Data follows it without padding, so 'V' lies at 0xD05 and '2' at
  // 0xD08.
  EXPECT_EQ(lines[0xD0], "0xD00: 04 03 00 00 04 56 00 00 32 00 00 00 00 00 00 00");
  EXPECT_EQ(lines[0xFF], "0xFF0: 00 00 00 00 00 00 00 00 00 00 00 00 01 00 a5 a5");
}

}  // namespace
