/*
 * Handles skin packs in two steps that meet in the SkinPackTable: LoadSkinPack copies a file into
 * the zip map and records its place and size, and DeCompressZipFile later works from that record
 * alone, without the file. Places are summed from the sizes recorded so far, so packs have to be
 * loaded in rising index order. Both steps reach the maps through the shared launcher state and
 * return 0 while their map has no address.
 */
#include "corvane/skin/skin_packs.h"

#include <sys/stat.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "corvane/image_maps.h"
#include "corvane/launcher_shared.h"
#include "corvane/skin/call_decompress.h"
#include "corvane/unit_file.h"
#include "framework/debug_out.h"
#include "platform/fs/file_read.h"
#include "platform/lzip/lzip_format.h"

namespace {

bool IsPackIndex(std::uint32_t pack) { return pack >= SKIN_PACK_SETTING && pack <= SKIN_PACK_DYNAMIC; }

// Where pack `pack` starts: after the packs before it, by their recorded sizes.
std::size_t PackOffset(const SkinPackState& skins, std::uint32_t pack) {
  // With sizes 100, 50 and 0 for packs 1 to 3, pack 4 starts at 150: a pack of size 0 takes no
  // room.
  std::size_t offset = 0;
  for (std::uint32_t before = SKIN_PACK_SETTING; before < pack; ++before) offset += skins.SkinPackTable[before].Size;
  return offset;
}

// The whole file, when it opens and fits in `room` bytes.
std::optional<std::vector<std::uint8_t>> ReadPackFile(std::u16string_view path, std::size_t room) {
  const fs::UniqueFd file = OpenUnitFileForReading(path);
  struct stat status {};
  if (!file || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  if (static_cast<std::uint64_t>(status.st_size) > room) {
    DebugOut(u"[LoadSkinPack] " + std::u16string(path) + u" does not fit the zip map!!!\r\n");
    return std::nullopt;
  }
  return fs::ReadWholeOpenFile(file.get(), room);
}

std::uint32_t ColourOrRed(std::uint32_t colour) { return colour < SKIN_COLOUR_COUNT ? colour : 0; }

}  // namespace

int LoadSkinPack(std::u16string_view path, std::uint32_t pack) {
  SkinPackState& skins = Launcher().Skins;
  if (!IsPackIndex(pack) || !skins.ZipMapFileAddr) return 0;
  SkinPackEntry& entry = skins.SkinPackTable[pack];
  const std::size_t offset = PackOffset(skins, pack);
  entry.Address = skins.ZipMapFileAddr + offset;
  // Cleared before the first step that can fail, so that each early return below leaves the pack
  // without a size.
  entry.Size = 0;
  // Keeps ZIP_MAP_BYTES - offset from wrapping to a huge room; an offset equal to the map's size
  // passes and leaves a room of 0.
  if (offset > ZIP_MAP_BYTES) return 0;
  const std::optional<std::vector<std::uint8_t>> bytes = ReadPackFile(path, ZIP_MAP_BYTES - offset);
  if (!bytes) return 0;
  std::memcpy(entry.Address, bytes->data(), bytes->size());
  entry.Size = static_cast<std::uint32_t>(bytes->size());
  return 1;
}

void LoadSkinPacks() {
  const SystemConfig& config = Launcher().MasterConfig;
  // Rising order matters, as each place depends on the new sizes of the packs before it.
  for (std::uint32_t pack = SKIN_PACK_SETTING; pack <= SKIN_PACK_DYNAMIC; ++pack) {
    const std::uint32_t colour = pack == SKIN_PACK_DYNAMIC ? config.DynamicColourIndex : config.ColourIndex;
    LoadSkinPack(SkinPackPath(pack, ColourOrRed(colour)), pack);
  }
}

std::uint32_t DeCompressZipFile(std::uint32_t pack) {
  const SkinPackState& skins = Launcher().Skins;
  if (!IsPackIndex(pack) || !skins.ImgMapFileAddr) return 0;
  const SkinPackEntry& entry = skins.SkinPackTable[pack];
  if (entry.Size == 0 || entry.Address == nullptr) return 0;

  const bool dynamic = pack == SKIN_PACK_DYNAMIC;
  // Program packs share the start of the map, so each one overwrites the last; the Dynamic images
  // lie apart and survive a change of program.
  std::uint8_t* destination = skins.ImgMapFileAddr + (dynamic ? DYNAMIC_IMAGES_OFFSET : 0);
  const std::size_t region = dynamic ? DYNAMIC_IMAGES_BYTES : PROGRAM_IMAGES_BYTES;
  // The library is given no capacity: the stream's own stated length decides whether it fits.
  const std::optional<std::uint32_t> stated = lzip::StatedOutputLength(entry.Address, entry.Size);
  if (!stated || *stated > region) {
    DebugOut(u"[DeCompressZipFile] pack " + DebugNumber(pack) + u" does not fit its region of the image map!!!\r\n");
    return 0;
  }
  std::uint32_t length = 0;
  if (!CallDecompress(entry.Address, entry.Size, destination, &length)) return 0;
  return length;
}
