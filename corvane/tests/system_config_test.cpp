// The persistent SystemConfig: its load with the limits it sets, its save, its publish.
#include "corvane/system_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "corvane/tests/launcher_fixture.h"
#include "framework/control_block.h"
#include "platform/fs/file_read.h"

namespace corvane_testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Raw bytes of the whole struct, so that a comparison also covers the fields a test does not name.
Bytes BytesOf(const SystemConfig& config) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&config);
  return {bytes, bytes + sizeof config};
}

// The field is zeroed first, so nothing of a longer earlier text stays behind the new one. The
// copy has no bound of its own: the text must fit the field, and one that fills it leaves no
// closing zero.
void PutText(std::span<char16_t> field, std::u16string_view text) {
  std::fill(field.begin(), field.end(), u'\0');
  std::copy(text.begin(), text.end(), field.begin());
}

// A configuration as a unit in use saves it: every field holds something.
SystemConfig UsedConfig() {
  SystemConfig config{};
  // A command word left in the head, as a save may carry it; the tests expect a load to clear it.
  config.Head = {0, 0x220};
  config.LanguageIndex = 3;
  PutText(config.NaviPath, u"\\Storage Card\\Navi\\Navi.exe");
  // Both flags have to lie in the upper 16 bits, because a load clears the lower 16 and the first
  // load case expects this word back unchanged.
  config.FlagWord = SYSFLAG_BT_AUTO_RECONNECT | SYSFLAG_NAVI_PATH_VALID;
  config.ColourIndex = 2;
  config.BackgroundIndex = 4;
  config.DynamicColourIndex = 5;
  // The current tags, because a load writes them over whatever the file holds; other texts here
  // would not come back as saved.
  PutText(config.MirrorBoxVersionTag, MIRROR_BOX_VERSION_TAG);
  config.DisplayLevel = 1;
  PutText(config.SuiteVersionTag, SUITE_VERSION_TAG);
  return config;
}

class SystemConfigTest : public LauncherTest {
 protected:
  std::string SysDataHostPath() const { return root() + "/NandStore/SysData.dat"; }

