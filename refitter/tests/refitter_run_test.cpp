// Refitter runs as in an update boot: what it installs, what it tells the microcontroller and the
// end screen it leaves, for good packages, missing ones and the three boot modes.
#include <algorithm>
#include <thread>

#include "platform/fs/card.h"
#include "platform/kernel/clock.h"
#include "platform/win/platform_calls.h"
#include "refitter/package/package_reader.h"
#include "refitter/tests/refitter_fixture.h"

namespace refitter::testing {
namespace {

const Bytes kDone = {0x6B, 0x00};

TEST_F(RefitterTest, APackageOfTwoOneOneEntriesGoesIntoTheRootSkinAndFontFoldersByteEqual) {
  vrk::PackageContents contents;
  // Directory order A, B, C, D: D and C for the root, B for Skin, A for Font.
  contents.root = {{"D.exe", Pattern(70000, 4)}, {"C.exe", Pattern(3, 3)}};
  contents.skin = {{"B.inf", Pattern(500, 2)}};
  contents.font = {{"A.ttf", Pattern(900, 1)}};
  unit_.PutPackage(kFixedPackage, contents);
  StartRefitter(0);

  EXPECT_EQ(AwaitCommands(1), std::vector<Bytes>{kDone});
  EXPECT_EQ(CommandRecords().at(0).sender, "Refitter");
  AwaitScreen([](const Screen& s) { return ShowsEnd(s, true); }, "Upgrade OK !");
  EXPECT_EQ(unit_.Content("NandStore/VRN/D.exe"), contents.root[0].data);
  EXPECT_EQ(unit_.Content("NandStore/VRN/C.exe"), contents.root[1].data);
  EXPECT_EQ(unit_.Content("NandStore/VRN/Skin/B.inf"), contents.skin[0].data);
  EXPECT_EQ(unit_.Content("NandStore/VRN/Font/A.ttf"), contents.font[0].data);
  EXPECT_EQ(unit_.FlashFiles(), (std::vector<std::string>{"VRN/C.exe", "VRN/D.exe", "VRN/Font/A.ttf", "VRN/Refitter.exe",
                                                          "VRN/Skin/B.inf"}));
}

TEST_F(RefitterTest, AnEmptyDirectoryEndsAtOnceWithUpgradeOk) {
  unit_.PutPackage(kFixedPackage, {});
  StartRefitter(0);
  EXPECT_EQ(AwaitCommands(1), std::vector<Bytes>{kDone});
  AwaitScreen([](const Screen& s) { return ShowsEnd(s, true); }, "Upgrade OK !");
  EXPECT_TRUE(unit_.Has("NandStore/VRN/Skin") && unit_.Has("NandStore/VRN/Font")) << "the folders are made";
}

TEST_F(RefitterTest, NoPackageEndsWithUpgradeFailed) {
  StartRefitter(0);
  EXPECT_EQ(AwaitCommands(1), std::vector<Bytes>{kDone});
  AwaitScreen([](const Screen& s) { return ShowsEnd(s, false); }, "Upgrade Failed !");
}

// The card pulled while the first file is being copied: the copy of that file may end (its package
// stays open), but the next file's package does not open, so the run stops. Refitter waits between
// chunks on the unit clock, which the test holds, so the card goes while the copy is in its first
// pause.
TEST_F(RefitterTest, ACardPulledDuringTheCopyEndsTheRunFailedWithNothingInstalled) {
  vrk::PackageContents contents;
  // Files of two chunks and a byte: whichever is copied first pauses after its first chunk.
  for (const char* name : {"A.exe", "B.exe", "C.exe"}) contents.root.push_back({name, Pattern(2 * kChunkSize + 1, 7)});
  unit_.PutPackage(kFixedPackage, contents);
  const auto firstChunkCopied = [&] {
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(unit_.Host("NandStore"), ec)) {
      if (!entry.is_symlink() && entry.is_regular_file() && entry.file_size() >= kChunkSize) return true;
    }
    return false;
  };
  kernel::TakeOverClock();
  StartRefitter(0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBound);
  // Steps of 10 ms, each after a look: the copy's 200 ms pause cannot pass unseen.
  while (!firstChunkCopied() && std::chrono::steady_clock::now() < deadline) {
    kernel::AdvanceClock(10);
    std::this_thread::yield();
  }
  ASSERT_TRUE(firstChunkCopied()) << "the first chunk was never written";
  ASSERT_TRUE(fs::SetCardInserted(false));
  while (!simulator_.WaitForCommands(1, 5) && std::chrono::steady_clock::now() < deadline) kernel::AdvanceClock(50);
  kernel::ReleaseClock();
  EXPECT_EQ(AwaitCommands(1), std::vector<Bytes>{kDone});
  AwaitScreen([](const Screen& s) { return ShowsEnd(s, false); }, "Upgrade Failed !");
  EXPECT_EQ(unit_.FlashFiles(), std::vector<std::string>{"VRN/Refitter.exe"}) << "nothing installed, no temporary left";
}

// Where each boot mode looks for the package, and whether it shows the progress screen.
struct BootCase {
  const char* name;
  std::uint32_t bootMode;
  std::optional<std::u16string> identPath;
  const char* packageOnCard;
  bool silent;
};

class RefitterBootModeTest : public RefitterTest, public ::testing::WithParamInterface<BootCase> {};

TEST_P(RefitterBootModeTest, FindsThePackageWhereTheBootModeSays) {
  const BootCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(SetIdentPath(c.identPath));
  vrk::PackageContents contents;
  contents.root = {{"Tuner.exe", Pattern(1000, 9)}};
  unit_.PutPackage(c.packageOnCard, contents);
  // A decoy at the fixed path for the modes that must not read it.
  if (std::string_view(c.packageOnCard) != kFixedPackage) unit_.PutOnCard(kFixedPackage, Bytes(10, 0));
  const std::uint32_t escapesBefore = win::EscapeCount();
  StartRefitter(c.bootMode);

  EXPECT_EQ(AwaitCommands(1), std::vector<Bytes>{kDone});
  EXPECT_EQ(unit_.Content("NandStore/VRN/Tuner.exe"), contents.root[0].data);
  std::vector<std::uint32_t> escapes;
  const auto recorded = win::RecordedEscapes();
  for (std::size_t i = recorded.size() - std::min<std::size_t>(recorded.size(), win::EscapeCount() - escapesBefore);
       i < recorded.size(); ++i) {
    escapes.push_back(recorded[i].code);
  }
  if (c.silent) {
    EXPECT_EQ(escapes, (std::vector<std::uint32_t>{0x1975, 0x1AF5}));
    EXPECT_EQ(CountIn(ScreenNow(), {0, 0, 800, 480}, 0), 800 * 480) << "a silent run leaves the screen alone";
  } else {
    EXPECT_EQ(escapes, std::vector<std::uint32_t>{0x1975});
    AwaitScreen([](const Screen& s) { return ShowsEnd(s, true); }, "Upgrade OK !");
  }
}

INSTANTIATE_TEST_SUITE_P(
    BootModes, RefitterBootModeTest,
    ::testing::Values(BootCase{"RegistryPath", kBootModeRegistry, u"604@@ARM", "604@@ARM/app.vrk", false},
                      BootCase{"RegistryPathMissing", kBootModeRegistry, std::nullopt, "app.vrk", false},
                      BootCase{"RegistryPathTooLong", kBootModeRegistry, std::u16string(40, u'x'), "app.vrk", false},
                      BootCase{"Silent", kBootModeSilent, u"604@@ARM", RefitterTest::kFixedPackage, true},
                      BootCase{"AnyOtherValue", 0x12345678, u"604@@ARM", RefitterTest::kFixedPackage, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace refitter::testing
