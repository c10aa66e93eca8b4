/*
 * Runs the start-up in one pass, leaving its results in the process-wide handles, state and skin.
 * The order carries the dependencies: image pack before skin, skin before rectangles, and the
 * ready signal after the drawing mutex and sync event were requested.
 */
#include "movix/movix_start.h"

#include <cstdint>

#include "framework/app_state.h"
#include "framework/comm_link.h"
#include "framework/debug_out.h"
#include "framework/mirror_box_queue.h"
#include "movix/camera_ops.h"
#include "movix/movix_skin.h"
#include "movix/movix_state.h"
#include "movix/movix_texts.h"
#include "platform/kernel/error.h"
#include "platform/kernel/event.h"
#include "platform/pixbase/image_pack.h"
#include "platform/pixbase/shared_objects.h"
#include "platform/sorbel/sorbel.h"

namespace movix {

int InitApp() {
  MovixHandles& handles = Handles();
  // Comes before LoadMovixSkin, whose parsers ask the pack for image sizes and would get 0 x 0
  // without it.
  Mem_ImageResLoad(MOVIX_PACK_PATH, 0, reinterpret_cast<const void*>(std::uintptr_t{App().ImgMapFileAddr}));
  handles.MirrorBoxQueue = OpenMirrorBoxQueue(kernel::QueueEnd::Write);
  if (handles.MirrorBoxQueue == kernel::kNoHandle) {
    DebugOut(u"[Movix] cannot open the mirror box queue: error " + DebugNumber(kernel::LastError()) +
             u"; touches on the mirrored phone reach only the microcontroller\r\n");
  }
  handles.SysSaveEvent = SysSave_CreateEvent();
  SorbelInit();
  // Replaces the whole state but the config, so it must precede any step that writes results
  // there.
  SetInitialState();
  OpenCamera();
  LoadDvdSubtitleNames(DvdLanguageNames());
  LoadMovixSkin();
  BuildMovixRects();
  // The launcher's start-up wait for Movix ends here, before InitCommLink.
  OpenInitOkEvent();
  handles.DrawingMutex = G2D_CreateMutex();
  handles.SyncEvent = DD_CreateSynEvent();
  SignalInitOk();
  return 1;
}

}  // namespace movix
