#include "setting/setting_shell.h"

#include "framework/comm_link.h"
#include "framework/placeholder_screen.h"

namespace setting {
namespace {

// Setting's start-up: its image packs, skin and texts come with its screens; the launcher's start-up
// wait for it ends here, before InitCommLink.
void InitApp() { SignalInitOk(); }

// Setting paints under the DrawingMutex.
void PaintCurrentScreen() { PlaceholderPaint(true); }

}  // namespace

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
            .InitApp = InitApp,
            .OnPenUp = PlaceholderOnPenUp,
            .PaintCurrentScreen = PaintCurrentScreen,
            .OnShow = PlaceholderOnShow,
            .OnHide = PlaceholderOnHide,
            .OnFrame = PlaceholderOnFrame,
        },
};

}  // namespace setting
