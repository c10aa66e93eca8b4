/*
 * Constant table through which the framework receives Demo's settings and the hooks it calls.
 */
#include "demo/demo_shell.h"

#include "demo/demo_app.h"
#include "demo/demo_touch.h"

namespace demo {

// Painting is reached through OnIdle, so no drawing hook is listed. The designated initialisers
// must keep the order in which ProgramShell declares its fields.
const ProgramShell DEMO_SHELL = {
    .Title = u"Demo",
    .Index = PROGRAM_DEMO,
    .ModeCodes = DEMO_MODE_CODES,
    .ReceivePriority = 3,
    .ConfigCopyBytes = SYSTEM_CONFIG_PROGRAM_COPY_BYTES,
    .HasRedrawThread = false,
    .Pacing = RedrawPacing::None,
    .ForeignModeCodeLine = {},
    .Card = CardScan::OnArrival,
    .InitOk = InitOkAt::EndOfCommLink,
    .TakesAppCommands = false,
    .HidesUnderDrawingMutex = true,
    .Hooks =
        {
            .InitApp = InitApp,
            .OnPenDown = OnPenDown,
            .OnPenUp = OnPenUp,
            .OnPenMove = OnPenMove,
            .OnIdle = OnIdle,
            .OnDestroy = OnDestroy,
            .OnShow = OnShow,
            .OnHide = OnHide,
            .OnFrame = OnFrame,
        },
};

}  // namespace demo
