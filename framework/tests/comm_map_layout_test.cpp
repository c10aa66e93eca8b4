// The shared formats: the commands as words, the ModeCode lists, and the layout as the bytes of a
// section (the offsets and sizes themselves are pinned where they are declared).
#include "framework/comm_map_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// The addressed program stands in bits 8 to 15 of hides, shows and application commands alike:
// 0xFFA50200 and 0x220 both give 2, Tuner, and 0xFFA70401 gives 4, Movix. The low byte carries a
// ModeCode or an argument and must not affect the result.
TEST(MailboxWords, CommandsAreTheWordsTheProgramsCompare) {
  const struct {
    const char* name;
    std::uint32_t word;
    // Written out as a literal, so that a change in how the words are built fails here instead of
    // changing both sides of the comparison.
    std::uint32_t expected;
    ProgramIndex addressed;
  } cases[] = {
      {"hide Setting", HideCommand(PROGRAM_SETTING), 0xFFA50100, PROGRAM_SETTING},
      {"hide Tuner", HideCommand(PROGRAM_TUNER), 0xFFA50200, PROGRAM_TUNER},
      {"hide BlueTooth", HideCommand(PROGRAM_BLUETOOTH), 0xFFA50300, PROGRAM_BLUETOOTH},
      {"hide Movix", HideCommand(PROGRAM_MOVIX), 0xFFA50400, PROGRAM_MOVIX},
      {"hide Demo", HideCommand(PROGRAM_DEMO), 0xFFA50600, PROGRAM_DEMO},
      {"show Setting 0x10", ShowCommand(PROGRAM_SETTING, 0x10), 0x110, PROGRAM_SETTING},
      {"show Tuner 0x20", ShowCommand(PROGRAM_TUNER, 0x20), 0x220, PROGRAM_TUNER},
      {"show BlueTooth 0x54", ShowCommand(PROGRAM_BLUETOOTH, 0x54), 0x354, PROGRAM_BLUETOOTH},
      {"show Movix 0xE7", ShowCommand(PROGRAM_MOVIX, 0xE7), 0x4E7, PROGRAM_MOVIX},
      {"show Demo 0x19", ShowCommand(PROGRAM_DEMO, 0x19), 0x619, PROGRAM_DEMO},
      {"BlueTooth: source type left 7", APP_CMD_BT_SOURCE_LEFT_7, 0xFFA60300, PROGRAM_BLUETOOTH},
      {"BlueTooth: option changed", APP_CMD_BT_OPTION_CHANGED, 0xFFA70300, PROGRAM_BLUETOOTH},
      {"BlueTooth: options changed", APP_CMD_BT_OPTIONS_CHANGED, 0xFFA80300, PROGRAM_BLUETOOTH},
      {"BlueTooth: flags refreshed", APP_CMD_BT_FLAGS_REFRESHED, 0xFFA90300, PROGRAM_BLUETOOTH},
      {"Movix: stop", APP_CMD_AV_STOP, 0xFFA60400, PROGRAM_MOVIX},
      {"Movix: channel 0", AvChannelCommand(0), 0xFFA70400, PROGRAM_MOVIX},
      {"Movix: channel 1", AvChannelCommand(1), 0xFFA70401, PROGRAM_MOVIX},
      {"Movix: video request", APP_CMD_AV_VIDEO_REQUEST, 0xFFA80401, PROGRAM_MOVIX},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.word, c.expected) << c.name;
    EXPECT_EQ(CommandProgram(c.word), c.addressed) << c.name;
  }
}

