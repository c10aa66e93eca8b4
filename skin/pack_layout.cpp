/*
 * Plans where each image of a pack lies in the data and encodes the pixels to match. LayOutPack
 * goes first: it takes all colours of the pack together and gives one index whose sizes, formats
 * and offsets suit each of them. EncodeImageData is then run for a colour with that index and
 * fills one block of data. It checks names and sizes again, because the colour it is given need
 * not be one the layout was made from. Images are matched by folded name, so their order may
 * differ between colours.
 */
#include "skin/pack_layout.h"

#include <algorithm>

#include <cstring>
#include <unordered_map>

#include "movix/osd/osd_palette_source.h"
#include "platform/pixbase/rgb565.h"

namespace skin {
namespace {

// The offset of each image is a multiple of this.
constexpr size_t kAlignment = 4;
// The index stores width and height in 16 bits.
constexpr int kMaxSide = 65535;

using ByName = std::unordered_map<std::string, const SourceImage*>;

// The map points into the image set, which must outlive it and stay unchanged. Two names that fold
// to the same key are refused, as a lookup could find only one of them. The fault pointer must not
// be null; the public functions see to that.
std::optional<ByName> IndexByName(const ImageSet& colour, std::string* fault) {
  ByName byName;
  for (const auto& image : colour) {
    if (!byName.emplace(pixbase::FoldImageName(image.name), &image).second) {
      *fault = "two images named " + image.name;
      return std::nullopt;
    }
  }
  return byName;
}

// nullopt_t converts to an optional of any type, so functions with different results can return
// this directly.
std::nullopt_t Refuse(std::string* fault, std::string why) {
  *fault = std::move(why);
  return std::nullopt;
}

}  // namespace

bool HasTransparency(const SourceImage& image) {
  for (const auto& p : image.pixels)
    if (p.a != 255) return true;
  return false;
}

// Writes two bytes per pixel and, for Rgb565A8, all the alpha bytes after all the colours: 100
// pixels take bytes 0 to 199 for colour and 200 to 299 for alpha. The caller provides the room.
void EncodeImagePixels(const SourceImage& image, pixbase::PixelFormat format, unsigned char* out) {
  const size_t pixels = image.pixels.size();
  for (size_t i = 0; i < pixels; ++i) {
    const Rgba& p = image.pixels[i];
    uint16_t value = pixbase::Rgb565(p.r, p.g, p.b);
    // Copied as bytes because the output need not be aligned for 16-bit writes.
    std::memcpy(out + 2 * i, &value, sizeof value);
  }
  if (format == pixbase::PixelFormat::Rgb565A8)
    for (size_t i = 0; i < pixels; ++i) out[2 * pixels + i] = image.pixels[i].a;
}

std::optional<pixbase::PakIndex> LayOutPack(std::span<const ImageSet* const> colours, size_t dataLimit,
                                            std::string* fault, std::span<const std::string> osdAtlases) {
  std::string scratch;
  if (fault == nullptr) fault = &scratch;
  if (colours.empty()) return Refuse(fault, "no images");
  const ImageSet& first = *colours.front();
  std::vector<ByName> others;
  for (size_t c = 1; c < colours.size(); ++c) {
    auto byName = IndexByName(*colours[c], fault);
    if (!byName) return std::nullopt;
    // Equal counts, together with the lookup of each name below, rule out extra images in the
    // other colours as long as the first has no name twice.
    if (colours[c]->size() != first.size()) return Refuse(fault, "the colours of the pack hold different images");
    others.push_back(std::move(*byName));
  }

  pixbase::PakIndex index;
  uint64_t offset = 0;
  for (const auto& image : first) {
    if (image.width <= 0 || image.height <= 0 || image.width > kMaxSide || image.height > kMaxSide)
      return Refuse(fault, "image without pixels or too large: " + image.name);
    // Widened before multiplying, since 65535 by 65535 does not fit an int.
    if (image.pixels.size() != size_t(image.width) * image.height)
      return Refuse(fault, "image whose pixels do not fill its size: " + image.name);
    bool alpha = HasTransparency(image);
    for (const auto& byName : others) {
      auto it = byName.find(pixbase::FoldImageName(image.name));
      if (it == byName.end()) return Refuse(fault, "a colour of the pack lacks " + image.name);
      const SourceImage& other = *it->second;
      if (other.width != image.width || other.height != image.height || other.pixels.size() != image.pixels.size())
        return Refuse(fault, "the colours of the pack differ in the size of " + image.name);
      // One colour with transparency is enough to store alpha for all, because they share the
      // index. If red is opaque and amber is not, both get Rgb565A8.
      alpha = alpha || HasTransparency(other);
    }
    pixbase::PakEntry entry;
    entry.name = image.name;
    entry.width = static_cast<uint16_t>(image.width);
    entry.height = static_cast<uint16_t>(image.height);
    entry.format = alpha ? pixbase::PixelFormat::Rgb565A8 : pixbase::PixelFormat::Rgb565;
    // An atlas is stored as palette indexes whatever its alpha, so this replaces the format chosen
    // above.
    if (std::find(osdAtlases.begin(), osdAtlases.end(), image.name) != osdAtlases.end())
      entry.format = pixbase::PixelFormat::Index8;
    // Rounds up to the alignment: 18 becomes 20, and 20 stays.
    offset = (offset + kAlignment - 1) / kAlignment * kAlignment;
    // The offset is kept in 64 bits so that it can pass the 32-bit range and be noticed before it
    // is narrowed. The check after the loop does the same for the end of the last image.
    if (offset > UINT32_MAX) return Refuse(fault, "image data larger than 4 GB");
    entry.offset = static_cast<uint32_t>(offset);
    offset += pixbase::ImageDataBytes(entry.format, entry.width, entry.height);
    index.entries.push_back(std::move(entry));
  }
  if (offset > UINT32_MAX) return Refuse(fault, "image data larger than 4 GB");
  index.dataLength = static_cast<uint32_t>(offset);
  if (auto why = pixbase::FindPakIndexFault(index, dataLimit); !why.empty()) return Refuse(fault, why);
  return index;
}

namespace {

// Each pixel as the palette entry nearest its colour (colours seen before are looked up once).
void EncodeIndexes(const SourceImage& image, const std::array<uint32_t, 256>& palette, unsigned char* out) {
  std::unordered_map<uint32_t, uint8_t> nearest;
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const Rgba& p = image.pixels[i];
    // Alpha below 128 gives index 0 whatever the colour; from 128 up the alpha is ignored.
    if (p.a < 128) {
      out[i] = 0;
      continue;
    }
    const uint32_t rgb = uint32_t{p.r} << 16 | uint32_t{p.g} << 8 | p.b;
    // The 0 is a placeholder, replaced at once when the colour is new; the palette search runs
    // only then.
    auto [it, fresh] = nearest.try_emplace(rgb, 0);
    if (fresh) it->second = movix::NearestOsdIndex(palette, rgb);
    out[i] = it->second;
  }
}

}  // namespace

