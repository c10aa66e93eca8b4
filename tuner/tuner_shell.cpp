#include "tuner/tuner_shell.h"

#include "framework/comm_link.h"
#include "framework/placeholder_screen.h"

namespace tuner {
namespace {

// Tuner's start-up: its skin and texts come with its screens; the launcher's start-up wait for it
// ends here, before InitCommLink.
void InitApp() { SignalInitOk(); }

// Tuner takes no lock around its paints.
void PaintCurrentScreen() { PlaceholderPaint(false); }

}  // namespace

const ProgramShell TUNER_SHELL = {
    .Title = u"Tuner",
    .Index = PROGRAM_TUNER,
    .ModeCodes = TUNER_MODE_CODES,
    .ReceivePriority = 1,
    .ConfigCopyBytes = SYSTEM_CONFIG_PROGRAM_COPY_BYTES,
    .HasRedrawThread = true,
    .Pacing = RedrawPacing::CountPasses,
    .ForeignModeCodeLine = {},
    .Card = CardScan::None,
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

}  // namespace tuner
