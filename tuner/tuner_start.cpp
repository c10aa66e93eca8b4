#include "tuner/tuner_start.h"

#include "framework/app_state.h"
#include "framework/comm_link.h"
#include "framework/redraw_thread_slot.h"
#include "framework/skin_text_texture.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/image_pack.h"
#include "platform/pixbase/shared_objects.h"
#include "platform/sorbel/sorbel.h"
#include "tuner/pen_state.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_texts.h"
#include "tuner/tuner_screens.h"

namespace tuner {

StartState& Started() {
  static StartState state;
  return state;
}

int InitApp() {
  StartState& start = Started();
  const std::uintptr_t imageMap = App().ImgMapFileAddr;
  Mem_ImageResLoad(TUNER_PACK_PATH, 0, reinterpret_cast<const void*>(imageMap));
  Mem_ImageResLoad(DYNAMIC_PACK_PATH, 1, reinterpret_cast<const void*>(imageMap + DYNAMIC_PACK_OFFSET));

  RedrawSlot().PaintPassCount = 0;
  Screens().CurrentModeCode = 0xFF;
  // The text textures take their texts and fonts from Tuner's table, loaded in place on every show.
  UseTextTable(TextTable());

  start.SysSaveEvent = SysSave_CreateEvent();
  OpenInitOkEvent();
  start.DrawingMutex = G2D_CreateMutex();
  start.SyncEvent = DD_CreateSynEvent();

  LoadRadioSkin(0);
  BuildRadioButtonRects();

  // The launcher may start the next program from here on; the link to the microcontroller is
  // opened after this by InitCommLink.
  SignalInitOk();

  Pen().PenIsDown = 0;
  Screens().PaintedScreen = 0;
  Screens().RedrawFlag = 0;
  Screens().AnimCounter = 0;
  start.LoadedLanguage = NO_LANGUAGE;

  SorbelInit();
  start.BackgroundBuffer = Bg_ImageCreateBuffer();
  return 1;
}

}  // namespace tuner
