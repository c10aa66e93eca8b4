#include "movix/movix_shell.h"

#include "framework/comm_link.h"
#include "framework/placeholder_screen.h"
#include "platform/kernel/event.h"

namespace movix {
namespace {

// Movix's start-up: its skin, texts and camera come with its screens; the launcher's start-up wait
// for it ends here, before InitCommLink.
void InitApp() { SignalInitOk(); }

// Movix paints under the DrawingMutex.
void PaintCurrentScreen() { PlaceholderPaint(true); }

// The window thread's idle actions come with Movix's screens; the hook keeps the idle step short
// while the window is active.
void OnIdle() {}

std::size_t OpenWaitObjects(std::span<kernel::Handle> objects) {
  std::size_t count = 0;
  for (const std::u16string_view name : {NAV_SDCARD_INSERT_EVENT, NAVI_VOICE_START_EVENT}) {
    const kernel::Handle event = kernel::CreateEvent(name, kernel::ResetMode::Auto, false);
    if (event != kernel::kNoHandle && count < objects.size()) objects[count++] = event;
  }
  return count;
}

// The launcher waits for the SyncEvent after the audio/video stop and the channel choice (and the
// preview stop): until the camera comes, Movix answers them at once.
void OnAppCommand(std::uint32_t command, const SystemConfig&) {
  const std::uint32_t kind = command & 0xFFFFFF00u;
  if (command == APP_CMD_AV_STOP || kind == AvChannelCommand(0) || kind == AppCommand(0xA9, PROGRAM_MOVIX, 0)) {
    kernel::SetEvent(CommLink().SyncEvent);
  }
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
            .InitApp = InitApp,
            .OnPenUp = PlaceholderOnPenUp,
            .OnIdle = OnIdle,
            .PaintCurrentScreen = PaintCurrentScreen,
            .OnShow = PlaceholderOnShow,
            .OnHide = PlaceholderOnHide,
            .OnFrame = PlaceholderOnFrame,
            .OnAppCommand = OnAppCommand,
            .OpenWaitObjects = OpenWaitObjects,
        },
};

}  // namespace movix
