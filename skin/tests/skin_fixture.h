/*
 * Gives each test an empty unit tree of its own and makes it the unit root, with the image packs
 * unloaded before and after. The same skin folder is named in two ways: host paths to write and
 * check files, backslash unit paths for the loaders, which work from the root that SetUp sets.
 */
#pragma once
// A unit root in a temporary folder with its skin folder, for the tests that write packs there
// and load them as the programs do.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fs/file_read.h"
#include "platform/fs/unit_root.h"
#include "platform/pixbase/image_pack.h"

namespace skin_test {

class SkinFolderTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    root_ = std::filesystem::temp_directory_path() /
            ("skin_test_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(SkinFolder());
    fs::SetUnitRoot(root_.string());
    pixbase::UnloadImagePacks();
  }
  void TearDown() override {
    pixbase::UnloadImagePacks();
    std::filesystem::remove_all(root_);
  }

  std::filesystem::path Root() const { return root_; }
  std::filesystem::path SkinFolder() const { return root_ / "NandStore" / "VRN" / "Skin"; }
  std::string SkinHostPath(const std::string& name) const { return (SkinFolder() / name).string(); }
  static std::string SkinUnitPath(const std::string& name) { return "\\NandStore\\VRN\\Skin\\" + name; }

  static std::vector<unsigned char> ReadFile(const std::string& hostPath) {
    // A failed read gives an empty vector, the same as an empty file.
    return fs::ReadWholeFile(hostPath, 256u << 20).value_or(std::vector<unsigned char>{});
  }

 private:
  std::filesystem::path root_;
};

}  // namespace skin_test
