/*
 * Describes the program to the framework as one constant record: its settings, and the hooks
 * through which control enters start-up, pen, frame, show, hide and paint code.
 */
#include "setting/setting_shell.h"

#include "setting/frame_intake.h"
#include "setting/init_app.h"
#include "setting/screen_paint.h"
#include "setting/touch_core.h"

namespace setting {
namespace {

// Gives the hook a plain function without arguments or result.
void StartUp() { InitApp(); }

}  // namespace

// The extern declaration in the header gives this const object external linkage; without it the
// name would be local to this file.
const ProgramShell SETTING_SHELL = {
    .Title = u"Setting",
    .Index = PROGRAM_SETTING,
    .ModeCodes = SETTING_MODE_CODES,
    .ReceivePriority = 1,
    .ConfigCopyBytes = SYSTEM_CONFIG_BYTES,
    .HasRedrawThread = true,
    .Pacing = RedrawPacing::SleepAfterPaint,
    .ForeignModeCodeLine = u"\r[Setting]CUiShowThread::ThreadRun CMD IS CHANGED!!!\r\n",
    .Card = CardScan::AtStartAndArrival,
    .InitOk = InitOkAt::InitApp,
    .TakesAppCommands = false,
    .HidesUnderDrawingMutex = false,
    .Hooks =
        {
            .InitApp = StartUp,
            .OnPenDown = OnPenDown,
            .OnPenUp = OnPenUp,
            .OnPenMove = OnPenMove,
            .PaintCurrentScreen = PaintCurrentScreen,
            .OnShow = OnShow,
            .OnHide = OnHide,
            .OnFrame = OnFrame,
        },
};

}  // namespace setting
