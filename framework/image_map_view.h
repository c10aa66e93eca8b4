#pragma once
// The image map in the program's own process. The launcher creates "VRN_IMGMAPFILE" and passes its
// address on the program's command line; the unit maps a section at the same address in every
// process, but only in a process that maps it. A program maps it once at start-up, before its
// image packs are bound to that address, and keeps the view for its life.

#include <cstdint>
#include <string_view>

inline constexpr std::u16string_view IMAGE_MAP_NAME = u"VRN_IMGMAPFILE";

// Maps the image map into this process: 1 when it lies at `address` (the start argument), else 0
// with a debug line (no image map yet, or one at another address): the program's image packs must
// then not be bound to the address.
int MapImageMap(std::uint32_t address);
