/*
 * Holds the decoded pack indexes of the process and finds images in them by folded name. A load
 * decodes an index against the size of its region, builds a LoadedPack and puts it into its slot
 * under the exclusive lock; lookups take the lock shared. The views they return point straight
 * into the region, so it must stay mapped while a view is in use. The global functions at the end
 * wrap this for callers that pass raw pointers and expect numbers back.
 */
#include "platform/pixbase/image_pack.h"

#include <array>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

#include "platform/fs/file_read.h"
#include "platform/fs/utf.h"
#include "platform/pixbase/pixbase_log.h"
#include "platform/pixbase/pak_format.h"

namespace pixbase {
namespace {

struct PackImage {
  uint32_t offset;
  uint16_t width;
  uint16_t height;
  PixelFormat format;
};

// One loaded index: its images by folded name, checked to lie inside `region`.
struct LoadedPack {
  // Not owned: dropping the pack leaves the image map as it is.
  const unsigned char* region = nullptr;
  std::unordered_map<std::string, PackImage> images;
};

// The slots of this process. Loads replace a slot's pack whole, so a draw on another thread keeps
// the pack it found until it is done with it.
struct Slots {
  // Held only to swap or search packs; reading and decoding a file happen outside it.
  std::shared_mutex lock;
  std::array<std::shared_ptr<const LoadedPack>, kImageSlots> packs;
};

Slots& TheSlots() {
  static Slots slots;
  return slots;
}

// A null pack empties the slot. The slot number must be in range already, as the array access does
// not check it.
void SetSlot(int slot, std::shared_ptr<const LoadedPack> pack) {
  std::unique_lock guard(TheSlots().lock);
  TheSlots().packs[slot] = std::move(pack);
}

// Does no bounds check of its own; it relies on the index having been decoded against the region's
// size.
ImageView ViewOf(const LoadedPack& pack, const PackImage& image) {
  const unsigned char* data = pack.region + image.offset;
  size_t pixels = size_t(image.width) * image.height;
  ImageView view;
  view.width = image.width;
  view.height = image.height;
  if (image.format == PixelFormat::Index8) {
    view.indexes = data;
    return view;
  }
  view.colour = reinterpret_cast<const uint16_t*>(data);
  // The alpha plane follows the colours, which take two bytes a pixel: for a 10 x 4 image it
  // starts 80 bytes after the first colour.
  view.alpha = image.format == PixelFormat::Rgb565A8 ? data + pixels * 2 : nullptr;
  return view;
}

// The image of a folded name among those of palette indexes (indexed) or of colours.
std::optional<ImageView> FindFolded(const std::string& folded, bool indexed) {
  std::shared_lock guard(TheSlots().lock);
  for (const auto& pack : TheSlots().packs) {
    if (!pack) continue;
    // An image of the other kind does not end the search, so a palette image in slot 0 does not
    // hide a colour image of the same name in slot 1.
    if (auto it = pack->images.find(folded);
        it != pack->images.end() && (it->second.format == PixelFormat::Index8) == indexed)
      return ViewOf(*pack, it->second);
  }
  return std::nullopt;
}

bool Refuse(std::string_view packPath, int slot, const std::string& why) {
  LogLine("Mem_ImageResLoad " + std::string(packPath) + " slot " + std::to_string(slot) + ": " + why);
  return false;
}

}  // namespace

bool LoadImagePack(std::string_view packPath, int slot, const void* region, size_t regionBytes) {
  if (slot < 0 || slot >= kImageSlots) return Refuse(packPath, slot, "no such image slot");
  // Emptied before the other checks, so that each failure below leaves no old images behind. The
  // range check has to come first.
  SetSlot(slot, nullptr);
  if (region == nullptr) return Refuse(packPath, slot, "no image map");
  // Colours are read through uint16_t pointers into the region, which need this alignment.
  if (reinterpret_cast<uintptr_t>(region) % alignof(uint16_t) != 0)
    return Refuse(packPath, slot, "image map not 2-byte aligned");
  auto bytes = fs::ReadWholeFile(fs::ToUtf16(packPath), kPakMaxFileBytes);
  if (!bytes) return Refuse(packPath, slot, "pack index missing, unreadable or too large");
  std::string fault;
  auto index = DecodePakIndex(*bytes, regionBytes, &fault);
  if (!index) return Refuse(packPath, slot, "damaged pack index: " + fault);

  auto pack = std::make_shared<LoadedPack>();
  pack->region = static_cast<const unsigned char*>(region);
  pack->images.reserve(index->entries.size());
  // emplace keeps what is there: of two names that fold to the same key, the first entry in the
  // index stays.
  for (const auto& entry : index->entries)
    pack->images.emplace(FoldImageName(entry.name), PackImage{entry.offset, entry.width, entry.height, entry.format});
  // The pack is put in place only when complete, so a lookup never meets a half-filled one.
  SetSlot(slot, std::move(pack));
  return true;
}

// Each slot is locked by itself, so a lookup in between can still find images of slot 1.
void UnloadImagePacks() {
  for (int slot = 0; slot < kImageSlots; ++slot) SetSlot(slot, nullptr);
}

std::optional<ImageView> FindImage(std::string_view name) { return FindFolded(FoldImageName(name), false); }

std::optional<ImageView> FindImage(std::u16string_view name) {
  return FindFolded(FoldImageName(fs::ToUtf8(name)), false);
}

std::optional<ImageView> FindIndexImage(std::string_view name) { return FindFolded(FoldImageName(name), true); }

}  // namespace pixbase

int Mem_ImageResLoad(const char* packPath, int slot, const void* imageMap) {
  if (packPath == nullptr) return 0;
  // A slot out of range must not index the size table; it gets 0 here and is refused and logged by
  // LoadImagePack.
  size_t regionBytes = slot >= 0 && slot < pixbase::kImageSlots ? pixbase::kSlotRegionBytes[slot] : 0;
  return pixbase::LoadImagePack(packPath, slot, imageMap, regionBytes) ? 1 : 0;
}

namespace {

// Either pointer may be null when the caller wants only one of the sizes.
int ReportSize(const std::optional<pixbase::ImageView>& image, int* width, int* height) {
  if (width != nullptr) *width = image ? image->width : 0;
  if (height != nullptr) *height = image ? image->height : 0;
  return image ? 1 : 0;
}

}  // namespace

int Mem_GetUiObjectInfo(const char16_t* name, int* width, int* height, int) {
  return ReportSize(name ? pixbase::FindImage(std::u16string_view(name)) : std::nullopt, width, height);
}

int GetFileInfo(const char* name, int, int* width, int* height) {
  return ReportSize(name ? pixbase::FindImage(std::string_view(name)) : std::nullopt, width, height);
}

// `colour` needs no null check, because FindImage passes over palette images, the one format whose
// view has no colours set.
uint16_t DD_GetUiObjectPixel(const char16_t* name, int column, int row) {
  if (name == nullptr) return 0;
  auto image = pixbase::FindImage(std::u16string_view(name));
  if (!image || column < 0 || row < 0 || column >= image->width || row >= image->height) return 0;
  // Rows are stored one after another without padding: in an image 10 wide, column 3 of row 2 is
  // pixel 23.
  return image->colour[size_t(row) * image->width + column];
}
