// What the start-up makes of "\NandStore\SysData.dat": the configuration it publishes, the file it
// leaves, the colour packs it reads into the zip map, the background it draws and the commands it
// sends.
#include <cstring>
#include <functional>

#include "corvane/skin/skin_pack_names.h"
#include "corvane/tests/boot_fixture.h"
#include "corvane/tests/skin_files.h"
#include "platform/fs/utf.h"

namespace corvane_testing {
namespace {

// The boot's commands are compared as a complete list in order, so an extra or missing one fails
// the case.
const Bytes kStartUpDone = {0xF3, 0x00};
const Bytes kBtUpgradeUnfinished = {0xF1, 0x00};

// The raw bytes of the struct are exactly what the file holds, so this makes a stored file from a
// configuration.
Bytes ImageOf(const SystemConfig& config) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&config);
  return Bytes(bytes, bytes + sizeof config);
}

// Language 4 and display level 2 differ from the defaults 0 and 3, so a case can tell a value read
// from the file from one the start-up filled in.
SystemConfig StoredConfig() {
  SystemConfig config{};
  config.LanguageIndex = 4;
  config.FlagWord = SYSFLAG_BT_AUTO_RECONNECT | SYSFLAG_NAVI_PATH_VALID;
  config.DisplayLevel = 2;
  const std::u16string path = u"\\Storage Card\\Navi\\navi.exe";
  std::copy(path.begin(), path.end(), config.NaviPath);
  return config;
}

// Stops at the field's size when there is no zero, so an unterminated field is not read past its
// end.
std::u16string FieldText16(const char16_t* field, std::size_t units) {
  std::size_t length = 0;
  while (length < units && field[length] != 0) ++length;
  return std::u16string(field, length);
}

// One stored file and everything a boot must make of it: the published configuration, the fate of
// the file, the packs, the background and the commands.
struct SysDataCase {
  const char* id;
  std::function<std::optional<Bytes>()> file;  // none: no file
  bool fileStays;
  std::function<void(const SystemConfig& published)> expect;
  std::vector<std::string> packs;  // in the zip map, in index order
  std::string background;
  std::vector<Bytes> commands;
  // The module upgrade left unfinished: the launcher's [F1 00] has the microcontroller resume it,
  // so the boot ends on BlueTooth's upgrade screen (ModeCode 0x50) instead of the main menu.
  bool moduleUpgradeResumes = false;
};

const SysDataCase kSysDataCases[] = {
    {"Missing",
     [] { return std::nullopt; },
     false,
     [](const SystemConfig& c) {
       EXPECT_EQ(c.FlagWord, SYSFLAG_BT_AUTO_RECONNECT);
       EXPECT_EQ(c.DisplayLevel, 3u);
       EXPECT_EQ(c.LanguageIndex, 0u);
       EXPECT_EQ(c.ColourIndex, 0u);
     },
     {"Setting_Red.dat", "Tuner_Red.dat", "BlueTooth_Red.dat", "Movix_Red.dat", "Dynamic_Red.dat"},
     "bg_midnight",
     {kStartUpDone}},
    {"HundredBytesDeletedTheirBytesKept",
     [] {
       Bytes image = ImageOf(StoredConfig());
       // The cut falls behind the language but before the flag word and the display level:
       // language 4 is kept, while the other two show their defaults.
       image.resize(100);
       return image;
     },
     false,
     [](const SystemConfig& c) {
       const Bytes stored = ImageOf(StoredConfig());
       const Bytes published = ImageOf(c);
       // The comparison starts at byte 8, behind the mailbox head, which the start-up zeroes and
       // the launcher later fills with its show command.
       EXPECT_EQ(Bytes(published.begin() + 8, published.begin() + 100), Bytes(stored.begin() + 8, stored.begin() + 100));
       EXPECT_EQ(c.LanguageIndex, 4u);
       EXPECT_EQ(c.FlagWord, SYSFLAG_BT_AUTO_RECONNECT) << "beyond byte 100: the default";
       EXPECT_EQ(c.DisplayLevel, 3u);
     },
     {"Setting_Red.dat", "Tuner_Red.dat", "BlueTooth_Red.dat", "Movix_Red.dat", "Dynamic_Red.dat"},
     "bg_midnight",
     {kStartUpDone}},
    {"Colour9ReadAsColour0",
     [] {
       SystemConfig config = StoredConfig();
       // 9 and 7 lie above the largest index, 5, and become 0; the Dynamic colour 2 is in range
       // and stays. That is why only the Dynamic pack below is not the red one.
       config.ColourIndex = 9;
       config.BackgroundIndex = 7;
       config.DynamicColourIndex = 2;
       return ImageOf(config);
     },
     true,
     [](const SystemConfig& c) {
       EXPECT_EQ(c.ColourIndex, 0u);
       EXPECT_EQ(c.BackgroundIndex, 0u);
       EXPECT_EQ(c.DynamicColourIndex, 2u);
       EXPECT_EQ(c.LanguageIndex, 4u);
       EXPECT_EQ(FieldText16(c.NaviPath, NAVI_PATH_UNITS), u"\\Storage Card\\Navi\\navi.exe");
     },
     {"Setting_Red.dat", "Tuner_Red.dat", "BlueTooth_Red.dat", "Movix_Red.dat", "Dynamic_green.dat"},
     "bg_midnight",
     {kStartUpDone}},
    {"RunTimeFlagBitsCleared",
     [] {
       SystemConfig config = StoredConfig();
       // Sets all sixteen run-time bits together with two lasting flags; only the two lasting ones
       // may come through.
       config.FlagWord = 0x0000FFFF | SYSFLAG_BT_UPGRADE_PENDING | SYSFLAG_BT_SS_OPTION;
       config.ColourIndex = 1;
       config.BackgroundIndex = 2;
       config.DynamicColourIndex = 3;
       return ImageOf(config);
     },
     true,
     [](const SystemConfig& c) {
       EXPECT_EQ(c.FlagWord, SYSFLAG_BT_UPGRADE_PENDING | SYSFLAG_BT_SS_OPTION);
       EXPECT_EQ(c.ColourIndex, 1u);
       EXPECT_EQ(c.BackgroundIndex, 2u);
     },
     {"Setting_amber.dat", "Tuner_Amber.dat", "BlueTooth_amber.dat", "Movix_Amber.dat", "Dynamic_Blue.dat"},
     "bg_aurora",
     {kBtUpgradeUnfinished, kStartUpDone},
     true},
};

