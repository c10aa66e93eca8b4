#pragma once
// A medium read from a host folder (the unit root's usb/ or sd/): per kind of file (music, photo,
// video, by extension) its folders in name order, the medium's root first, then every folder that
// holds files of that kind at any depth; each folder's files in name order.
#include <array>
#include <string>
#include <vector>

#include "platform/devices/media_state.h"

namespace sim::mediaboard {

struct MediumFile {
  std::string name;      // UTF-8, as on the host
  std::string hostPath;  // to read its tags
};

struct MediumFolder {
  std::string name;  // UTF-8; the root's is empty
  std::vector<MediumFile> files;
};

using MediumCatalogue = std::vector<MediumFolder>;  // folder 0 is the root, perhaps without files

struct Medium {
  std::array<MediumCatalogue, devices::media::kCatalogues> catalogues;
};

// The catalogue a file name's extension puts it in; kCatalogues for none.
std::size_t CatalogueOfName(const std::string& name);

// Reads the medium in `folder`; a missing folder gives three catalogues of an empty root.
Medium ScanMedium(const std::string& folder);

}  // namespace sim::mediaboard
