#include "demo/demo_shell.h"

#include <string>

#include "framework/debug_out.h"
#include "framework/placeholder_screen.h"

namespace demo {
namespace {

std::u16string Hex(unsigned value) {
  constexpr char16_t kDigits[] = u"0123456789abcdef";
  std::u16string text;
  do {
    text.insert(text.begin(), kDigits[value % 16]);
    value /= 16;
  } while (value != 0);
  return text;
}

// Demo paints on its window thread, under the DrawingMutex, whenever its queue is empty.
void OnIdle() { PlaceholderPaint(true); }

// Demo logs the ModeCode of every frame it takes.
void OnFrame(const McuStateRecord& frame) {
  DebugOut(u"\r\n[Setting] mode=0x" + Hex(frame.ModeCode) + u"\r\n");
  PlaceholderOnFrame(frame);
}

}  // namespace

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
            .OnPenUp = PlaceholderOnPenUp,
            .OnIdle = OnIdle,
            .OnShow = PlaceholderOnShow,
            .OnHide = PlaceholderOnHide,
            .OnFrame = OnFrame,
        },
};

}  // namespace demo
