#pragma once
// A unit root with the flash volume and the storage card, and helpers that put packages made by the
// builder on the card and read what landed in the program folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fs/atomic_file.h"
#include "platform/kernel/scoped_test_unit.h"
#include "refitter/package/package_format.h"
#include "tools/vrk/package_builder.h"

namespace refitter::testing {

inline std::vector<std::uint8_t> BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// `size` bytes that differ from one offset to the next, so a misplaced chunk shows.
inline std::vector<std::uint8_t> Pattern(std::size_t size, unsigned seed) {
  std::vector<std::uint8_t> bytes(size);
  std::uint32_t x = seed * 2654435761u + 1;
  for (auto& b : bytes) {
    x = x * 1664525u + 1013904223u;
    b = static_cast<std::uint8_t>(x >> 24);
  }
  return bytes;
}

// The folders of a unit root: the flash volume and the storage card, and what lies in them.
class PackageRoot {
 public:
  explicit PackageRoot(std::string root) : root_(std::move(root)) {
    std::filesystem::create_directories(Host("NandStore"));
    std::filesystem::create_directories(Host("card"));
  }
  const std::string& root() const { return root_; }
  std::string Host(std::string_view relative) const { return root_ + "/" + std::string(relative); }

  // Writes the package's bytes at a path below the card folder.
  void PutOnCard(std::string_view relative, const std::vector<std::uint8_t>& bytes) const {
    const std::filesystem::path file = Host("card/" + std::string(relative));
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(fs::ReplaceFileAtomically(file.string(), bytes));
  }
  void PutPackage(std::string_view relative, const vrk::PackageContents& contents) const {
    std::string error;
    const auto bytes = vrk::BuildPackage(contents, &error);
    ASSERT_TRUE(bytes) << error;
    PutOnCard(relative, *bytes);
  }

  void MakeFile(std::string_view relative, const std::vector<std::uint8_t>& bytes) const {
    const std::filesystem::path file = Host(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::uint8_t> Content(std::string_view relative) const {
    std::ifstream in(Host(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  bool Has(std::string_view relative) const { return std::filesystem::exists(Host(relative)); }

  // Every file below NandStore (relative paths, temporaries included), sorted.
  std::vector<std::string> FlashFiles() const {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Host("NandStore"), ec)) {
      if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(Host("NandStore")).string());
    }
    std::sort(files.begin(), files.end());
    return files;
  }

 private:
  std::string root_;
};

// A booted unit of the test's own (its clock, log and named objects) with those folders.
struct BootedUnit {
  BootedUnit() { EXPECT_TRUE(unit.ok()); }
  kernel::ScopedTestUnit unit;
};
class PackageUnit : private BootedUnit, public PackageRoot {
 public:
  PackageUnit() : BootedUnit(), PackageRoot(unit.root()) {}
};

// Unscrambles entry `index` of a package's bytes, lets `change` edit it, and scrambles it back.
template <typename Change>
void EditEntry(std::vector<std::uint8_t>& package, std::size_t index, Change change) {
  std::uint8_t* entry = &package[kHeaderSize + kEntrySize * index];
  for (std::size_t i = 0; i < kEntrySize; ++i) entry[i] = ScrambleByte(entry[i]);
  change(entry);
  for (std::size_t i = 0; i < kEntrySize; ++i) entry[i] = ScrambleByte(entry[i]);
}

}  // namespace refitter::testing
