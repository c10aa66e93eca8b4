#pragma once
// The firmware images of the unit's storage card: the microcontroller's in "\Storage Card\604@@MCU\"
// (*.bin), the application's in "\Storage Card\604@@ARM\" (any file) and the Bluetooth module's in
// "\Storage Card\604@@BT\" (*.dfu). One search serves the upgrade menu's scan and both transfers,
// so the menu offers exactly the file a transfer sends (and the microcontroller simulator checks it): the first file the folder search returns.
// Folders are passed over (a folder named "x.bin" is no image, and must not hide the file after it).

#include <optional>
#include <string>
#include <string_view>

#include "platform/fs/read_only_file.h"

namespace fs {

enum class UpgradeImage { Mcu, Application, Bluetooth };

struct FoundUpgradeImage {
  std::u16string Name;  // as stored on the card
  std::u16string Path;  // the folder's unit path followed by the name
};

// The search pattern of an image's folder ("\Storage Card\604@@MCU\*.bin").
std::u16string_view UpgradeImagePattern(UpgradeImage image);

// The first file of the image's folder; none without a card, a folder or a matching file.
std::optional<FoundUpgradeImage> FindUpgradeImage(UpgradeImage image);

// Finds the image and opens it for reading into `file`; none when there is no image or it does not
// open (then `file` is closed).
std::optional<FoundUpgradeImage> OpenUpgradeImage(UpgradeImage image, ReadOnlyFile& file);

}  // namespace fs
