/*
 * Lays out real folders below the temporary directory and reads the results back from disk. The
 * fixture prepares a tiny build with one program and one skin file, and each test calls LayOut one
 * or more times with changes in between, as repeated boots would. The tests follow four promises:
 * build files are refreshed, the unit's own files survive, only a marked root is emptied, and a
 * linked build is not written to.
 */
#include "sim/unit/layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/fs/atomic_file.h"

namespace {
namespace stdfs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string ReadText(const stdfs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteText(const stdfs::path& path, const std::string& text) {
  stdfs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time apart; the removal below
    // clears what an earlier process with the same id may have left.
    base_ = stdfs::temp_directory_path() / ("unit-layout-" + std::to_string(::getpid()));
    stdfs::remove_all(base_);
    build_ = base_ / "build";
    root_ = base_ / "root";
    // The build holds just these two files, so every layout here also passes over the programs
    // that are not there.
    WriteText(build_ / "setting/Setting.exe", "program v1");
    WriteText(build_ / "skin/out/Setting_home.inf", "layout v1");
  }
  void TearDown() override { stdfs::remove_all(base_); }

  bool LayOut(bool fresh, std::string* error, bool linked = false) {
    // The values follow the member order of LayoutOptions: root, buildDir, fresh, linked.
    // Reordering that struct could swap the two flags without a compile error.
    return unitsim::LayOutUnitRoot({root_.string(), build_.string(), fresh, linked}, error);
  }

  stdfs::path base_, build_, root_;
};

TEST_F(LayoutTest, RefreshesBuildFilesAndKeepsWhatTheUnitWrote) {
  std::string error;
  ASSERT_TRUE(LayOut(false, &error)) << error;
  EXPECT_EQ(ReadText(root_ / "NandStore/VRN/Setting.exe"), "program v1");
  EXPECT_EQ(ReadText(root_ / "NandStore/VRN/Skin/Setting_home.inf"), "layout v1");
  for (const char* volume : {"card", "windows", "NandStore/VRN/FONT"}) EXPECT_TRUE(stdfs::is_directory(root_ / volume));

  WriteText(root_ / "NandStore/SysData.dat", "the unit's configuration");
  WriteText(root_ / "card/song.mp3", "music");
  // Both versions are ten bytes long, so the change is found only by comparing the contents and
  // not by the size.
  WriteText(build_ / "setting/Setting.exe", "program v2");
  ASSERT_TRUE(LayOut(false, &error)) << error;
  EXPECT_EQ(ReadText(root_ / "NandStore/VRN/Setting.exe"), "program v2");
  EXPECT_EQ(ReadText(root_ / "NandStore/SysData.dat"), "the unit's configuration");
  EXPECT_EQ(ReadText(root_ / "card/song.mp3"), "music");
}

TEST_F(LayoutTest, ANewUnitsConfigurationNamesTheNavigationProgramOnTheSampleCard) {
  std::string error;
  ASSERT_TRUE(LayOut(false, &error)) << error;
  const std::string config = ReadText(root_ / "NandStore/SysData.dat");
  ASSERT_EQ(config.size(), 484u);
  // Reads a 32-bit little-endian value byte by byte, from the highest down: the bytes 03 00 00 00
  // give 3. The cast keeps a byte of 0x80 or more from being sign-extended.
  const auto word = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(config[at + i]);
    return value;
  };
  std::u16string path;
  // The path is UTF-16, low byte first, from offset 12 up to offset 268, which is room for 128
  // units. It ends at the first unit whose two bytes are both zero.
  for (std::size_t at = 12; at + 1 < 268 && (config[at] != 0 || config[at + 1] != 0); at += 2) {
    path.push_back(
        static_cast<char16_t>(static_cast<std::uint8_t>(config[at]) | static_cast<std::uint8_t>(config[at + 1]) << 8));
  }
  EXPECT_EQ(path, u"\\Storage Card\\Navi\\Navi.exe");
  EXPECT_EQ(word(268) & 0x20000000u, 0x20000000u) << "the path is valid";
  EXPECT_EQ(word(268) & 0x10000000u, 0u) << "no navigation started yet";
  EXPECT_EQ(word(412), 3u) << "display level";
}

TEST_F(LayoutTest, FreshEmptiesAUnitRootButNeverAnotherFolder) {
  std::string error;
  ASSERT_TRUE(LayOut(false, &error)) << error;
  // This text stands for a configuration the unit wrote; a layout that is not fresh would keep it.
  WriteText(root_ / "NandStore/SysData.dat", "old");
  ASSERT_TRUE(LayOut(true, &error)) << error;
  EXPECT_NE(ReadText(root_ / "NandStore/SysData.dat"), "old") << "the fresh unit starts from the sample";
  EXPECT_EQ(ReadText(root_ / "NandStore/VRN/Setting.exe"), "program v1");

  // A folder that was never laid out is not wiped, whatever it holds.
  stdfs::remove(root_ / unitsim::kUnitRootMarker);
  // The root still holds the files of the layouts above, so without its marker it counts as
  // somebody's filled folder.
  WriteText(root_ / "precious.txt", "keep me");
  EXPECT_FALSE(LayOut(true, &error));
  EXPECT_NE(error.find("not a unit root"), std::string::npos);
  EXPECT_EQ(ReadText(root_ / "precious.txt"), "keep me");
}

TEST_F(LayoutTest, ALinkedUnitWritesNoFileOfTheBuildsAndItsReplaceLeavesTheBuildsFileAlone) {
  std::string error;
  ASSERT_TRUE(LayOut(false, &error, true)) << error;
  const stdfs::path layout = root_ / "NandStore/VRN/Skin/Setting_home.inf";
  EXPECT_TRUE(stdfs::is_symlink(root_ / "NandStore/VRN/Setting.exe"));
  EXPECT_TRUE(stdfs::is_symlink(layout));
  EXPECT_EQ(ReadText(layout), "layout v1");
  EXPECT_FALSE(stdfs::is_symlink(root_ / "NandStore/SysData.dat")) << "the unit's own files are its own";

  // The unit replaces a file atomically: its new file takes the link's place, the build keeps its own.
  const std::string written = "the unit's layout";
  // The replace works on the link's name and not on its target, which the two reads below tell
  // apart.
  ASSERT_TRUE(fs::ReplaceFileAtomically(layout.string(), std::span(reinterpret_cast<const std::uint8_t*>(written.data()),
                                                                    written.size())));
  EXPECT_EQ(ReadText(layout), written);
  EXPECT_EQ(ReadText(build_ / "skin/out/Setting_home.inf"), "layout v1");

  // Laid out again, as a copied unit is, the build's file is back.
  ASSERT_TRUE(LayOut(false, &error, true)) << error;
  // The name now held a regular file, so the layout had to remove it before it could make the link
  // again.
  EXPECT_TRUE(stdfs::is_symlink(layout));
  EXPECT_EQ(ReadText(layout), "layout v1");
}

}  // namespace
