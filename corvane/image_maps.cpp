/*
 * Creates the launcher's two named image maps, clears them and keeps their addresses in
 * Launcher().Skins. OpenImageMaps passes each map's constants to OpenImageMap, which stops at the
 * first step that fails and reports it with that map's own text. ImgMapFileAddress has a usable
 * result only after OpenImageMaps has succeeded.
 */
#include "corvane/image_maps.h"

#include <cstring>

#include "corvane/launcher_shared.h"
#include "corvane/named_section.h"
#include "corvane/start_up_failure.h"

namespace {

struct ImageMap {
  std::u16string_view name;
  std::size_t bytes;
  std::u16string_view createFailed;
  std::u16string_view mapFailed;
};

constexpr ImageMap kZipMap = {ZIP_MAP_NAME, ZIP_MAP_BYTES, u"Corvane ::CreateFileMapping hZipMapFile Failed!",
                              u"Corvane :: MapViewOfFile ZipMapFileAddr failed!"};
constexpr ImageMap kImgMap = {IMG_MAP_NAME, IMG_MAP_BYTES, u"Corvane ::CreateFileMapping hImgMapFile Failed!",
                              u"Corvane :: MapViewOfFile ImgMapFileAddr failed!"};

// The map zeroed, also when another process made it first: nothing of an earlier run is drawn.
int OpenImageMap(const ImageMap& map, std::uint8_t** address) {
  void* view = nullptr;
  switch (MapNamedSection(map.name, map.bytes, &view)) {
    case SectionOpen::CreateFailed: return FailStartUp(map.createFailed);
    case SectionOpen::MapFailed: return FailStartUp(map.mapFailed);
    case SectionOpen::Mapped: break;
  }
  std::memset(view, 0, map.bytes);
  *address = static_cast<std::uint8_t*>(view);
  return 1;
}

}  // namespace

int OpenImageMaps() {
  SkinPackState& skins = Launcher().Skins;
  // The && stops at the first failure: without the zip map the image map is not tried, so only one
  // failure is reported.
  return OpenImageMap(kZipMap, &skins.ZipMapFileAddr) && OpenImageMap(kImgMap, &skins.ImgMapFileAddr) ? 1 : 0;
}

std::uint32_t ImgMapFileAddress() {
  // The result has 32 bits, so the map must lie below 4 GiB for the address to survive the cast.
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(Launcher().Skins.ImgMapFileAddr));
}