// Lets GoogleTest print a case by its id in its messages.
void PrintTo(const SysDataCase& c, std::ostream* out) { *out << c.id; }

class SysDataBootTest : public BootTest, public ::testing::WithParamInterface<SysDataCase> {};

// Writes the file, boots, and waits for the screen the case must end on before it looks at
// anything. Map, file, packs, background and commands are then compared with the case.
TEST_P(SysDataBootTest, SysDataDatDecidesTheStateAfterTheStartUp) {
  const SysDataCase& c = GetParam();
  // Made once and kept, because the file is compared with these same bytes after the boot.
  const std::optional<Bytes> file = c.file();
  if (file) WriteUnitFile("NandStore/SysData.dat", *file);
  Boot();
  if (c.moduleUpgradeResumes) {
    ASSERT_TRUE(AwaitInFront(u"Bluetooth"));
    EXPECT_EQ(Map().McuState[1], 0x50);
  } else {
    ASSERT_TRUE(AwaitMainMenu());
  }

  const SystemConfig published = PublishedConfig();
  // Left out for the resumed upgrade, where BlueTooth's screen is in front instead of Setting's
  // main menu.
  if (!c.moduleUpgradeResumes) {
    EXPECT_EQ(published.Head.KindWord, MAILBOX_KIND_SWITCH_NOTICE & ~MAILBOX_PENDING) << "Setting took its show";
    EXPECT_EQ(published.Head.CommandWord, ShowCommand(PROGRAM_SETTING, 0x10));
  }
  EXPECT_EQ(FieldText16(published.MirrorBoxVersionTag, VERSION_TAG_UNITS), u"R7316-2.0.20 MIRROR");
  EXPECT_EQ(FieldText16(published.SuiteVersionTag, VERSION_TAG_UNITS), u"QLM604-141216 MIRROR");
  c.expect(published);

  const bool exists = stdfs::exists(Host("NandStore/SysData.dat"));
  EXPECT_EQ(exists, c.fileStays);
  if (exists && c.moduleUpgradeResumes) {
    // The first paint of BlueTooth's upgrade screen reports the upgrade pending (0x303 with 1), which
    // the launcher saves: sooner or later that save replaces the file the start-up left alone, and
    // keeps the flag.
    ASSERT_TRUE(AwaitState([&] { return ReadHostFile(Host("NandStore/SysData.dat")) != *file; },
                           [] { return std::string("the file as it was"); }, "the launcher's save of BlueTooth's 0x303"));
    const Bytes saved = ReadHostFile(Host("NandStore/SysData.dat"));
    SystemConfig config{};
    // Checked before the copy below, which reads a whole image from the saved bytes.
    ASSERT_EQ(saved.size(), sizeof config);
    std::memcpy(&config, saved.data(), sizeof config);
    EXPECT_NE(config.FlagWord & SYSFLAG_BT_UPGRADE_PENDING, 0u);
  } else if (exists) {
    // Corrections are made in memory only: in the Colour9 case the published colour is 0 while the
    // file still holds 9.
    EXPECT_EQ(ReadHostFile(Host("NandStore/SysData.dat")), *file) << "the start-up does not write it";
  }

  const std::uint8_t* zip = MapByName(ZIP_MAP_NAME);
  ASSERT_NE(zip, nullptr);
  EXPECT_TRUE(Bytes(zip, zip + ZIP_MAP_BYTES) == ZipMapOf(root(), c.packs)) << "the packs back to back, then zeros";
  EXPECT_TRUE(BackgroundBuffer() == BackgroundPicture(root(), c.background)) << c.background;
  // With an unfinished upgrade, F1 00 must come before F3 00.
  EXPECT_EQ(CommandBytes(), c.commands);
}

// The id becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
std::string CaseName(const ::testing::TestParamInfo<SysDataCase>& info) { return info.param.id; }

INSTANTIATE_TEST_SUITE_P(Files, SysDataBootTest, ::testing::ValuesIn(kSysDataCases), CaseName);

}  // namespace
}  // namespace corvane_testing