  // Writes the file without the launcher's save, so that a test can give it a length or values
  // that no save would produce.
  void WriteSysData(const Bytes& bytes) {
    std::ofstream file(SysDataHostPath(), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  bool SysDataExists() const { return std::filesystem::exists(SysDataHostPath()); }
  SystemConfig& Master() { return Launcher().MasterConfig; }
  Bytes Published() { return BytesOf(Map().PublishedConfig); }
};

// Both functions state only differences: inFile changes a used configuration before it is written,
// and expected changes a copy of that same file image. An empty expected means that the load keeps
// every value apart from the head.
struct LoadCase {
  const char* name;
  std::function<void(SystemConfig&)> inFile;    // what the saved file holds, over a used configuration
  std::function<void(SystemConfig&)> expected;  // how the load changes it
};

// The limits differ in kind. An index past its last value goes back to 0 (colour 6, background 6,
// language 12), but a display level that is too high goes down to the top one, so 4 becomes 3. The
// flag word keeps its upper half: 0xFFFFFFFF becomes 0xFFFF0000, and 0x0000ABCD becomes 0.
TEST_F(SystemConfigTest, LoadLimitsWhatTheFileBrings) {
  const LoadCase cases[] = {
      {"a used configuration loads as saved", [](SystemConfig&) {}, [](SystemConfig&) {}},
      {"colour 9", [](SystemConfig& c) { c.ColourIndex = 9; }, [](SystemConfig& c) { c.ColourIndex = 0; }},
      {"colour 5 is the last one", [](SystemConfig& c) { c.ColourIndex = 5; }, [](SystemConfig&) {}},
      {"colour 6", [](SystemConfig& c) { c.ColourIndex = 6; }, [](SystemConfig& c) { c.ColourIndex = 0; }},
      {"colour -1", [](SystemConfig& c) { c.ColourIndex = 0xFFFFFFFF; }, [](SystemConfig& c) { c.ColourIndex = 0; }},
      {"background 6", [](SystemConfig& c) { c.BackgroundIndex = 6; }, [](SystemConfig& c) { c.BackgroundIndex = 0; }},
      {"Dynamic colour 200", [](SystemConfig& c) { c.DynamicColourIndex = 200; },
       [](SystemConfig& c) { c.DynamicColourIndex = 0; }},
      {"language 12", [](SystemConfig& c) { c.LanguageIndex = 12; }, [](SystemConfig& c) { c.LanguageIndex = 0; }},
      {"language 11 is the last one", [](SystemConfig& c) { c.LanguageIndex = 11; }, [](SystemConfig&) {}},
      {"display level 4", [](SystemConfig& c) { c.DisplayLevel = 4; }, [](SystemConfig& c) { c.DisplayLevel = 3; }},
      {"display level 0 is kept, not the default",
       [](SystemConfig& c) { c.DisplayLevel = 0; }, [](SystemConfig&) {}},
      {"every flag bit", [](SystemConfig& c) { c.FlagWord = 0xFFFFFFFF; },
       [](SystemConfig& c) { c.FlagWord = 0xFFFF0000; }},
      {"only run-time flag bits", [](SystemConfig& c) { c.FlagWord = 0x0000ABCD; },
       [](SystemConfig& c) { c.FlagWord = 0; }},
      {"Bluetooth texts of the last run",
       [](SystemConfig& c) {
         PutText(c.BtModuleVersion, u"BC5 v2.1");
         std::fill(std::begin(c.BtModuleAddress), std::end(c.BtModuleAddress), 0x5A);
       },
       [](SystemConfig& c) {
         std::fill(std::begin(c.BtModuleVersion), std::end(c.BtModuleVersion), u'\0');
         std::fill(std::begin(c.BtModuleAddress), std::end(c.BtModuleAddress), 0);
       }},
      {"a path of 128 units without its zero",
       [](SystemConfig& c) { std::fill(std::begin(c.NaviPath), std::end(c.NaviPath), u'p'); },
       [](SystemConfig& c) { c.NaviPath[NAVI_PATH_UNITS - 1] = 0; }},
      {"version tags of an older suite",
       [](SystemConfig& c) {
         PutText(c.MirrorBoxVersionTag, u"R7316-1.0.0 MIRROR");
         PutText(c.SuiteVersionTag, u"QLM604-130101 MIRROR");
       },
       [](SystemConfig& c) {
         PutText(c.MirrorBoxVersionTag, MIRROR_BOX_VERSION_TAG);
         PutText(c.SuiteVersionTag, SUITE_VERSION_TAG);
       }},
      {"a pending command in the head", [](SystemConfig& c) { c.Head = {3, 0xFFA50200}; },
       [](SystemConfig& c) { c.Head = {}; }},
  };
  for (const LoadCase& c : cases) {
    SystemConfig file = UsedConfig();
    c.inFile(file);
    WriteSysData(BytesOf(file));
    SystemConfig expected = file;
    c.expected(expected);
    expected.Head = {};  // a load leaves no command in the master copy

    // Wiped before each load, so that values left by the case before cannot pass for loaded ones.
    Master() = SystemConfig{};
    EXPECT_EQ(LoadSystemConfig(), 1) << c.name;
    EXPECT_EQ(BytesOf(Master()), BytesOf(expected)) << c.name;
    EXPECT_EQ(Published(), BytesOf(expected)) << c.name << ": published as loaded";
    EXPECT_TRUE(SysDataExists()) << c.name;
  }
}

// With no file the load still succeeds: it fills in its defaults, writes the tags and publishes.
// The language set beforehand survives, so the defaults must not reset it.
TEST_F(SystemConfigTest, MissingFileLeavesTheDefaultsAndTheTags) {
  Master().LanguageIndex = 5;  // taken from +0x800 before the load
  EXPECT_EQ(LoadSystemConfig(), 1);
  SystemConfig expected{};
  expected.LanguageIndex = 5;
  expected.DisplayLevel = 3;
  expected.FlagWord = 0x04000000;
  // The tags are spelled out here instead of taken from the constants, so a changed constant makes
  // this test fail.
  PutText(expected.MirrorBoxVersionTag, u"R7316-2.0.20 MIRROR");
  PutText(expected.SuiteVersionTag, u"QLM604-141216 MIRROR");
  EXPECT_EQ(BytesOf(Master()), BytesOf(expected));
  EXPECT_EQ(Published(), BytesOf(expected));
  EXPECT_FALSE(SysDataExists()) << "a load writes no file";
}

// A file that is too short makes the load return 0 and is deleted, yet the bytes it did hold are
// used.
TEST_F(SystemConfigTest, ShortFileIsDeletedAndItsBytesStayOverTheDefaults) {
  const struct {
    const char* name;
    std::size_t size;
  } cases[] = {{"100 bytes", 100}, {"empty", 0}, {"one byte short", sizeof(SystemConfig) - 1}};
  for (const auto& c : cases) {
    SystemConfig file = UsedConfig();
    // Out of range on purpose: in the file that is one byte short the 9 arrives and must be
    // limited to 0, while from the empty file the default 0 simply stays.
    file.ColourIndex = 9;
    const Bytes whole = BytesOf(file);
    WriteSysData(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.size)));

    Master() = SystemConfig{};
    EXPECT_EQ(LoadSystemConfig(), 0) << c.name;
    EXPECT_FALSE(SysDataExists()) << c.name;

    // The defaults, then the bytes that arrived, then the limits and tags of every load.
    SystemConfig expected{};
    expected.DisplayLevel = 3;
    expected.FlagWord = 0x04000000;
    // The copy has to come after the defaults and before the limits. With 0 bytes the display
    // level stays 3; with all but one byte the file's 1 replaces it.
    std::memcpy(&expected, whole.data(), c.size);
    expected.Head = {};
    // Only the colour and the flags need a limit here, since the other values of a used
    // configuration are in range.
    if (expected.ColourIndex > 5) expected.ColourIndex = 0;
    expected.FlagWord &= 0xFFFF0000;
    PutText(expected.MirrorBoxVersionTag, MIRROR_BOX_VERSION_TAG);
    PutText(expected.SuiteVersionTag, SUITE_VERSION_TAG);
    EXPECT_EQ(BytesOf(Master()), BytesOf(expected)) << c.name;
  }
}

