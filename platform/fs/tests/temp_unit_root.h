/*
 * Gives a test a private host directory that acts as the unit: it is made, filled with the volume
 * folders, set as the process-wide unit root and finally deleted. The helpers take paths relative
 * to it and work on the host files directly, so a test can prepare and inspect them without the
 * code under test. As the root is process-wide, a second object takes over from one that is still
 * alive.
 */
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/fs/unit_root.h"

namespace fs::testing {

// A fresh unit root for one test: the three volume folders, set as this process's unit root, and
// removed with everything in it afterwards.
class TempUnitRoot {
 public:
  TempUnitRoot() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fs-test-XXXXXX";
    // Replaces the X's in place, so pattern holds the real folder name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a temporary unit root";
    path_ = pattern;
    for (const char* volume : {"NandStore", "card", "windows"}) MakeFolder(volume);
    SetUnitRoot(path_);
  }
  ~TempUnitRoot() {
    // Selects the form of remove_all that reports errors here instead of throwing out of a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same folder while the other object still uses it.
  TempUnitRoot(const TempUnitRoot&) = delete;
  TempUnitRoot& operator=(const TempUnitRoot&) = delete;

  const std::string& path() const { return path_; }
  std::string Host(std::string_view relative) const { return path_ + "/" + std::string(relative); }

  void MakeFolder(std::string_view relative) const { std::filesystem::create_directories(Host(relative)); }
  // Writes a file, making its folders first.
  void MakeFile(std::string_view relative, std::string_view content = "") const {
    const std::filesystem::path file = Host(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out.flush()) ADD_FAILURE() << "cannot write " << file;
  }
  // A missing file also gives an empty string; Has tells the two apart.
  std::string Content(std::string_view relative) const {
    std::ifstream in(Host(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Has(std::string_view relative) const { return std::filesystem::exists(Host(relative)); }

 private:
  std::string path_;
};

}  // namespace fs::testing
