#pragma once
// Builds update packages ("app.vrk") that the copier installs: the files for "\NandStore\VRN\",
// its "Skin\" and its "Font\", each given by name and content.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vrk {

struct PackageFile {
  std::string name;  // a plain file name, UTF-8 (stored in code page 1252)
  std::vector<std::uint8_t> data;
};

struct PackageContents {
  std::vector<PackageFile> root;
  std::vector<PackageFile> skin;
  std::vector<PackageFile> font;
};

// The package's bytes: the header with the counts (zeros elsewhere), the directory written font
// entries first, then skin, then root, each group in reverse, so that the copier (which extracts
// from the last entry) takes the files of each group in the order given; then the data. Empty with
// a reason in `error` for a name the copier would refuse (or one code page 1252 cannot hold), too
// many files, or a package past 4 GiB.
std::optional<std::vector<std::uint8_t>> BuildPackage(const PackageContents& contents, std::string* error);

// The contents of a folder: its top files for "\NandStore\VRN\", its Skin/ and Font/ (any case)
// for the others, each in name order. False with a reason in `error`.
bool ContentsFromFolder(const std::string& folder, PackageContents* contents, std::string* error);

// Reads a host file as a package file named by its last path component.
bool ReadPackageFile(const std::string& hostPath, PackageFile* file, std::string* error);

}  // namespace vrk
