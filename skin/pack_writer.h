#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/lzip/writer/lzip_writer.h"
#include "platform/pixbase/image_pack.h"
#include "skin/source_image.h"

namespace skin {

// One colour of a pack and the file its image data goes to.
struct ColourPack {
  std::string datPath;  // host path
  ImageSet images;
};

struct PackJob {
  std::string pakPath;  // host path of the index
  std::vector<ColourPack> colours;
  // The most image data the layout may take: a program skin's region by default, the Dynamic
  // region for Dynamic packs.
  size_t dataLimit = pixbase::kSlotRegionBytes[0];
  // Compressed colour packs for the image map (.dat of the skins), or the image data as it is
  // (bg.dat, which Bg_ReleaseObject reads by position).
  bool compress = true;
  // Images stored as palette indexes: colour i of the pack in the OSD palette of theme i.
  std::vector<std::string> osdAtlases;
  int level = lzip::kDefaultLevel;
};

// Lays out the pack once, then writes its index and one data file per colour, each file replaced
// as a whole. False, with the fault in *fault, when the colours do not share one layout, the
// layout does not fit, or a file cannot be written.
bool WritePack(const PackJob& job, std::string* fault);

}  // namespace skin
