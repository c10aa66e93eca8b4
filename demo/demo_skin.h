#pragma once
// Demo's skin: the first section of Demo_Inif.inf (TEXT 7, ICON 1, FLAG 3, FLASH 62), its text
// table of 7 entries, and the names of the 368 pictures of the show.
#include <array>
#include <cstddef>
#include <cstdint>

#include "framework/skin_records.h"

namespace demo {

inline constexpr const char16_t* DEMO_SKIN_PATH = u"\\NandStore\\VRN\\Skin\\Demo_Inif.inf";
inline constexpr const char* DEMO_PACK_PATH = "\\NandStore\\VRN\\Skin\\2600_Demo.pak";
inline constexpr const char* DEMO_DATA_PATH = "\\NandStore\\VRN\\Skin\\2600_Demo.dat";

inline constexpr std::uint32_t DEMO_SKIN_MASK = 0x8E;  // TEXT, FLAG, ICON, FLASH
inline constexpr std::size_t DEMO_TEXTS = 7;
inline constexpr std::size_t DEMO_ICONS = 1;
inline constexpr std::size_t DEMO_FLAGS = 3;
inline constexpr std::size_t DEMO_FLASHES = 62;
inline constexpr std::uint32_t SHOW_PICTURES = 368;

struct DemoSkin {
  std::array<SkinText, DEMO_TEXTS> Texts{};
  std::array<SkinIcon, DEMO_ICONS> Icons{};
  std::array<SkinFlag, DEMO_FLAGS> Flags{};
  std::array<SkinFlash, DEMO_FLASHES> Flashes{};
};

DemoSkin& Skin();
std::array<TextEntry, DEMO_TEXTS>& TextTable();
void ResetDemoSkin();

// With a non-zero flag only closes the reader and returns 0 (the loader keeps none open); else
// reads the first section of Demo_Inif.inf and returns 1, also when the file is missing.
int LoadDemoSkin(int closeFlag);

// The name of picture f (0..367): image (f mod 6) of FLASH record (f div 6).
const char16_t* PictureName(std::uint32_t picture);

}  // namespace demo