std::optional<std::vector<unsigned char>> EncodeImageData(const pixbase::PakIndex& layout, const ImageSet& colour,
                                                          std::string* fault, const std::array<uint32_t, 256>* palette) {
  std::string scratch;
  if (fault == nullptr) fault = &scratch;
  auto byName = IndexByName(colour, fault);
  if (!byName) return std::nullopt;
  // Zero-filled, so the gaps that alignment leaves between images have the same content on each
  // run.
  std::vector<unsigned char> data(layout.dataLength, 0);
  for (const auto& entry : layout.entries) {
    auto it = byName->find(pixbase::FoldImageName(entry.name));
    if (it == byName->end()) return Refuse(fault, "the colour lacks " + entry.name);
    const SourceImage& image = *it->second;
    const size_t pixels = size_t(entry.width) * entry.height;
    if (image.width != entry.width || image.height != entry.height || image.pixels.size() != pixels)
      return Refuse(fault, "the colour differs in the size of " + entry.name);
    if (entry.format == pixbase::PixelFormat::Index8) {
      if (palette == nullptr) return Refuse(fault, "no OSD palette for the atlas " + entry.name);
      EncodeIndexes(image, *palette, data.data() + entry.offset);
      continue;
    }
    // Rgb565 has no place for alpha, so it would be lost. The reverse is accepted: an opaque image
    // in an Rgb565A8 entry gets alpha bytes of 255.
    if (entry.format == pixbase::PixelFormat::Rgb565 && HasTransparency(image))
      return Refuse(fault, "the layout stores " + entry.name + " opaque, but this colour is not");
    // The offset is used as it stands, so the layout's entries must lie within dataLength, as
    // those from LayOutPack do.
    EncodeImagePixels(image, entry.format, data.data() + entry.offset);
  }
  return data;
}

}  // namespace skin
