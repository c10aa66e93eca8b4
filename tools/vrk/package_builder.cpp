/*
 * Turns named files into the bytes of an update package and gathers such files from the host's
 * disk. ContentsFromFolder sorts a folder's files into three groups and reads them through
 * ReadPackageFile; BuildPackage lays the groups out as one directory with the data behind it. Each
 * of the three reports failure by its result, with the reason in `error`. The total size is
 * checked before any 32-bit size or offset is written.
 */
#include "tools/vrk/package_builder.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>
#include <span>

#include "platform/fs/file_read.h"
#include "platform/fs/utf.h"
#include "platform/pixbase/code_page.h"
#include "refitter/package/package_check.h"
#include "refitter/package/package_format.h"

namespace vrk {
namespace {
namespace stdfs = std::filesystem;
using refitter::kEntrySize;
using refitter::kHeaderSize;
using refitter::kNameBytes;

// The name field: the name in code page 1252 and zeros; empty when the page cannot hold it or it
// does not fit with its end mark.
std::optional<std::array<std::uint8_t, kNameBytes>> NameField(const std::string& name) {
  const std::u16string wide = fs::ToUtf16(name);
  char narrow[4 * kNameBytes] = {};
  const int bytes = WCharToMByte(wide.c_str(), narrow);
  // A length equal to the field is refused too, which leaves at least one zero behind the name: 31
  // bytes pass, 32 do not.
  if (bytes < 0 || static_cast<std::size_t>(bytes) >= kNameBytes) return std::nullopt;
  // Converting back and comparing refuses a name that the page changed, instead of storing a
  // different one.
  char16_t back[kNameBytes + 1];
  MByteToWChar(narrow, back, bytes);
  if (back != wide) return std::nullopt;
  std::array<std::uint8_t, kNameBytes> field{};
  std::copy_n(narrow, bytes, field.begin());
  return field;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> BuildPackage(const PackageContents& contents, std::string* error) {
  // The copier's order of extraction is the reverse of the directory: font, skin, root groups,
  // each reversed, give root, skin and font files in the order given.
  std::vector<const PackageFile*> directory;
  // With root files r1 and r2 and a skin file s1 the directory is s1, r2, r1; read from its end it
  // gives r1, r2, s1.
  for (const auto* group : {&contents.font, &contents.skin, &contents.root}) {
    for (auto it = group->rbegin(); it != group->rend(); ++it) directory.push_back(&*it);
  }
  if (directory.size() > refitter::kMaxPackageFiles) {
    *error = std::to_string(directory.size()) + " files, more than a package holds (" +
             std::to_string(refitter::kMaxPackageFiles) + ")";
    return std::nullopt;
  }
  std::uint64_t offset = kHeaderSize + kEntrySize * directory.size();
  // Summed in 64 bits, so a total past 4 GiB shows instead of wrapping. Once it passes the check,
  // the casts to 32 bits below lose nothing.
  std::uint64_t end = offset;
  for (const PackageFile* file : directory) end += file->data.size();
  if (end > std::numeric_limits<std::uint32_t>::max()) {
    *error = "the package would be " + std::to_string(end) + " bytes, past the 4 GiB its offsets reach";
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(kHeaderSize + kEntrySize * directory.size());
  refitter::WriteLe32(&bytes[refitter::kRootCountOffset], static_cast<std::uint32_t>(contents.root.size()));
  refitter::WriteLe32(&bytes[refitter::kSkinCountOffset], static_cast<std::uint32_t>(contents.skin.size()));
  refitter::WriteLe32(&bytes[refitter::kFontCountOffset], static_cast<std::uint32_t>(contents.font.size()));
  bytes.reserve(end);
  for (std::size_t i = 0; i < directory.size(); ++i) {
    const PackageFile& file = *directory[i];
    const auto name = NameField(file.name);
    if (!name) {
      *error = "the name \"" + file.name + "\" does not fit in 31 bytes of code page 1252";
      return std::nullopt;
    }
    if (auto refusal = refitter::CheckEntryName(*name)) {
      *error = "\"" + file.name + "\": " + *refusal;
      return std::nullopt;
    }
    std::uint8_t* entry = &bytes[kHeaderSize + kEntrySize * i];
    std::copy(name->begin(), name->end(), entry);
    refitter::WriteLe32(entry + refitter::kEntrySizeOffset, static_cast<std::uint32_t>(file.data.size()));
    refitter::WriteLe32(entry + refitter::kEntryDataOffset, static_cast<std::uint32_t>(offset));
    // Scrambling waits until name, size and offset are all in place; the header's counts stay
    // plain.
    for (std::size_t b = 0; b < kEntrySize; ++b) entry[b] = refitter::ScrambleByte(entry[b]);
    offset += file.data.size();
  }
  // The data must follow in directory order, because an entry's offset is the sum of the sizes
  // before it: files of 10 and 20 bytes start 0 and 10 bytes past the directory.
  for (const PackageFile* file : directory) bytes.insert(bytes.end(), file->data.begin(), file->data.end());
  return bytes;
}

bool ReadPackageFile(const std::string& hostPath, PackageFile* file, std::string* error) {
  // The limit is the largest size an entry's 32-bit field can state. A failed read leaves `file`
  // as it was.
  const auto data = fs::ReadWholeFile(hostPath, std::numeric_limits<std::uint32_t>::max());
  if (!data) {
    *error = "cannot read " + hostPath;
    return false;
  }
  file->name = stdfs::path(hostPath).filename().string();
  file->data = *data;
  return true;
}

bool ContentsFromFolder(const std::string& folder, PackageContents* contents, std::string* error) {
  std::error_code ec;
  if (!stdfs::is_directory(folder, ec)) {
    *error = folder + " is no folder";
    return false;
  }
  std::vector<stdfs::path> top, skin, font;
  for (const auto& entry : stdfs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (entry.is_regular_file()) {
      top.push_back(entry.path());
    } else if (entry.is_directory() && (lower == "skin" || lower == "font")) {
      auto& into = lower == "skin" ? skin : font;
      for (const auto& inner : stdfs::directory_iterator(entry.path(), ec)) {
        if (inner.is_regular_file()) into.push_back(inner.path());
      }
    }
  }
  // Directory iteration has no fixed order; sorting makes the same folder give the same package.
  for (auto* paths : {&top, &skin, &font}) std::sort(paths->begin(), paths->end());
  const std::pair<std::vector<stdfs::path>*, std::vector<PackageFile>*> groups[] = {
      {&top, &contents->root}, {&skin, &contents->skin}, {&font, &contents->font}};
  for (const auto& [paths, files] : groups) {
    for (const stdfs::path& path : *paths) {
      PackageFile file;
      // Files are appended behind those already in the group, and after a failure `contents` keeps
      // what was read before it.
      if (!ReadPackageFile(path.string(), &file, error)) return false;
      files->push_back(std::move(file));
    }
  }
  return true;
}

}  // namespace vrk
