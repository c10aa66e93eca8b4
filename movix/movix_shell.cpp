/*
 * Describes Movix to the framework's shell as one constant table, through which the shell calls
 * back into this program. Most of its hooks point straight at functions of the frame, pen and
 * paint code. The two defined here drop InitApp's result and supply the extra events whose
 * wake-ups reach OnWaitObject by index.
 */
#include "movix/movix_shell.h"

#include "movix/frame_rules.h"
#include "movix/movix_start.h"
#include "movix/osd/paint_dispatch.h"
#include "movix/touch/pen_input.h"
#include "platform/kernel/event.h"

namespace movix {
namespace {

// The shell ignores InitApp's result.
void StartMovix() { InitApp(); }

// OnWaitObject knows the events by position, 0 for the card and 1 for the voice start, so the
// list's order matters. Auto reset lets one signal release one wait.
std::size_t OpenWaitObjects(std::span<kernel::Handle> objects) {
  std::size_t count = 0;
  for (const std::u16string_view name : {NAV_SDCARD_INSERT_EVENT, NAVI_VOICE_START_EVENT}) {
    const kernel::Handle event = kernel::CreateEvent(name, kernel::ResetMode::Auto, false);
    if (event != kernel::kNoHandle && count < objects.size()) objects[count++] = event;
  }
  return count;
}

}  // namespace

const ProgramShell MOVIX_SHELL = {
    .Title = u"Movix",
    .Index = PROGRAM_MOVIX,
    .ModeCodes = MOVIX_MODE_CODES,
    .ReceivePriority = 1,
    .ConfigCopyBytes = SYSTEM_CONFIG_PROGRAM_COPY_BYTES,
    .HasRedrawThread = true,
    .Pacing = RedrawPacing::CountPasses,
    .ForeignModeCodeLine = {},
    .Card = CardScan::None,
    .InitOk = InitOkAt::InitApp,
    .TakesAppCommands = true,
    .HidesUnderDrawingMutex = false,
    .Hooks =
        {
            .InitApp = StartMovix,
            .OnPenDown = OnPenDown,
            .OnPenUp = OnPenUp,
            .OnPenMove = OnPenMove,
            .OnIdle = OnIdle,
            .OnTimerMessage = OnTimerMessage,
            .PaintCurrentScreen = PaintCurrentScreen,
            .OnShow = OnShow,
            .OnHide = OnHide,
            .OnFrame = OnFrame,
            .OnAppCommand = OnAppCommand,
            .OpenWaitObjects = OpenWaitObjects,
            .OnWaitObject = OnWaitObject,
        },
};

}  // namespace movix
