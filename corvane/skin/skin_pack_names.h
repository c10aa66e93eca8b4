#pragma once
// The SkinPack files in "\NandStore\VRN\Skin\": each program's skin (and the shared Dynamic images)
// in six colours, named exactly as the unit's skin folder holds them (the case of the colour word
// differs from pack to pack).

#include <cstdint>
#include <string>
#include <string_view>

// The packs by their index in the SkinPackTable (and their order in the zip map).
enum SkinPackIndex : std::uint32_t {
  SKIN_PACK_SETTING = 1,
  SKIN_PACK_TUNER = 2,
  SKIN_PACK_BLUETOOTH = 3,
  SKIN_PACK_MOVIX = 4,
  SKIN_PACK_DYNAMIC = 5,
};
inline constexpr std::uint32_t SKIN_PACK_COUNT = 5;
inline constexpr std::uint32_t SKIN_COLOUR_COUNT = 6;  // Red, Amber, Green, Blue, Purple, Yellow

// The file name of pack 1..5 in colour 0..5; empty outside them.
std::u16string_view SkinPackFileName(std::uint32_t pack, std::uint32_t colour);

// Its unit path; empty outside them.
std::u16string SkinPackPath(std::uint32_t pack, std::uint32_t colour);
