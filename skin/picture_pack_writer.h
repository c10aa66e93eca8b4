#pragma once
// Writes a picture pack (platform/pixbase/picture_pack_format.h) from a folder of PNG images: the
// index, and the data file with each picture as one stream of its own. The pictures are read,
// encoded and compressed one at a time, so hundreds of screens need the memory of one.
#include <string>

#include "platform/lzip/writer/lzip_writer.h"

namespace skin {

struct PicturePackJob {
  std::string indexPath;  // host path of the index (.pak)
  std::string dataPath;   // host path of the data file (.dat)
  std::string folder;     // the PNG files, a picture each, named after the file without ".png"
  int level = lzip::kDefaultLevel;
};

// Writes the data file, then the index, each replaced as a whole. False, with the fault in *fault, for a
// folder without PNGs, an image that cannot be read, or an index that would have a fault.
bool WritePicturePack(const PicturePackJob& job, std::string* fault);

}  // namespace skin
