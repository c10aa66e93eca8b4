#pragma once
// The two image maps the launcher creates at start-up: the zip map, where the colour packs of the
// chosen colours lie compressed back to back, and the image map, where the skin of the program in
// front and the Dynamic images are decompressed for every program to draw from. The programs get
// the image map's address on their command line; it is the same in every process of the unit.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/image_map_view.h"
#include "platform/pixbase/image_pack.h"

inline constexpr std::u16string_view ZIP_MAP_NAME = u"VRN_ZIPMAPFILE";
inline constexpr std::size_t ZIP_MAP_BYTES = 4u << 20;
inline constexpr std::u16string_view IMG_MAP_NAME = IMAGE_MAP_NAME;
inline constexpr std::size_t IMG_MAP_BYTES = 20u << 20;

// The image map's two regions, as the display library's image slots read them.
inline constexpr std::size_t PROGRAM_IMAGES_BYTES = pixbase::kSlotRegionBytes[0];  // at +0
inline constexpr std::size_t DYNAMIC_IMAGES_OFFSET = PROGRAM_IMAGES_BYTES;
inline constexpr std::size_t DYNAMIC_IMAGES_BYTES = pixbase::kSlotRegionBytes[1];
static_assert(DYNAMIC_IMAGES_OFFSET == 0xC00000);
static_assert(DYNAMIC_IMAGES_OFFSET + DYNAMIC_IMAGES_BYTES == IMG_MAP_BYTES);

// Creates and maps both maps and fills them with zeros; their addresses go to Launcher().Skins. On
// a failure shows the message box of the map and step that failed and returns 0: the launcher
// cannot run without them.
int OpenImageMaps();

// The image map's address as the programs' start argument carries it.
std::uint32_t ImgMapFileAddress();