// Both kinds of word travel in the same CommandWord, so a reader must be able to tell them apart
// by the value alone. A show has a zero high half (0x220), a hide has 0xFFA5 there (0xFFA50200).
TEST(MailboxWords, HideAndShowAreToldApart) {
  for (const ProgramIndex program : {PROGRAM_SETTING, PROGRAM_TUNER, PROGRAM_BLUETOOTH, PROGRAM_MOVIX, PROGRAM_DEMO}) {
    EXPECT_TRUE(IsHideCommand(HideCommand(program)));
    EXPECT_FALSE(IsShowCommand(HideCommand(program)));
    // Goes through the program's own code list, so a code added to it is checked here too,
    // including that it comes back unchanged from the word built with it.
    for (const ModeCode code : ModeCodesOf(program)) {
      EXPECT_TRUE(IsShowCommand(ShowCommand(program, code)));
      EXPECT_EQ(ShowModeCode(ShowCommand(program, code)), code);
      EXPECT_FALSE(IsHideCommand(ShowCommand(program, code)));
    }
  }
  // 0xFFA60400 is neither: its high half is not 0xFFA5, as a hide needs, and not zero, as a show
  // needs. Application commands must match neither test.
  EXPECT_FALSE(IsHideCommand(APP_CMD_AV_STOP));
  EXPECT_FALSE(IsShowCommand(APP_CMD_AV_STOP));
  EXPECT_FALSE(IsHideCommand(0xFFA50201)) << "a hide has a zero low byte";
}

// Besides members of each list, the table holds codes next to them, such as 0x11 between 0x10 and
// 0x12, which must give PROGRAM_NONE; a test by range would wrongly claim them.
TEST(ModeCodes, EachCodeBelongsToItsProgram) {
  const struct {
    ModeCode code;
    ProgramIndex owner;
  } cases[] = {
      {0x10, PROGRAM_SETTING},    {0x16, PROGRAM_SETTING},   {0x18, PROGRAM_SETTING},   {0x60, PROGRAM_SETTING},
      {0x69, PROGRAM_SETTING},    {0x6B, PROGRAM_SETTING},   {0x6C, PROGRAM_SETTING},   {0x90, PROGRAM_SETTING},
      {0xFA, PROGRAM_SETTING},    {0x12, PROGRAM_TUNER},     {0x1A, PROGRAM_TUNER},     {0x20, PROGRAM_TUNER},
      {0x23, PROGRAM_TUNER},      {0x30, PROGRAM_TUNER},     {0x34, PROGRAM_TUNER},     {0x42, PROGRAM_TUNER},
      {0x70, PROGRAM_TUNER},      {0xA0, PROGRAM_TUNER},     {0xA2, PROGRAM_TUNER},     {0xA4, PROGRAM_TUNER},
      {0xA6, PROGRAM_TUNER},      {0xFB, PROGRAM_TUNER},     {0xFD, PROGRAM_TUNER},     {0x50, PROGRAM_BLUETOOTH},
      {0x54, PROGRAM_BLUETOOTH},  {0xE0, PROGRAM_MOVIX},     {0xE2, PROGRAM_MOVIX},     {0xE7, PROGRAM_MOVIX},
      {0x19, PROGRAM_DEMO},       {0xFE, PROGRAM_NAVIGATION},
      // Codes of no program: status flags, none, display level, no program in front, and gaps.
      {0x13, PROGRAM_NONE},       {0x15, PROGRAM_NONE},      {0x17, PROGRAM_NONE},      {0x6A, PROGRAM_NONE},
      {0x11, PROGRAM_NONE},       {0x14, PROGRAM_NONE},      {0x24, PROGRAM_NONE},      {0x35, PROGRAM_NONE},
      {0x55, PROGRAM_NONE},       {0x5A, PROGRAM_NONE},      {0x6D, PROGRAM_NONE},      {0xA3, PROGRAM_NONE},
      {0xE8, PROGRAM_NONE},       {0xFC, PROGRAM_NONE},      {0xFF, PROGRAM_NONE},      {0x00, PROGRAM_NONE},
  };
  // The conversion to int makes a failure message print the code as a number instead of possibly
  // as a character.
  for (const auto& c : cases) EXPECT_EQ(ProgramOfModeCode(c.code), c.owner) << std::hex << int{c.code};
}

