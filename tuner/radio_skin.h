#pragma once
// Tuner's skin file "Radio.inf" in its five sections, and the hit rectangles built from it once at
// start-up: one per stored BUTTON1 entry of each section, and the cells of the QuickSettingsPanel.
//
// Section 1 holds the radio screen and what every screen shares (title bar, band indicators, clock
// and caption texts, the panel's tabs); section 2 the media screens and the animated background;
// section 3 the list screens; sections 4 and 5 the rest. An entry is named by its section, type and
// index in file order within the section: section 1 FLAG 4 is Sections[0].Flags[4].

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "framework/skin_records.h"

namespace tuner {

inline constexpr std::u16string_view RADIO_SKIN_PATH = u"\\NandStore\\VRN\\Skin\\Radio.inf";
inline constexpr std::size_t RADIO_SKIN_SECTIONS = 5;

// What each section keeps: the loader's type mask and the capacity of each stored type.
struct RadioSectionLayout {
  std::uint32_t Mask;
  std::size_t Texts, Icons, Buttons1, Flags, Flashes;
};
inline constexpr RadioSectionLayout RADIO_SECTION_LAYOUTS[RADIO_SKIN_SECTIONS] = {
    {0x9E, 77, 23, 29, 16, 10},
    {0x9E, 33, 14, 22, 18, 13},
    {0x9A, 5, 13, 11, 0, 3},
    {0x9A, 1, 5, 16, 0, 1},
    {0x1E, 1, 3, 19, 8, 0},
};
inline constexpr std::size_t MAX_TEXTS = 77, MAX_ICONS = 23, MAX_BUTTONS1 = 29, MAX_FLAGS = 18, MAX_FLASHES = 13;

struct RadioSection {
  std::array<SkinText, MAX_TEXTS> Texts{};
  std::array<SkinIcon, MAX_ICONS> Icons{};
  std::array<SkinIcon, MAX_BUTTONS1> Buttons1{};
  std::array<SkinFlag, MAX_FLAGS> Flags{};
  std::array<SkinFlash, MAX_FLASHES> Flashes{};
};

// A hit rectangle: right and bottom lie outside it.
struct ButtonRect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(std::int32_t x, std::int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool operator==(const ButtonRect&) const = default;
};

inline constexpr std::size_t PANEL_CELL_COUNT = 29;  // 0..3 the tabs, then the cells of tabs 0..3
inline constexpr int SQUARE_BUTTON_SIZE = 80;

struct RadioSkinTables {
  RadioSection Sections[RADIO_SKIN_SECTIONS];
  std::array<ButtonRect, MAX_BUTTONS1> RadioButtonRects[RADIO_SKIN_SECTIONS];
  std::array<ButtonRect, PANEL_CELL_COUNT> PanelCellRects;
};

RadioSkinTables& RadioSkin();

// Section s (1..5) of the skin, and its button rectangles, each as many as the section keeps.
const RadioSection& SkinSectionOf(int section);
std::span<const ButtonRect> ButtonRectsOf(int section);

// Reads "Radio.inf" into the sections: 1. A non-zero flag returns 0 at once, reading nothing. A
// missing file leaves the tables empty, with one debug line, and still returns 1.
int LoadRadioSkin(std::uint32_t flag);

// Sizes every stored BUTTON1 entry from its image in the loaded packs and builds the rectangles:
// {x, y, x + width, y + height}, except the first four entries of sections 1 and 2 and the first
// three of section 3, which are 80 by 80 squares along the run, {x - x0, 0, x - x0 + 80, 80}; then
// the QuickSettingsPanel's cells from the four tab rectangles (section 1 entries 24..27).
void BuildRadioButtonRects();

}  // namespace tuner
