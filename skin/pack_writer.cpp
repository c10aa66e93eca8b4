#include "skin/pack_writer.h"

#include "movix/osd/osd_palette_source.h"

#include "platform/fs/atomic_file.h"
#include "skin/pack_layout.h"

namespace skin {
namespace {

bool WriteFile(const std::string& path, std::span<const unsigned char> bytes, std::string* fault) {
  if (fs::ReplaceFileAtomically(path, bytes)) return true;
  *fault = path + ": cannot be written";
  return false;
}

}  // namespace

bool WritePack(const PackJob& job, std::string* fault) {
  std::string scratch;
  if (fault == nullptr) fault = &scratch;
  std::vector<const ImageSet*> colours;
  for (const auto& colour : job.colours) colours.push_back(&colour.images);
  auto layout = LayOutPack(colours, job.dataLimit, fault, job.osdAtlases);
  if (!layout) return false;

  // Every colour is encoded before anything is written, so a bad colour leaves no files changed.
  std::vector<std::vector<unsigned char>> files;
  for (std::size_t i = 0; i < job.colours.size(); ++i) {
    const auto& colour = job.colours[i];
    // The colours come in the launcher's order, Red to Yellow: colour i takes the palette of theme i.
    const auto palette = movix::BuildOsdPalette(static_cast<int>(i % movix::OSD_THEMES));
    auto data = EncodeImageData(*layout, colour.images, fault, &palette);
    if (!data) return false;
    if (job.compress) {
      auto stream = lzip::CompressStream(*data, job.level);
      if (!stream) {
        *fault = "image data cannot be compressed";
        return false;
      }
      data = std::move(stream);
    }
    files.push_back(std::move(*data));
  }
  if (!WriteFile(job.pakPath, pixbase::EncodePakIndex(*layout), fault)) return false;
  for (size_t i = 0; i < files.size(); ++i)
    if (!WriteFile(job.colours[i].datPath, files[i], fault)) return false;
  return true;
}

}  // namespace skin
