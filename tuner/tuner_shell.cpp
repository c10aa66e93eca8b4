/*
 * Describes Tuner to the shared shell as one constant table, whose hooks lead into start-up,
 * touch, painting and frame intake.
 */
#include "tuner/tuner_shell.h"

#include "tuner/frame_intake.h"
#include "tuner/paint_dispatch.h"
#include "tuner/touch_core.h"
#include "tuner/tuner_start.h"

namespace tuner {
namespace {

// The shell ignores InitApp's result.
void StartTuner() { InitApp(); }

}  // namespace

// The header's extern declaration gives this const external linkage; without it the table would be
// local to this file. Hooks not named here, such as OnTimerMessage, keep their default.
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
            .InitApp = StartTuner,
            .OnPenDown = OnPenDown,
            .OnPenUp = OnPenUp,
            .OnPenMove = OnPenMove,
            .PaintCurrentScreen = PaintCurrentScreen,
            .OnShow = OnShow,
            .OnHide = OnHide,
            .OnFrame = OnFrame,
        },
};

}  // namespace tuner
