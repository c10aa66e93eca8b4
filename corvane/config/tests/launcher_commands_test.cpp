// The launcher's wakes besides frames: a configuration a program saved, each LauncherCommand, the
// messages of "BLUETOOTH_QUEUE_NAME" and the removal of the storage card; what they change in the
// master copy, "\NandStore\SysData.dat", +0x800, +0xA00, the skin packs and the microcontroller.
#include <cstring>

#include "corvane/config/launcher_commands.h"
#include "corvane/config/launcher_notices.h"
#include "corvane/skin/skin_pack_names.h"
#include "corvane/tests/launcher_wake_fixture.h"
#include "platform/fs/utf.h"
#include "platform/pixbase/launcher_channel.h"
#include "platform/win/unit_restart.h"

namespace corvane_testing {
namespace {

// The tests call the wake handlers directly on the launcher's shared state, then compare the
// master copy, the saved file and the mapped area, since each command touches a different subset
// of the three.
class LauncherCommandsTest : public LauncherWakeTest {
 protected:
  // A file that is not exactly the size of a SystemConfig gives an all-zero configuration, so an
  // expected nonzero field fails instead of matching half-read data.
  SystemConfig SavedFile() const {
    const Bytes bytes = ReadHostFile(Host("NandStore/SysData.dat"));
    SystemConfig config{};
    if (bytes.size() == sizeof config) std::memcpy(&config, bytes.data(), sizeof config);
    return config;
  }

  // A program saves `config` through the display library and sets the SysSaveEvent.
  static void ProgramSaves(const SystemConfig& config) {
    // The save must succeed first, because OnSysSave acts on the magic found in the map. A failed
    // ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(DD_SaveSystemConfig(&config, sizeof config), 1);
    OnSysSave();
  }

  // Bytes of Data that the caller leaves out stay zero. The list is copied without a length check,
  // so it has to fit in Data.
  static void ProgramSends(std::uint32_t code, std::uint8_t p0 = 0, std::initializer_list<std::uint8_t> data = {}) {
    LauncherCommand command{};
    command.Code = code;
    command.Param0 = p0;
    std::copy(data.begin(), data.end(), command.Data);
    ASSERT_EQ(DD_AppSendToCRV(&command), 1);
    OnSysSave();
  }

