/*
 * Walks a host folder once, puts each regular file in a catalogue by its extension and groups the
 * files by their folder's path below the medium. The groups then become the folder lists of a
 * Medium. Keying them by relative path gives the folder order, while the files need a sort of
 * their own because a directory walk comes in no set order.
 */
#include "sim/mediaboard/media_scan.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <system_error>

namespace sim::mediaboard {
namespace {

namespace fsys = std::filesystem;

std::string Lower(std::string text) {
  // tolower is undefined for negative values, which a plain char can hold for the bytes of a UTF-8
  // name, hence the unsigned cast.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::size_t CatalogueOfName(const std::string& name) {
  static const std::map<std::string, std::size_t> kinds = {
      {".mp3", devices::media::kMusic}, {".wma", devices::media::kMusic}, {".wav", devices::media::kMusic},
      {".flac", devices::media::kMusic}, {".ogg", devices::media::kMusic}, {".m4a", devices::media::kMusic},
      {".jpg", devices::media::kPhoto}, {".jpeg", devices::media::kPhoto}, {".png", devices::media::kPhoto},
      {".bmp", devices::media::kPhoto}, {".mp4", devices::media::kVideo}, {".avi", devices::media::kVideo},
      {".mkv", devices::media::kVideo}, {".mpg", devices::media::kVideo}, {".wmv", devices::media::kVideo},
  };
  // "a.MP3" is looked up as ".mp3". A name without an extension, or with an unlisted one, gives
  // kCatalogues, one past the last valid index, so callers must test for it before indexing.
  const auto found = kinds.find(Lower(fsys::path(name).extension().string()));
  return found == kinds.end() ? devices::media::kCatalogues : found->second;
}

Medium ScanMedium(const std::string& folder) {
  // Every file of each kind, keyed by its folder's path below the medium, in name order.
  std::array<std::map<std::string, std::vector<MediumFile>>, devices::media::kCatalogues> byFolder;
  std::error_code error;
  if (fsys::is_directory(folder, error)) {
    // The error_code forms keep the walk from throwing; a step that fails ends it, and the files
    // found until then are kept.
    for (auto it = fsys::recursive_directory_iterator(folder, fsys::directory_options::skip_permission_denied, error);
         !error && it != fsys::recursive_directory_iterator(); it.increment(error)) {
      if (!it->is_regular_file(error)) continue;
      const std::string name = it->path().filename().string();
      const std::size_t catalogue = CatalogueOfName(name);
      if (catalogue == devices::media::kCatalogues) continue;
      const std::string relative = fsys::relative(it->path().parent_path(), folder, error).generic_string();
      // A file directly in the medium has the relative path ".", stored as "" so that the second
      // pass can tell the root apart.
      byFolder[catalogue][relative == "." ? "" : relative].push_back({name, it->path().string()});
    }
  }
  Medium medium;
  for (std::size_t c = 0; c < devices::media::kCatalogues; ++c) {
    MediumCatalogue& catalogue = medium.catalogues[c];
    catalogue.push_back({});  // the root, with or without files of its own
    for (auto& [relative, files] : byFolder[c]) {
      std::sort(files.begin(), files.end(), [](const MediumFile& a, const MediumFile& b) { return a.name < b.name; });
      if (relative.empty()) {
        catalogue[0].files = std::move(files);
      } else {
        // Only the last part of the path is kept: "z/deep" is listed as "deep" but sorted under
        // "z/deep", and two folders may carry the same name.
        catalogue.push_back({fsys::path(relative).filename().string(), std::move(files)});
      }
    }
  }
  return medium;
}

}  // namespace sim::mediaboard
