#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/pixbase/pak_format.h"
#include "skin/source_image.h"

namespace skin {

// True when a pixel of the image is not fully opaque.
bool HasTransparency(const SourceImage& image);

// An image's data in `format` (pak_format.h): its RGB565 pixels, then for Rgb565A8 its alpha bytes,
// written to `out`, which holds pixbase::ImageDataBytes of the image.
void EncodeImagePixels(const SourceImage& image, pixbase::PixelFormat format, unsigned char* out);

// The one layout that every colour of a pack shares: the images in the order of the first colour,
// back to back at 4-byte aligned offsets. An image gets an alpha plane when a pixel of it is not
// fully opaque in any colour. Nothing, with the fault in *fault, when the colours differ in names
// or sizes, an image is empty or larger than 65535 pixels a side, or the index would have a fault
// (pixbase::FindPakIndexFault) for image data of at most dataLimit bytes.
// Images named in `osdAtlases` are stored as palette indexes (the OSD layer's atlas).
std::optional<pixbase::PakIndex> LayOutPack(std::span<const ImageSet* const> colours, size_t dataLimit,
                                            std::string* fault, std::span<const std::string> osdAtlases = {});

// The image data of one colour in `layout`: what its colour pack decompresses to. Nothing when the
// colour does not hold the layout's images at their sizes.
// Images of palette indexes take the entry of `palette` nearest each pixel's colour, 0 where the
// pixel is more transparent than opaque.
std::optional<std::vector<unsigned char>> EncodeImageData(const pixbase::PakIndex& layout, const ImageSet& colour,
                                                          std::string* fault,
                                                          const std::array<uint32_t, 256>* palette = nullptr);

}  // namespace skin