  static std::uint32_t PackSize(std::uint32_t pack) { return Launcher().Skins.SkinPackTable[pack].Size; }
  // The size of the colour's file on disk serves as the mark of a loaded pack: PackSize(pack)
  // equal to FileSize(pack, 3) means the pack was read in colour 3.
  std::uint32_t FileSize(std::uint32_t pack, std::uint32_t colour) const {
    return static_cast<std::uint32_t>(
        stdfs::file_size(Host("NandStore/VRN/Skin/" + fs::ToUtf8(SkinPackFileName(pack, colour)))));
  }
};

TEST_F(LauncherCommandsTest, AColourChangeReadsEveryPackInItAndDecompressesTheSkinInTheImageMapAgain) {
  Frame(0x20);  // Tuner's skin is in the image map
  std::uint8_t* images = Launcher().Skins.ImgMapFileAddr;
  // The filler makes decompression visible: a first byte that is no longer 0x5C was written after
  // this point.
  std::fill_n(images, IMG_MAP_BYTES, 0x5C);
  SystemConfig config = Master();
  config.ColourIndex = 3;       // Blue
  config.DynamicColourIndex = 2;  // Green
  ProgramSaves(config);
  // ColourIndex 3 governs the program packs only; the Dynamic pack is left out of the loop because
  // it follows its own index.
  for (std::uint32_t pack = SKIN_PACK_SETTING; pack <= SKIN_PACK_MOVIX; ++pack) {
    EXPECT_EQ(PackSize(pack), FileSize(pack, 3)) << pack;
  }
  // TakeDynamicColour stores index 2 before ReloadSkinsInNewColour reads all packs again, so the
  // second read must still find the Dynamic pack in colour 2.
  EXPECT_EQ(PackSize(SKIN_PACK_DYNAMIC), FileSize(SKIN_PACK_DYNAMIC, 2));
  EXPECT_NE(images[0], 0x5C) << "Tuner's skin decompressed";
  EXPECT_NE(images[DYNAMIC_IMAGES_OFFSET], 0x5C) << "and the Dynamic skin";
  // The reload decompresses the skin that was already recorded here, so the record must not move
  // to another program.
  EXPECT_EQ(Launcher().State.SkinInImageMap.load(), SKIN_PACK_TUNER);
  EXPECT_EQ(SavedFile().ColourIndex, 3u);
  EXPECT_EQ(SavedFile().DynamicColourIndex, 2u);
  EXPECT_EQ(Map().PublishedConfig.ColourIndex, 3u) << "published";
}

TEST_F(LauncherCommandsTest, ADynamicColourOutOfRangeIsStoredAsRed) {
  SystemConfig config = Master();
  config.DynamicColourIndex = 7;
  // The master gets 1 after the copy was taken: 7 differs from it, so the change is not skipped,
  // and a final 0 can only come from the range limit.
  Master().DynamicColourIndex = 1;
  ProgramSaves(config);
  EXPECT_EQ(Master().DynamicColourIndex, 0u);
  EXPECT_EQ(PackSize(SKIN_PACK_DYNAMIC), FileSize(SKIN_PACK_DYNAMIC, 0));
  EXPECT_EQ(fs::ToUtf8(SkinPackFileName(SKIN_PACK_DYNAMIC, 0)), "Dynamic_Red.dat");
  EXPECT_EQ(SavedFile().DynamicColourIndex, 0u);
}

TEST_F(LauncherCommandsTest, ASavedConfigurationKeepsTheLauncherOwnedBitsAndTheNavigationPathRules) {
  // These two bits are set in the master only. The program's copy below lacks them, as a copy
  // taken before a link came up would.
  Master().FlagWord |= SYSFLAG_BT_HANDSFREE_LINK | SYSFLAG_NAVI_STARTED;
  std::u16string_view path = u"\\Storage Card\\Navi\\Navi.exe";
  std::copy(path.begin(), path.end(), Master().NaviPath);
  SystemConfig config = Master();
  config.FlagWord = SYSFLAG_BT_SS_OPTION | SYSFLAG_TOUCH_CALIBRATION;  // a stale copy: no path, no links
  config.NaviPath[0] = u'X';
  config.LanguageIndex = 5;
  ProgramSaves(config);
  // The whole word is compared: the option comes from the program, the two launcher-owned bits
  // survive from the master, and the program's touch-calibration bit is dropped because the
  // launcher owns that one too.
  EXPECT_EQ(Master().FlagWord, SYSFLAG_BT_SS_OPTION | SYSFLAG_BT_HANDSFREE_LINK | SYSFLAG_NAVI_STARTED);
  EXPECT_EQ(Master().NaviPath[0], u'\\') << "no valid path: the master's stays";
  EXPECT_EQ(Master().LanguageIndex, 5u);
  EXPECT_EQ(SavedFile().LanguageIndex, 5u);

  // With every unit set to N the search for a zero stops one unit before the end, so
  // NAVI_PATH_UNITS - 1 units are copied and the last one becomes the terminator.
  std::fill(std::begin(config.NaviPath), std::end(config.NaviPath), u'N');  // no terminating zero
  config.FlagWord |= SYSFLAG_NAVI_PATH_VALID;
  ProgramSaves(config);
  EXPECT_EQ(Master().NaviPath[NAVI_PATH_UNITS - 2], u'N');
  EXPECT_EQ(Master().NaviPath[NAVI_PATH_UNITS - 1], u'\0');
  EXPECT_EQ(Map().PublishedConfig.NaviPath[0], u'N') << "published";
}

TEST_F(LauncherCommandsTest, EachLauncherCommandChangesTheFlagWordAndIsSavedOrPublishedAsItsCodeSays) {
  struct Case {
    std::uint32_t code;
    std::uint8_t p0;
    std::uint8_t p1;
    std::uint32_t flagsBefore;
    std::uint32_t flagsAfter;
    bool saved;
    std::uint32_t btCommand;  // 0 none
  };
  // One bit is set beforehand in nearly every row, so that a command which overwrites the word
  // instead of changing its own bit shows up. Code 0x102 with parameter 0 is the row that clears
  // it.
  const std::uint32_t base = SYSFLAG_BT_AUTO_RECONNECT;
  const Case cases[] = {
      {0x101, 0, 0, base, base | SYSFLAG_BT_SEARCH_REQUEST, false, 0},
      {0x102, 0, 0, base, 0, true, APP_CMD_BT_OPTIONS_CHANGED},
      {0x103, 1, 0, base, base | SYSFLAG_BT_SS_OPTION, true, APP_CMD_BT_OPTIONS_CHANGED},
      {0x104, 1, 0, base, base | SYSFLAG_GPS_AUTO_START, false, 0},
      {0x104, 2, 0, base | SYSFLAG_GPS_AUTO_START, base, false, 0},  // only 1 sets
      {0x106, 1, 0, base, base | SYSFLAG_BT_FORWARDED_OPTION, true, APP_CMD_BT_OPTION_CHANGED},
      {0x107, 0, 0, base, base | SYSFLAG_TOUCH_CALIBRATION, false, 0},
      {0x108, 0, 0, base | SYSFLAG_TOUCH_CALIBRATION, base, false, 0},
      {0x301, 1, 0, base | SYSFLAG_BT_MUSIC_LINK, base | SYSFLAG_BT_HANDSFREE_LINK, false, 0},
      {0x301, 0, 1, base, base | SYSFLAG_BT_MUSIC_LINK, false, 0},
      {0x302, 0, 0, base | SYSFLAG_BT_SEARCH_REQUEST, base, false, 0},
      {0x303, 1, 0, base, base | SYSFLAG_BT_UPGRADE_PENDING, true, 0},
      {0x109, 1, 0, base, base, false, 0},  // no such command
      {0x501, 1, 0, base, base, false, 0},  // no such group
      {0x10101, 0, 0, base, base | SYSFLAG_BT_SEARCH_REQUEST, false, 0},  // bits 16..31 not looked at
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << c.code << " p0 " << int{c.p0});
    // Master, file and published copy all start from flagsBefore, so whatever differs afterwards
    // was done by this row's command and not by an earlier one.
    Master().FlagWord = c.flagsBefore;
    ASSERT_EQ(SaveSystemConfig(), 1);
    PublishSystemConfig();
    // Without this, a command word left by an earlier row would be taken for one sent by a row
    // that expects 0.
    ClearAppCommand();
    // p1 travels as the first Data byte. In the 0x301 rows p0 gives the hands-free link and p1 the
    // music link, and a 0 clears the link's bit.
    ProgramSends(c.code, c.p0, {c.p1});
    EXPECT_EQ(Master().FlagWord, c.flagsAfter);
    // An unsaved command leaves the file at flagsBefore, although the master and the published
    // copy have already moved on.
    EXPECT_EQ(SavedFile().FlagWord, c.saved ? c.flagsAfter : c.flagsBefore);
    EXPECT_EQ(Map().PublishedConfig.FlagWord, c.flagsAfter) << "+0x800 holds the master copy";
    EXPECT_EQ(AppCommandWord(), c.btCommand);
    // The configuration sent along with the command must already hold the new flags, so the change
    // has to come before the send.
    if (c.btCommand) {
      EXPECT_EQ(Map().AppCommandConfig.FlagWord, c.flagsAfter);
    }
  }
}

TEST_F(LauncherCommandsTest, TheLauncherStateCommandsEndTheUpgradeOverrideAndEnableVideoRequests) {
  Launcher().State.UpgradeOverride = 1;
  ProgramSends(0x2FD);
  EXPECT_EQ(Launcher().State.UpgradeOverride.load(), 0u);
  // While this state is nonzero, the media rule sends a video request for a video source instead
  // of rewriting the ModeCode.
  ProgramSends(0x401, 1);
  EXPECT_EQ(Launcher().State.VideoRequestsEnabled.load(), 1u);
  ProgramSends(0x401, 0);
  EXPECT_EQ(Launcher().State.VideoRequestsEnabled.load(), 0u);
}

TEST_F(LauncherCommandsTest, TheFactoryResetTellsBlueToothThenResetsTheConfiguration) {
  Master().FlagWord = SYSFLAG_BT_SS_OPTION | SYSFLAG_NAVI_PATH_VALID;
  Master().LanguageIndex = 4;
  Master().ColourIndex = 2;
  Master().BackgroundIndex = 3;
  Master().DynamicColourIndex = 1;
  Master().NaviPath[0] = u'\\';
  ProgramSends(0x105);
  // BlueTooth's copy is filled before the reset: it still shows the old flags plus the
  // pairing-reset bit, which the saved file must not contain.
  EXPECT_EQ(AppCommandWord(), APP_CMD_BT_FLAGS_REFRESHED);
  EXPECT_EQ(Map().AppCommandConfig.FlagWord, SYSFLAG_BT_SS_OPTION | SYSFLAG_NAVI_PATH_VALID | SYSFLAG_BT_RESET_PAIRINGS);
  const SystemConfig saved = SavedFile();
  // Comparing the complete word also proves that the path flag 0x20000000 and the pairing-reset
  // bit are gone.
  EXPECT_EQ(saved.FlagWord, 0x44000000u);
  // The four indices were 4, 2, 3 and 1, a sum of 10; a sum of 0 shows in one check that each was
  // reset.
  EXPECT_EQ(saved.LanguageIndex + saved.ColourIndex + saved.BackgroundIndex + saved.DynamicColourIndex, 0u);
  EXPECT_EQ(saved.NaviPath[0], u'\0');
}

TEST_F(LauncherCommandsTest, TheBackgroundAndModuleVersionCommandsCheckTheirParameter) {
  ProgramSends(0x2FB, 2);
  EXPECT_EQ(Master().BackgroundIndex, 2u);
  EXPECT_EQ(SavedFile().BackgroundIndex, 2u);
  ProgramSends(0x2FB, 6);
  EXPECT_EQ(Master().BackgroundIndex, 2u) << "no background 6";

  // Param0 counts bytes, not characters: 4 bytes make the two UTF-16 units of v2, low byte first.
  ProgramSends(0x304, 4, {'v', 0, '2', 0});
  EXPECT_EQ(std::u16string(Master().BtModuleVersion), u"v2");
  EXPECT_EQ(std::u16string(Map().PublishedConfig.BtModuleVersion), u"v2");
  // Only two data bytes are supplied, so it is the count of 48 in Param0 that gets the message
  // refused, and the earlier text stays.
  ProgramSends(0x304, 48, {'x', 0});
  EXPECT_EQ(std::u16string(Master().BtModuleVersion), u"v2") << "48 bytes do not fit";
}

TEST_F(LauncherCommandsTest, EachQueueMessageChangesItsFlagAndIsPublished) {
  struct Case {
    std::uint32_t code;
    std::uint8_t value;
    std::uint32_t flagsAfter;
  };
  // The rows build on each other, so their order matters: the mirror link set by value 1 in the
  // third row is cleared by value 2 in the fourth, as only 1 sets a flag.
  const Case cases[] = {
      {0x0305, 1, SYSFLAG_BT_HID_LINK},  {0x0306, 1, SYSFLAG_BT_HID_LINK | SYSFLAG_BT_STATE_6},
      {0x0307, 1, SYSFLAG_BT_HID_LINK | SYSFLAG_BT_STATE_6 | SYSFLAG_BT_MIRROR_LINK},
      {0x0307, 2, SYSFLAG_BT_HID_LINK | SYSFLAG_BT_STATE_6},
      {0x7708, 1, SYSFLAG_BT_HID_LINK | SYSFLAG_BT_STATE_6 | SYSFLAG_BT_DATA_LINK},  // only the low byte counts
      {0x0305, 0, SYSFLAG_BT_STATE_6 | SYSFLAG_BT_DATA_LINK},
      {0x030A, 1, SYSFLAG_BT_STATE_6 | SYSFLAG_BT_DATA_LINK},  // no such code
  };
  // Cleared once before the loop and not per row, since each flagsAfter includes what the earlier
  // rows left set.
  Master().FlagWord = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << c.code << " value " << int{c.value});
    LauncherCommand message{};
    message.Code = c.code;
    message.Param0 = c.value;
    ExecuteBtQueueMessage(message);
    EXPECT_EQ(Master().FlagWord, c.flagsAfter);
    EXPECT_EQ(Map().PublishedConfig.FlagWord, c.flagsAfter);
  }
  LauncherCommand address{};
  address.Code = 0x0309;
  address.Param0 = 6;
  std::memcpy(address.Data, "\x11\x22\x33\x44\x55\x66", 6);
  ExecuteBtQueueMessage(address);
  // Eight bytes are compared although six were sent, to show that the two after the address are
  // zero.
  EXPECT_EQ(Bytes(Map().PublishedConfig.BtModuleAddress, Map().PublishedConfig.BtModuleAddress + 8),
            (Bytes{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0, 0}));
  address.Param0 = 16;
  ExecuteBtQueueMessage(address);
  EXPECT_EQ(Master().BtModuleAddress[6], 0) << "16 bytes do not fit";
}

