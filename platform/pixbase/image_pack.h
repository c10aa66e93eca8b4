#pragma once
// Image packs: the index of a program's skin (.pak) loaded into one of two slots of the process,
// each bound to its region of the image map, where the launcher decompresses the colour packs. The
// index is kept; the pixels are read from the map whenever an image is drawn.
//
// Images are looked up by name in slot 0, then in slot 1, ignoring the case of ASCII letters, so a
// program image hides a Dynamic image of the same name.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/pixbase/image_view.h"

namespace pixbase {

inline constexpr int kImageSlots = 2;
// Slot 0 holds the program's own images at the start of the image map (12 MB), slot 1 the
// Dynamic images at +0xC00000 (8 MB).
inline constexpr size_t kSlotRegionBytes[kImageSlots] = {0xC00000, 0x800000};

// Loads the pack index at `packPath` (a unit path, UTF-8) into `slot`, its images at `region`, a
// region of regionBytes. Fails, logging why and leaving the slot empty, for a missing or damaged
// index, a slot other than 0 or 1, a region that is missing or not 2-byte aligned, or images that
// do not fit the region.
bool LoadImagePack(std::string_view packPath, int slot, const void* region, size_t regionBytes);

// Empties both slots.
void UnloadImagePacks();

// The image of that name (UTF-8 or UTF-16), or nothing. Images of palette indexes are not among
// them: only the OSD layer draws those, found with FindIndexImage.
std::optional<ImageView> FindImage(std::string_view name);
std::optional<ImageView> FindImage(std::u16string_view name);
std::optional<ImageView> FindIndexImage(std::string_view name);

}  // namespace pixbase

// Loads a pack index into `slot` 0 or 1 for images at `imageMap`, whose region is
// kSlotRegionBytes[slot] long: 1 on success, 0 on failure.
int Mem_ImageResLoad(const char* packPath, int slot, const void* imageMap);

// The size of an image: 1 with *width and *height set, or 0 with both 0 for a name that no loaded
// pack holds. The last argument is not used.
int Mem_GetUiObjectInfo(const char16_t* name, int* width, int* height, int unused);

// The same for a narrow (UTF-8) name; the second argument is not used.
int GetFileInfo(const char* name, int unused, int* width, int* height);

// The RGB565 pixel of an image at (column, row), counted from its top left corner; 0 for a name no
// pack holds or a place outside the image.
uint16_t DD_GetUiObjectPixel(const char16_t* name, int column, int row);