TEST_F(SystemConfigTest, LongerFileGivesItsFirst484Bytes) {
  Bytes bytes = BytesOf(UsedConfig());
  // Everything behind the configuration is 0x77. The load must ignore it and still return 1, since
  // a file that is too long is not treated as damaged.
  bytes.resize(600, 0x77);
  WriteSysData(bytes);
  EXPECT_EQ(LoadSystemConfig(), 1);
  SystemConfig expected = UsedConfig();
  expected.Head = {};
  EXPECT_EQ(BytesOf(Master()), BytesOf(expected));
}

TEST_F(SystemConfigTest, SaveWritesExactlyTheMasterCopyAndLoadBringsItBack) {
  Master() = UsedConfig();
  // The save writes the head as it stands, and it is the load further down that clears it.
  Master().Head = {0, 0x354};
  ASSERT_EQ(SaveSystemConfig(), 1);
  EXPECT_EQ(fs::ReadWholeFile(SysDataHostPath(), 4096), BytesOf(Master()));
  // The name is the unit's: any case of the file name is the same file.
  std::filesystem::rename(SysDataHostPath(), root() + "/NandStore/SYSDATA.DAT");

  const SystemConfig saved = Master();
  // Without this wipe the load could do nothing and the comparison would still hold.
  Master() = SystemConfig{};
  EXPECT_EQ(LoadSystemConfig(), 1);
  SystemConfig expected = saved;
  expected.Head = {};
  EXPECT_EQ(BytesOf(Master()), BytesOf(expected));
}

