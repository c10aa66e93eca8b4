#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/pixbase/pak_format.h"
#include "skin/source_image.h"

namespace skin {

// The one layout that every colour of a pack shares: the images in the order of the first colour,
// back to back at 4-byte aligned offsets. An image gets an alpha plane when a pixel of it is not
// fully opaque in any colour. Nothing, with the fault in *fault, when the colours differ in names
// or sizes, an image is empty or larger than 65535 pixels a side, or the index would have a fault
// (pixbase::FindPakIndexFault) for image data of at most dataLimit bytes.
std::optional<pixbase::PakIndex> LayOutPack(std::span<const ImageSet* const> colours, size_t dataLimit,
                                            std::string* fault);

// The image data of one colour in `layout`: what its colour pack decompresses to. Nothing when the
// colour does not hold the layout's images at their sizes.
std::optional<std::vector<unsigned char>> EncodeImageData(const pixbase::PakIndex& layout, const ImageSet& colour,
                                                          std::string* fault);

}  // namespace skin
