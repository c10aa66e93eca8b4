/*
 * Builds a picture pack in memory, then puts it on disk. Each PNG becomes RGB565 pixels, with an
 * alpha plane where it needs one, and its compressed stream is appended to one growing buffer
 * while an entry records where the stream lies. Both files are replaced only after the last
 * picture has gone through, so a bad picture leaves the old pack as it was.
 */
#include "skin/picture_pack_writer.h"

#include <vector>

#include "platform/fs/atomic_file.h"
#include "platform/pixbase/picture_pack_format.h"
#include "skin/pack_layout.h"
#include "skin/png_images.h"

namespace skin {

bool WritePicturePack(const PicturePackJob& job, std::string* fault) {
  std::string scratch;
  if (fault == nullptr) fault = &scratch;
  auto files = PngFilesOf(job.folder, fault);
  if (!files) return false;
  std::vector<pixbase::PictureEntry> entries;
  std::vector<unsigned char> data;
  for (const auto& file : *files) {
    auto image = ReadPng(file, fault);
    if (!image) return false;
    // These bounds make the casts to uint16_t below lossless.
    if (image->width <= 0 || image->height <= 0 || image->width > 65535 || image->height > 65535) {
      *fault = "picture without pixels or too large: " + image->name;
      return false;
    }
    pixbase::PictureEntry entry;
    entry.name = image->name;
    entry.width = static_cast<uint16_t>(image->width);
    entry.height = static_cast<uint16_t>(image->height);
    entry.format = HasTransparency(*image) ? pixbase::PixelFormat::Rgb565A8 : pixbase::PixelFormat::Rgb565;
    std::vector<unsigned char> pixels(pixbase::ImageDataBytes(entry.format, entry.width, entry.height));
    EncodeImagePixels(*image, entry.format, pixels.data());
    auto stream = lzip::CompressStream(pixels, job.level);
    // Bounding the end of the new stream by 32 bits bounds both its offset and its length, so
    // neither cast below can wrap.
    if (!stream || data.size() + stream->size() > UINT32_MAX) {
      *fault = "picture cannot be compressed into the data file: " + image->name;
      return false;
    }
    // The offset must be taken before the stream is appended. Streams lie back to back without
    // padding: if the first takes 501 bytes, the second starts at 501.
    entry.offset = static_cast<uint32_t>(data.size());
    entry.length = static_cast<uint32_t>(stream->size());
    data.insert(data.end(), stream->begin(), stream->end());
    entries.push_back(std::move(entry));
  }
  // The index is checked as a whole once the list is complete, while both files are still
  // untouched.
  if (std::string why = pixbase::FindPictureIndexFault(entries); !why.empty()) {
    *fault = why;
    return false;
  }
  // The data first: an index never names streams that its data file lacks.
  if (!fs::ReplaceFileAtomically(job.dataPath, data)) {
    *fault = job.dataPath + ": cannot be written";
    return false;
  }
  if (!fs::ReplaceFileAtomically(job.indexPath, pixbase::EncodePictureIndex(entries))) {
    *fault = job.indexPath + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace skin
