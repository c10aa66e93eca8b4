/*
 * Turns pen strokes into menu actions: pen down remembers the button, pen up acts on it according
 * to MenuShown and then forgets it. The hooks draw nothing themselves; they change the shared
 * state and bring NextPaintTick forward to now.
 */
#include "demo/demo_touch.h"

#include "demo/demo_skin.h"
#include "demo/demo_state.h"
#include "framework/app_state.h"
#include "framework/comm_link.h"
#include "platform/kernel/clock.h"
#include "platform/win/message_queue.h"

namespace demo {

std::uint32_t MenuButtonAt(PenPoint point) {
  const auto& flags = Skin().Flags;
  for (std::uint32_t i = 0; i < flags.size(); ++i) {
    const SkinFlag& flag = flags[i];
    if (point.x >= flag.x && point.x < flag.x + MENU_BUTTON_WIDTH && point.y >= flag.y &&
        point.y < flag.y + MENU_BUTTON_HEIGHT)
      return i + 1;
  }
  return 0;
}

void OnPenDown(win::WParam, PenPoint point) {
  DemoState& state = Demo();
  // Recorded even while the show runs. The release then just opens the menu, so a tap where a
  // button will appear does not trigger it.
  const std::uint32_t button = MenuButtonAt(point);
  state.MenuPressed = button;
  state.MenuHighlight = button;
}

void OnPenUp(win::WParam, PenPoint point) {
  DemoState& state = Demo();
  if (state.MenuShown == 0) {
    WriteMcuCommand(MCU_CMD_STAY);
    state.MenuShown = 1;
    state.NextPaintTick = kernel::TickCount();  // the menu comes at once, also during a pause
  } else if (const std::uint32_t pressed = state.MenuPressed; pressed != 0 && MenuButtonAt(point) == pressed) {
    if (pressed == 3) {
      WriteMcuCommand(MCU_CMD_STAY);
      state.MenuShown = 0;
      state.NextPaintTick = kernel::TickCount();  // the show goes on with the picture under the menu
    } else {
      WriteMcuCommand(pressed == 1 ? MCU_CMD_MAIN_MENU : MCU_CMD_END_DEMO);
      // Posted rather than handled here, so this hook finishes and clears the pressed button
      // before the window closes.
      win::PostMessageTo(App().MainWindow, win::WM_CLOSE, 0, 0);
    }
  }
  state.MenuPressed = 0;
  state.MenuHighlight = 0;
}

void OnPenMove(win::WParam, PenPoint) {}

}  // namespace demo
