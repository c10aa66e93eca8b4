/*
 * Keeps the main menu's single shared state and finds the icon type at a button id through its
 * position in IconOrder.
 */
#include "setting/main_menu_state.h"

namespace setting {
namespace {

MainMenuState& State() {
  static MainMenuState state;
  return state;
}

}  // namespace

MainMenuState& MainMenu() { return State(); }

void ResetMainMenuState() { State() = MainMenuState{}; }

std::uint8_t TypeAtId(std::uint32_t id) {
  const int position = PositionOfId(id);
  return position < 0 ? 0 : State().IconOrder[static_cast<std::size_t>(position)].load();
}

}  // namespace setting
