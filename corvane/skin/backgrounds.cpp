/*
 * Reads the picture records and sets up the buffer once, then draws one picture per call.
 * PrepareBackgrounds has to run before LoadBackground, which takes both the buffer and the
 * record's name from the shared state.
 */
#include "corvane/skin/backgrounds.h"

#include <span>

#include "corvane/launcher_shared.h"
#include "corvane/unit_file.h"
#include "framework/skin_section_loader.h"
#include "platform/pixbase/background.h"

namespace {

// bg.inf may hold up to this many sections; each uses the settings of the first.
constexpr std::size_t kBgInfSections = 7;

}  // namespace

int LoadBackgroundInf() {
  const std::span<SkinImage> records(Launcher().Backgrounds.Records);
  SkinSection sections[kBgInfSections];
  for (SkinSection& section : sections) section = {.Mask = SKIN_MASK_IMAGE, .Images = records};
  return LoadSkinSections(BG_INF_PATH.data(), sections);
}

void PrepareBackgrounds() {
  LoadBackgroundInf();
  Launcher().Backgrounds.BackgroundBuffer = Bg_ImageCreateBuffer();
  Bg_ImageResLoad(BG_PAK_PATH);
}

int LoadBackground(std::uint32_t index) {
  // Index 5 is the last record; 6 returns 0 before bg.dat is opened or a record is read.
  if (index >= BACKGROUND_COUNT) return 0;
  const fs::UniqueFd data = OpenUnitFileForReading(BG_DAT_PATH);
  if (!data) return 0;
  const BackgroundState& backgrounds = Launcher().Backgrounds;
  return Bg_ReleaseObject(backgrounds.BackgroundBuffer, backgrounds.Records[index].Name, data.get()) != 0 ? 1 : 0;
}
