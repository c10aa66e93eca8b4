#pragma once
// Setting's skin layout: "\NandStore\VRN\Skin\Setting_home.inf" read into seven sections, each
// keeping the record types of its mask up to its capacities. Records are addressed by section, type
// and index (HomeSection ICON 5). The file is read once, at start-up.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/skin_records.h"

namespace setting {

inline constexpr std::u16string_view HOME_SKIN_PATH = u"\\NandStore\\VRN\\Skin\\Setting_home.inf";
inline constexpr std::u16string_view HOME_IMAGE_PACK_PATH = u"\\NandStore\\VRN\\Skin\\Setting_Red.pak";

// One section's records; a capacity of 0 means the section keeps none of that type.
template <std::size_t TextN, std::size_t FlagN, std::size_t IconN, std::size_t ButtonN, std::size_t FlashN>
struct SettingSection {
  std::array<SkinText, TextN> Text{};
  std::array<SkinFlag, FlagN> Flag{};
  std::array<SkinIcon, IconN> Icon{};
  std::array<SkinIcon, ButtonN> Button1{};
  std::array<SkinFlash, FlashN> Flash{};
};

using HomeSectionRecords = SettingSection<20, 3, 13, 26, 4>;           // 1: main menu, every screen's objects
using GeneralSectionRecords = SettingSection<65, 4, 18, 19, 17>;       // 2: screens 5, 10, 11, 14, 20
using EqSectionRecords = SettingSection<22, 5, 6, 9, 5>;               // 3: screen 6
using SoundSectionRecords = SettingSection<29, 10, 8, 29, 8>;          // 4: screens 12, 13, 15, 64
using LevelSectionRecords = SettingSection<14, 5, 3, 8, 0>;            // 5: screen 16
using MarkedKeysSectionRecords = SettingSection<17, 2, 9, 16, 6>;      // 6: screen 17
using OptionListSectionRecords = SettingSection<15, 0, 1, 12, 0>;      // 7: screen 18

inline constexpr std::uint32_t HOME_SECTION_MASK = 0x9E;         // TEXT, FLAG, ICON, BUTTON1, FLASH
inline constexpr std::uint32_t LEVEL_SECTION_MASK = 0x1E;        // without FLASH
inline constexpr std::uint32_t OPTION_LIST_SECTION_MASK = 0x1A;  // TEXT, ICON, BUTTON1

struct HomeSkin {
  HomeSectionRecords HomeSection;
  GeneralSectionRecords GeneralSection;
  EqSectionRecords EqSection;
  SoundSectionRecords SoundSection;
  LevelSectionRecords LevelSection;
  MarkedKeysSectionRecords MarkedKeysSection;
  OptionListSectionRecords OptionListSection;
};

HomeSkin& Skin();
void ResetHomeSkin();

// Reads the skin file into the sections: sections 1..7 by their masks and capacities, section 8
// skipped, the start of a ninth ends loading. A missing file leaves every section empty and gives
// one debug line, as does a damaged one (a section without END), which keeps the records read.
// Always 1.
int LoadHomeSkin();

}  // namespace setting
