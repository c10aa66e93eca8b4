/*
 * Start-up runs as one straight sequence: pack 0, texts, display objects, pack 1, skin and button
 * rectangles, then the pen and redraw flags at 0. The handles land in one shared BtDisplayObjects,
 * from which BeginFirstPaint later takes its BackgroundBuffer, so InitApp has to run before the
 * first paint.
 */
#include "bluetooth/init_app.h"

#include "bluetooth/bt_skin.h"
#include "bluetooth/bt_state.h"
#include "bluetooth/bt_texts.h"
#include "framework/app_state.h"
#include "framework/skin_text_texture.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/image_pack.h"
#include "platform/pixbase/shared_objects.h"

namespace bluetooth {

BtDisplayObjects& DisplayObjects() {
  static BtDisplayObjects objects;
  return objects;
}

int InitApp() {
  BtState& bt = Bt();
  BtDisplayObjects& objects = DisplayObjects();
  const std::uintptr_t imageMap = App().ImgMapFileAddr;
  Mem_ImageResLoad(BT_PACK_PATH, 0, reinterpret_cast<const void*>(imageMap));
  // The SystemConfig copy is still empty here: the English texts; the first show loads its language.
  LoadBluetoothTexts(static_cast<int>(bt.Config.LanguageIndex), BtTextTable());
  bt.TextLanguage = bt.Config.LanguageIndex;
  UseTextTable(BtTextTable());
  objects.DrawingMutex = G2D_CreateMutex();
  objects.SyncEvent = DD_CreateSynEvent();
  objects.BackgroundBuffer = Bg_ImageCreateBuffer();
  objects.SysSaveEvent = SysSave_CreateEvent();
  // Slot 1 lies 0xC00000 bytes, 12 MiB, past the address that slot 0 was loaded from.
  Mem_ImageResLoad(BT_DYNAMIC_PACK_PATH, 1, reinterpret_cast<const void*>(imageMap + BT_DYNAMIC_PACK_OFFSET));
  LoadBlueToothSkin();
  BuildBluetoothButtonRects();
  bt.PenIsDown = 0;
  bt.RedrawFlag = 0;
  return 1;
}

}  // namespace bluetooth
