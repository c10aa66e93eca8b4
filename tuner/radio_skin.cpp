/*
 * Fills one shared set of skin tables from the skin file and derives the touch rectangles from it.
 * LoadRadioSkin hands the loader spans over the tables' own arrays; BuildRadioButtonRects then
 * measures the button images and computes the rectangles. The rectangles are copies of the
 * positions at that moment, so a later load needs another build. The accessors return views into
 * the same tables.
 */
#include "tuner/radio_skin.h"

#include <string>

#include "framework/debug_out.h"
#include "framework/is_file_exist.h"
#include "framework/skin_section_loader.h"
#include "platform/pixbase/image_pack.h"

namespace tuner {
namespace {

// How many of a section's first entries are 80 by 80 squares along the run (the title-bar buttons
// and the media keys).
constexpr std::size_t SQUARE_ENTRIES[RADIO_SKIN_SECTIONS] = {4, 4, 3, 0, 0};

// The QuickSettingsPanel's cells per tab: their first index, count, first left edge, pitch, width.
struct PanelTabCells {
  // Index into PanelCellRects. The rows must join without a gap and end at PANEL_CELL_COUNT: 4 + 6
  // = 10, 10 + 7 = 17, 17 + 6 = 23, 23 + 6 = 29.
  std::size_t First, Count;
  std::int32_t Left, Pitch, Width;
};
constexpr PanelTabCells PANEL_TAB_CELLS[4] = {
    {4, 6, 157, 108, 100},
    {10, 7, 157, 91, 86},
    {17, 6, 157, 108, 100},
    {23, 6, 157, 108, 100},
};
constexpr std::size_t FIRST_TAB_BUTTON = 24;  // section 1 entries 24..27 are the panel's tabs

}  // namespace

RadioSkinTables& RadioSkin() {
  static RadioSkinTables tables;
  return tables;
}

// Sections count from 1 here and the index is not checked, so 0 would read before the array.
const RadioSection& SkinSectionOf(int section) { return RadioSkin().Sections[section - 1]; }

std::span<const ButtonRect> ButtonRectsOf(int section) {
  return std::span<const ButtonRect>(RadioSkin().RadioButtonRects[section - 1])
      .first(RADIO_SECTION_LAYOUTS[section - 1].Buttons1);
}

int LoadRadioSkin(std::uint32_t flag) {
  if (flag != 0) return 0;
  RadioSkinTables& skin = RadioSkin();
  SkinSection sections[RADIO_SKIN_SECTIONS + 1];
  for (std::size_t s = 0; s < RADIO_SKIN_SECTIONS; ++s) {
    const RadioSectionLayout& layout = RADIO_SECTION_LAYOUTS[s];
    RadioSection& into = skin.Sections[s];
    // Each count must fit the array behind it, since first() does not check it.
    sections[s] = SkinSection{
        .Mask = layout.Mask,
        .Texts = std::span(into.Texts).first(layout.Texts),
        .Flags = std::span(into.Flags).first(layout.Flags),
        .Icons = std::span(into.Icons).first(layout.Icons),
        .Buttons1 = std::span(into.Buttons1).first(layout.Buttons1),
        .Flashes = std::span(into.Flashes).first(layout.Flashes),
    };
  }
  // A sixth section is read through and kept nowhere; a seventh START ends the load.
  sections[RADIO_SKIN_SECTIONS] = SkinSection{};
  const std::u16string path(RADIO_SKIN_PATH);
  if (!IsFileExist(path)) {
    DebugOut(u"[Tuner] LoadRadioSkin: no " + path + u", the skin tables stay empty\r\n");
    return 1;
  }
  LoadSkinSections(path.c_str(), sections);
  return 1;
}

void BuildRadioButtonRects() {
  RadioSkinTables& skin = RadioSkin();
  for (std::size_t s = 0; s < RADIO_SKIN_SECTIONS; ++s) {
    auto& buttons = skin.Sections[s].Buttons1;
    auto& rects = skin.RadioButtonRects[s];
    for (std::size_t i = 0; i < RADIO_SECTION_LAYOUTS[s].Buttons1; ++i) {
      SkinIcon& button = buttons[i];
      int width = 0, height = 0;
      // Both sizes start at 0: if they stay so, a rectangle outside the square run is empty and
      // contains no point.
      Mem_GetUiObjectInfo(button.Name, &width, &height, 0);
      button.width = width;
      button.height = height;
      if (i < SQUARE_ENTRIES[s]) {
        // Squares ignore the entry's y and image size and count x from the section's first button.
        const std::int32_t left = button.x - buttons[0].x;
        rects[i] = {left, 0, left + SQUARE_BUTTON_SIZE, SQUARE_BUTTON_SIZE};
      } else {
        rects[i] = {button.x, button.y, button.x + width, button.y + height};
      }
    }
  }
  auto& cells = skin.PanelCellRects;
  for (std::size_t tab = 0; tab < 4; ++tab) {
    // Needs section 1's rectangles, so this loop must follow the one above.
    const ButtonRect& tabRect = skin.RadioButtonRects[0][FIRST_TAB_BUTTON + tab];
    cells[tab] = tabRect;
    const PanelTabCells& row = PANEL_TAB_CELLS[tab];
    for (std::size_t j = 0; j < row.Count; ++j) {
      // The seventh cell of tab 1 starts at 157 + 91 * 6 = 703 and ends at 789.
      const std::int32_t left = row.Left + row.Pitch * static_cast<std::int32_t>(j);
      cells[row.First + j] = {left, tabRect.top, left + row.Width, tabRect.bottom};
    }
  }
}

}  // namespace tuner
