#include "corvane/config/saved_config.h"

#include <algorithm>
#include <memory>

#include "corvane/drawing_mutex_hold.h"
#include "corvane/launcher_shared.h"
#include "corvane/master_flags.h"
#include "corvane/skin/backgrounds.h"
#include "corvane/skin/skin_pack_names.h"
#include "corvane/skin/skin_packs.h"
#include "corvane/skin/skin_swap.h"
#include "corvane/system_config.h"
#include "platform/pixbase/launcher_channel.h"

namespace {

// The bits only the launcher writes, from frames, commands and queue messages: a program's copy may
// be older than they are, so they are kept from the master copy.
constexpr std::uint32_t LAUNCHER_OWNED_FLAGS =
    SYSFLAG_RUNTIME_BITS | SYSFLAG_BT_UPGRADE_PENDING | SYSFLAG_NAVI_STARTED;

std::uint32_t ColourOrZero(std::uint32_t colour) { return colour > COLOUR_INDEX_MAX ? 0 : colour; }

void TakeDynamicColour(std::uint32_t colour) {
  SystemConfig& master = Launcher().MasterConfig;
  if (colour == master.DynamicColourIndex) return;
  master.DynamicColourIndex = ColourOrZero(colour);
  DrawingMutexHold hold;
  LoadSkinPack(SkinPackPath(SKIN_PACK_DYNAMIC, master.DynamicColourIndex), SKIN_PACK_DYNAMIC);
  DeCompressZipFile(SKIN_PACK_DYNAMIC);
}

// The path is taken up to its zero, and always ends with one.
void TakeNaviPath(const SystemConfig& saved) {
  SystemConfig& master = Launcher().MasterConfig;
  const char16_t* end = std::find(saved.NaviPath, saved.NaviPath + NAVI_PATH_UNITS - 1, u'\0');
  std::fill(std::copy(saved.NaviPath, end, master.NaviPath), master.NaviPath + NAVI_PATH_UNITS, u'\0');
}

// A new colour: every pack is read anew, and the program skin in the image map decompressed again.
void ReloadSkinsInNewColour() {
  DrawingMutexHold hold;
  LoadSkinPacks();
  const std::uint32_t skin = Launcher().State.SkinInImageMap;
  if (skin >= SKIN_PACK_SETTING && skin <= SKIN_PACK_MOVIX) DecompressProgramSkin(static_cast<std::uint8_t>(skin));
}

}  // namespace

int TakeSavedSystemConfig() {
  const auto saved = std::make_unique<SystemConfig>();
  if (!DD_GetSystemConfig(saved.get())) return 0;
  SystemConfig& master = Launcher().MasterConfig;

  TakeDynamicColour(saved->DynamicColourIndex);
  const bool colourChanged = saved->ColourIndex != master.ColourIndex;
  if (colourChanged) master.ColourIndex = ColourOrZero(saved->ColourIndex);
  if (saved->BackgroundIndex != master.BackgroundIndex) {
    master.BackgroundIndex = ColourOrZero(saved->BackgroundIndex);
    LoadBackground(master.BackgroundIndex);
  }
  master.LanguageIndex = saved->LanguageIndex;
  if (saved->FlagWord & SYSFLAG_NAVI_PATH_VALID) TakeNaviPath(*saved);
  TakeMasterFlagsExcept(saved->FlagWord, LAUNCHER_OWNED_FLAGS);
  SaveSystemConfig();
  if (colourChanged) ReloadSkinsInNewColour();
  PublishSystemConfig();
  return 1;
}
