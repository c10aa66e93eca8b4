/*
 * Brings a program's images into the image map when another skin is there, then posts the
 * ModeNotice. SkinInImageMap in the shared state links the two: SkinNeedsDecompress compares
 * against it and DecompressProgramSkin updates it.
 */
#include "corvane/skin/skin_swap.h"

#include "corvane/drawing_mutex_hold.h"
#include "corvane/launcher_shared.h"
#include "corvane/mailboxes.h"
#include "corvane/skin/skin_pack_names.h"
#include "corvane/skin/skin_packs.h"
#include "platform/pixbase/switch_trace.h"

namespace {

bool IsProgramPack(std::uint8_t skin) { return skin >= SKIN_PACK_SETTING && skin <= SKIN_PACK_MOVIX; }

// Tuner's and BlueTooth's screens draw from the Dynamic images as well.
bool NeedsDynamicPack(std::uint8_t skin) { return skin == SKIN_PACK_TUNER || skin == SKIN_PACK_BLUETOOTH; }

}  // namespace

int SkinNeedsDecompress(std::uint8_t skin) {
  return IsProgramPack(skin) && Launcher().State.SkinInImageMap != skin ? 1 : 0;
}

void DecompressProgramSkin(std::uint8_t skin) {
  bool loaded = DeCompressZipFile(skin) != 0;
  // The call stands left of && so that the Dynamic pack is decompressed even after the program
  // pack failed.
  if (NeedsDynamicPack(skin)) loaded = DeCompressZipFile(SKIN_PACK_DYNAMIC) != 0 && loaded;
  Launcher().State.SkinInImageMap = loaded ? skin : NONE_YET;
}

void SwapSkinAndPostModeNotice(std::uint8_t skin, ModeCode code, ModeCode previousCode) {
  // Held until the function returns, so it covers the notice too.
  DrawingMutexHold hold;
  if (SkinNeedsDecompress(skin)) DecompressProgramSkin(skin);
  PostModeNotice(skin, code, previousCode);
  pixbase::MarkLauncherStep(pixbase::SWITCH_NOTICE_POSTED);
}