// Looking up the owner of a code has one answer only while the lists do not overlap, so the whole
// byte range is tried against each program's list.
TEST(ModeCodes, NoCodeBelongsToTwoPrograms) {
  // Counts in an int: a byte-sized counter would wrap from 255 to 0 and the loop would not end.
  for (int code = 0; code < 256; ++code) {
    int owners = 0;
    for (const ProgramIndex program :
         {PROGRAM_SETTING, PROGRAM_TUNER, PROGRAM_BLUETOOTH, PROGRAM_MOVIX, PROGRAM_NAVIGATION, PROGRAM_DEMO}) {
      owners += IsModeCodeOf(program, static_cast<ModeCode>(code));
    }
    // At most one, not exactly one, because codes such as 0x13 belong to no program.
    EXPECT_LE(owners, 1) << std::hex << code;
  }
  // The two values that stand for no program are left out of the loop above; their lists must be
  // empty so that they own no code.
  EXPECT_TRUE(ModeCodesOf(PROGRAM_NONE).empty());
  EXPECT_TRUE(ModeCodesOf(PROGRAM_NONE_AFTER_6A).empty());
}

// The fields land on the bytes the unit's programs and the display library read.
TEST(CommMapLayout, FieldsLandOnTheirBytesLittleEndian) {
  // The map starts as zeros, which the expected bytes rely on: the upper bytes of small words and
  // the fourth byte of the notice are compared as well.
  auto map = std::make_unique<CommMapFile>();
  map->McuState.ModeCode = 0x20;
  map->McuState[MCU_BYTE_SOURCE_TYPE] = 4;
  map->PublishedConfig.Head = {0x73, 0x220};
  // Bits set in the lowest and the highest byte show the byte order: 0x04000080 must lie in memory
  // as 80 00 00 04.
  map->PublishedConfig.FlagWord = 0x04000080;
  map->PublishedConfig.ColourIndex = 3;
  map->PublishedConfig.NaviPath[0] = u'\\';
  map->AppCommandConfig.Head = {3, 0xFFA70401};
  map->AppCommandConfig.DisplayLevel = 2;
  map->Notice = {0x10, 1, 0x20, {}};
  map->Command.Code = 0x301;
  map->Command.Param0 = 1;
  map->Command.Data[0] = 7;
  map->Magic = NOTICE_COMMAND_WAITS;

  // Reading the object through a byte pointer shows it as another process mapping the section
  // would find it, independent of the field names used to write it.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(map.get());
  // Offsets are given as block start plus offset in the block: 0x800 + 268 is the FlagWord of the
  // published image, and 0xA00 + 412 the DisplayLevel of the application image, which has the same
  // layout.
  const struct {
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
  } expected[] = {
      {0x001, {0x20}},
      {0x019, {4}},
      {0x800, {0x73, 0, 0, 0, 0x20, 0x02, 0, 0}},
      {0x800 + 12, {'\\', 0}},
      {0x800 + 268, {0x80, 0, 0, 0x04}},
      {0x800 + 272, {3, 0, 0, 0}},
      {0xA00, {3, 0, 0, 0, 0x01, 0x04, 0xA7, 0xFF}},
      {0xA00 + 412, {2, 0, 0, 0}},
      {0xC00, {0x10, 1, 0x20, 0}},
      {0xD00, {0x01, 0x03, 0, 0, 1, 7}},
      {0xFFC, {0x01, 0x00, 0xA5, 0xA5}},
  };
  for (const auto& e : expected) {
    // Compares just as many bytes as the case lists, so what follows a field is not covered by it.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes + e.offset, bytes + e.offset + e.bytes.size()), e.bytes)
        << std::hex << e.offset;
  }
  // The accessors split what was written above: Code 0x301 gives group 3 and number 1, and Param1
  // reads Data[0], which is 7.
  EXPECT_EQ(map->Command.Group(), PROGRAM_BLUETOOTH);
  EXPECT_EQ(map->Command.Number(), 1);
  EXPECT_EQ(map->Command.Param1(), 7);
}

// From 0xABCD0107 only 0x0107 counts: group 1 from bits 8 to 15 and number 7 from the low byte. A
// group taken by a shift alone would keep 0xABCD and match no program.
TEST(CommMapLayout, LauncherCommandGroupIgnoresTheHighHalf) {
  LauncherCommand command{};
  command.Code = 0xABCD0107;
  EXPECT_EQ(command.Group(), PROGRAM_SETTING);
  EXPECT_EQ(command.Number(), 7);
}

}  // namespace