TEST_F(LauncherCommandsTest, ARemovedCardCutsTheNavigationPathAndRestartsTheUnitOnlyUnderARunningNavigation) {
  const std::u16string_view path = u"\\Storage Card\\Navi\\Navi.exe";
  // The pass without navigation runs first, so a restart requested by the other pass cannot be
  // mistaken for one of its own.
  for (const bool naviRuns : {false, true}) {
    SCOPED_TRACE(naviRuns ? "navigation runs" : "no navigation");
    // Written again in each pass, because the removal in the pass before cut the first two units.
    std::copy(path.begin(), path.end(), Master().NaviPath);
    Master().FlagWord |= SYSFLAG_NAVI_PATH_VALID;
    Launcher().State.NaviRunning = naviRuns ? 1 : 0;
    // Drops commands recorded earlier, so that the comparison below sees only what OnCardRemoved
    // sends.
    ForgetMcuCommands();
    OnCardRemoved();
    const SystemConfig saved = SavedFile();
    EXPECT_EQ(saved.NaviPath[0], u'\0');
    EXPECT_EQ(saved.NaviPath[1], u'\0');
    // The path begins with a backslash, S and t at units 0, 1 and 2, so a surviving t marks where
    // the cut ends.
    EXPECT_EQ(saved.NaviPath[2], u't') << "only two units are cut";
    EXPECT_EQ(saved.FlagWord & SYSFLAG_NAVI_PATH_VALID, 0u);
    // Published at once, so that a program's next save does not bring the path back.
    EXPECT_EQ(Map().PublishedConfig.NaviPath[0], u'\0');
    EXPECT_EQ(Map().PublishedConfig.FlagWord & SYSFLAG_NAVI_PATH_VALID, 0u);
    const std::vector<Bytes> expected = naviRuns ? std::vector<Bytes>{{0x08, 0xFC}} : std::vector<Bytes>{};
    EXPECT_EQ(McuCommandsNow(), expected);
    EXPECT_EQ(win::UnitRestartRequested(), naviRuns);
    EXPECT_EQ(Launcher().State.NaviRunning.load(), 0u);
  }
}

}  // namespace
}  // namespace corvane_testing
