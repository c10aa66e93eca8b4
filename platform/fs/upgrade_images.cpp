/*
 * Resolves each kind of upgrade image to a fixed card folder and name pattern, and turns the first
 * non-folder match of a folder search into a name and a full unit path. FindUpgradeImage searches
 * anew on each call and OpenUpgradeImage builds on it, so no result is kept between calls.
 */
#include "platform/fs/upgrade_images.h"

#include "platform/fs/folder_search.h"

namespace fs {
namespace {

struct ImageFolder {
  std::u16string_view Folder;   // with its closing backslash
  std::u16string_view Pattern;  // the folder and the name pattern
};

const ImageFolder& FolderOf(UpgradeImage image) {
  static constexpr ImageFolder MCU = {u"\\Storage Card\\604@@MCU\\", u"\\Storage Card\\604@@MCU\\*.bin"};
  static constexpr ImageFolder APPLICATION = {u"\\Storage Card\\604@@ARM\\", u"\\Storage Card\\604@@ARM\\*.*"};
  static constexpr ImageFolder BLUETOOTH = {u"\\Storage Card\\604@@BT\\", u"\\Storage Card\\604@@BT\\*.dfu"};
  switch (image) {
    case UpgradeImage::Mcu: return MCU;
    case UpgradeImage::Application: return APPLICATION;
    case UpgradeImage::Bluetooth: break;
  }
  return BLUETOOTH;
}

}  // namespace

std::u16string_view UpgradeImagePattern(UpgradeImage image) { return FolderOf(image).Pattern; }

std::optional<FoundUpgradeImage> FindUpgradeImage(UpgradeImage image) {
  const ImageFolder& folder = FolderOf(image);
  for (FolderSearch search(folder.Pattern); search.HasMatch(); search.Next()) {
    const FoundEntry& entry = search.Current();
    if (entry.isFolder) continue;
    // The folder ends in a backslash, so joining needs no separator: "a.dfu" becomes "\Storage
    // Card\604@@BT\a.dfu".
    return FoundUpgradeImage{entry.name, std::u16string(folder.Folder) + entry.name};
  }
  return std::nullopt;
}

std::optional<FoundUpgradeImage> OpenUpgradeImage(UpgradeImage image, ReadOnlyFile& file) {
  // Closed before the search, so that the early return for a missing image does not leave an
  // earlier file open.
  file.Close();
  std::optional<FoundUpgradeImage> found = FindUpgradeImage(image);
  if (!found || !file.Open(found->Path)) return std::nullopt;
  return found;
}

}  // namespace fs
