/*
 * Brings Setting up in two halves divided by the signal to the launcher: first the image pack, the
 * shared events and mutex, the skin layout and the text table, then the touch and screen words,
 * the home id file and the background buffer. The steps run once, straight down, so a step that
 * uses another's result has to stay below it.
 */
#include "setting/init_app.h"

#include <cstdint>

#include "framework/app_state.h"
#include "framework/comm_link.h"
#include "framework/sd_card_scan.h"
#include "framework/skin_text_texture.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/image_pack.h"
#include "platform/pixbase/shared_objects.h"
#include "platform/pixbase/text_texture.h"
#include "setting/button_rects.h"
#include "setting/general/general_tab1_state.h"
#include "setting/home_skin.h"
#include "setting/main_menu/home_id_file.h"
#include "setting/setting_objects.h"
#include "setting/setting_state.h"
#include "setting/text_table.h"

namespace setting {

void ClearLanguageResend() { ResetTab1State(); }

int InitApp() {
  Mem_ImageResLoad(SETTING_PACK_PATH, 0, reinterpret_cast<const void*>(std::uintptr_t{App().ImgMapFileAddr}));
  SettingObjects& objects = Objects();
  objects.SysSaveEvent = SysSave_CreateEvent();
  OpenInitOkEvent();
  objects.DrawingMutex = G2D_CreateMutex();
  objects.SyncEvent = DD_CreateSynEvent();
  LoadHomeSkin();
  BuildButtonRects();
  UseTextTable(TextTable());

  // The launcher goes on from here while Setting finishes its start-up.
  SignalInitOk();

  SetChosenCardProgramPath(u"");
  TouchState& touch = Touch();
  touch.PenDeltaX = 0;
  touch.PenDeltaY = 0;
  touch.HomeDragActive = 0;
  touch.PenIsDown = 0;
  ScreenState& screens = Screens();
  screens.RedrawFlag = 0;
  screens.FirstPaintDone = 0;
  // NO_LANGUAGE marks that no language is loaded, whereas 0 is a real index: the language screen
  // stores 0 here once it has loaded that text.
  screens.LastLanguage = NO_LANGUAGE;
  LoadHomeIdFile();
  touch.PressedId = 0;
  screens.LastFeatureByte = 255;
  screens.SoundPageVariant = 1;
  DD_SetTextureBgColor(TEXTURE_BACKGROUND);
  objects.BackgroundBuffer = Bg_ImageCreateBuffer();
  ClearLanguageResend();
  return 1;
}

}  // namespace setting
