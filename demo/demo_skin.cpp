/*
 * Keeps one skin and one text table for the process, created on first use, and answers picture
 * names from the loaded FLASH records.
 */
#include "demo/demo_skin.h"

#include "framework/skin_section_loader.h"

namespace demo {

DemoSkin& Skin() {
  static DemoSkin skin;
  return skin;
}

std::array<TextEntry, DEMO_TEXTS>& TextTable() {
  static std::array<TextEntry, DEMO_TEXTS> table{};
  return table;
}

void ResetDemoSkin() {
  // Assigning over the static objects keeps references already taken from Skin() and TextTable()
  // valid.
  Skin() = DemoSkin{};
  TextTable() = {};
}

int LoadDemoSkin(int closeFlag) {
  if (closeFlag != 0) return 0;
  DemoSkin& skin = Skin();
  const SkinSection sections[] = {{
      .Mask = DEMO_SKIN_MASK,
      .Texts = skin.Texts,
      .Flags = skin.Flags,
      .Icons = skin.Icons,
      .Flashes = skin.Flashes,
  }};
  LoadSkinSections(DEMO_SKIN_PATH, sections);
  return 1;
}

const char16_t* PictureName(std::uint32_t picture) {
  const std::uint32_t record = picture / SKIN_FLASH_IMAGES;
  // This bounds the record, not the show: 62 records of six images reach picture 371, while the
  // show ends at 367.
  if (record >= DEMO_FLASHES) return nullptr;
  return Skin().Flashes[record].Name[picture % SKIN_FLASH_IMAGES];
}

}  // namespace demo