TEST_F(SystemConfigTest, SaveReplacesTheFileAndLeavesNoTemporary) {
  // Longer than a configuration, so a save that wrote over the start of the old file would leave a
  // tail of 0xAB and fail the comparison.
  WriteSysData(Bytes(1000, 0xAB));
  Master() = UsedConfig();
  ASSERT_EQ(SaveSystemConfig(), 1);
  EXPECT_EQ(fs::ReadWholeFile(SysDataHostPath(), 4096), BytesOf(Master()));
  std::vector<std::string> names;
  // The folder is listed whole, so a temporary file left by the save would show under whatever
  // name it has.
  for (const auto& entry : std::filesystem::directory_iterator(root() + "/NandStore")) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"SysData.dat"});
}

TEST_F(SystemConfigTest, SaveWithoutTheVolumeFolderFails) {
  std::filesystem::remove_all(root() + "/NandStore");
  EXPECT_EQ(SaveSystemConfig(), 0);
}

TEST_F(SystemConfigTest, PublishCopiesTheMasterBehindTheHeadItLeavesAlone) {
  const struct {
    const char* name;
    ControlBlock head;
  } cases[] = {
      {"a hide still pending", {3, 0xFFA50200}},
      {"a hide taken by its program", {2, 0xFFA50200}},
      {"a show notice still pending", {0x73, 0x110}},
      {"a show notice taken", {0x72, 0x110}},
      {"nothing", {0, 0}},
  };
  // The body and the head have different owners once a command is posted: a publish renews the
  // body, while the head has to stay as the poster or the reader left it, whether the kind says
  // pending (3, 0x73) or taken (2, 0x72).
  for (const auto& c : cases) {
    SystemConfig before = UsedConfig();
    PostMailbox(Map().PublishedConfig, before, c.head);
    Master() = UsedConfig();
    // Makes the master differ from the configuration posted above, so a publish that copied
    // nothing would be noticed.
    Master().FlagWord |= SYSFLAG_BT_HID_LINK;
    Master().Head = {0x73, 0x619};  // never published by a publish
    PublishSystemConfig();
    SystemConfig expected = Master();
    expected.Head = c.head;
    EXPECT_EQ(Published(), BytesOf(expected)) << c.name;
  }
}

TEST_F(SystemConfigTest, PublishNeverSetsAgainABitTheReaderCleared) {
  Master() = UsedConfig();
  // Kind 3 marks the hide as pending; the reader's take turns it into 2 while publishes are
  // running.
  PostMailbox(Map().PublishedConfig, Master(), {3, HideCommand(PROGRAM_TUNER)});
  // Tuner's receive thread takes its hide while the launcher publishes, over and over.
  std::atomic<bool> taken{false};
  std::thread tuner([&] {
    while (!TakeControlBlock(Map(), PROGRAM_TUNER, nullptr)) std::this_thread::yield();
    taken = true;
  });
  // Runs until the hide is taken and for at least 1000 passes, so publishes happen before, during
  // and usually after the take. The flipped flag gives each publish a changed body.
  for (int i = 0; !taken || i < 1000; ++i) {
    Master().FlagWord ^= SYSFLAG_BT_HID_LINK;
    PublishSystemConfig();
  }
  tuner.join();
  // A publish that read the head as 3 and wrote it back after the take would leave 3 here, and the
  // program would find the same hide a second time.
  EXPECT_EQ(ReadMailboxHead(Map().PublishedConfig).KindWord, 2u);
  EXPECT_EQ(ReadMailboxHead(Map().PublishedConfig).CommandWord, 0xFFA50200u);
}

}  // namespace
}  // namespace corvane_testing
